// Files that reach the window without a dialog: a design file named on the command line or
// dropped on the window takes the road of Load once the name is known; a style sheet or page
// dropped on it takes the road of Import.
#include "frmMain.h"

#include "DesignFiles.h"
#include "ImportStyles.h"
#include "frmImport.h"

#include "DraggedFile.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>

void frmMain::OpenDesignFile(const QString& name) {
    if (DesignFiles::LoadFile(this, dlgOpenDialog, design_, name))
        DesignReplaced();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    // Under a modal window the design is not the user's to change.
    if (!DraggedFile(event->mimeData()).isEmpty() && !QApplication::activeModalWidget())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    const QString name = DraggedFile(event->mimeData());
    if (name.isEmpty() || QApplication::activeModalWidget())
        return;
    event->acceptProposedAction();
    // A style sheet or page is imported, as Import would take it; anything else is loaded, and
    // Load says what it is not.
    if (!ImportStyles::IsStyleSheetOrPage(name))
        OpenDesignFile(name);
    else if (ImportStyles::ImportFile(this, dlgOpenDialog, design_, name, frmImport::ChooseRule))
        DesignReplaced();
}

// A text box would take a dropped file as the text of its path; a file is the window's.
bool frmMain::TextBoxDrag(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DraggedFile(drag->mimeData()).isEmpty())
            return false;
        if (!QApplication::activeModalWidget())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (DraggedFile(drop->mimeData()).isEmpty())
            return false;
        dropEvent(drop);
        return true;
    }
    default:
        return false;
    }
}
