// The designer's main window on scripted dialogs, as the designer tests use it: a test class
// derives from this beside QObject, opens the window in init() and closes it in cleanup().
#pragma once

#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "quillmere/core.h"

class DesignerWindow {
protected:
    ScriptedDialogs* dialogs = nullptr;
    frmMain* w = nullptr;

    // Made and shown; the caller waits for it as its test needs (exposed, or active for keys).
    void OpenDesigner() {
        dialogs = new ScriptedDialogs;
        w = new frmMain(*dialogs);
        w->show();
    }
    // Closed with nothing left to ask: an unsaved design would otherwise bring up a question.
    void CloseDesigner() {
        quillmere::modModified::DesignChanged = false;
        delete w;
        delete dialogs;
        w = nullptr;
        dialogs = nullptr;
    }
};
