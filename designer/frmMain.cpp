#include "frmMain.h"

#include "modCenter.h"
#include "pictures.h"

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    Form_Load();
}

void frmMain::Form_Load() {
    setWindowTitle(QStringLiteral("Quillmere"));
    setWindowIcon(pictures::WindowIcon());
    setStyleSheet(QStringLiteral("QMainWindow { background-color: #9AC0ED; }"));
    resize(575, 534);
    modCenter::CenterOnScreen(this);
    quillmere::modModified::DesignChanged = false;
}
