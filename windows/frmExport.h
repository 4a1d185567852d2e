// The export window: writes the design as a style sheet or as a minimal HTML page.
#pragma once

#include "CommonDialog.h"
#include "quillmere/core.h"

#include <QDialog>

class btn;
class QComboBox;
class QLabel;
class QLineEdit;

class frmExport : public QDialog {
    Q_OBJECT
public:
    frmExport(const quillmere::ScrollbarDesign& design, Dialogs& dialogs,
              QWidget* parent = nullptr);

    // The Export command: a fresh window, modal until it closes.
    static void ShowExport(QWidget* owner, Dialogs& dialogs,
                           const quillmere::ScrollbarDesign& design);

    // The type selected in the list (its index is the type's identity).
    quillmere::ExportType SelectedType() const;
    // The name as the last Save As returned it, without the extension; empty before that.
    const QString& ChosenName() const { return chosenName_; }

    QLabel* Label1;
    QComboBox* filetype;
    QLineEdit* txtExportFileName;
    btn* btnSaveAs;
    btn* btnExport;
    btn* btnCancel;

private:
    void Form_Load();
    void btnSaveAs_MouseDown();
    void btnExport_MouseDown();
    void btnCancel_MouseDown();
    void Tell(const QString& text);

    const quillmere::ScrollbarDesign& design_;
    CommonDialog dlgSave;
    QString chosenName_;
};
