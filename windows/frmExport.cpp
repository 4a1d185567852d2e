/*
 * Lets the user pick an export type and a file name, then writes the design in that type's form to
 * disk. The list is filled in type order, so SelectedType casts the current index straight to
 * ExportType. Save As must run before Export: it stores the chosen base name, which Export passes
 * with the selected type to ExportPath and then writes with WriteFileReplacing. Warnings go out
 * through the shared Dialogs object that dlgSave wraps.
 */
#include "frmExport.h"

#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using quillmere::ExportType;

namespace {
// Converts with an explicit length, so the view need not be null-terminated.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

frmExport::frmExport(const quillmere::ScrollbarDesign& design, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design_(design), dlgSave(dialogs) {
    setWindowTitle(QStringLiteral("Export Design"));
    WindowLook::SetWindowBackground(this);

    Label1 = new QLabel(QStringLiteral("Choose type of the exported Quillmere file"), this);
    Label1->setGeometry(8, 16, 273, 17);
    WindowLook::SetHighlightText(Label1);

    filetype = WindowLook::MakeDropDownList(this, {16, 40, 257, 21});

    txtExportFileName = new QLineEdit(this);
    txtExportFileName->setGeometry(16, 72, 169, 25);
    // The name box starts disabled and is enabled only once Save As returns a name; it shows the
    // name with the extension, but Export reads chosenName_, not the box.
    txtExportFileName->setEnabled(false);
    // Qt reads a list's current entry as its name; the question goes in its description.
    filetype->setAccessibleName(Label1->text());
    filetype->setAccessibleDescription(Label1->text());
    txtExportFileName->setAccessibleName(QStringLiteral("Export file name"));
    WindowLook::SetTextBoxBackground(txtExportFileName);

    btnSaveAs = new btn(QStringLiteral("Save &AS"), this);
    btnSaveAs->setGeometry(192, 72, 81, 25);
    btnExport = new btn(QStringLiteral("&Export"), this);
    btnExport->setGeometry(16, 104, 121, 25);
    btnCancel = new btn(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(152, 104, 121, 25);

    for (btn* b : {btnSaveAs, btnExport, btnCancel})
        b->SetAccessKeyRunsMouseDown(true);
    connect(btnSaveAs, &btn::MouseDown, this, &frmExport::btnSaveAs_MouseDown);
    connect(btnExport, &btn::MouseDown, this, &frmExport::btnExport_MouseDown);
    connect(btnCancel, &btn::MouseDown, this, &frmExport::btnCancel_MouseDown);
    Form_Load();
}

void frmExport::Form_Load() {
    modCenter::SetOuterSize(this, QSize(298, 170));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    // Entries are added for types 0 up to kExportTypeCount - 1 in order, which is what lets
    // SelectedType cast the current index back to a type.
    for (int i = 0; i < quillmere::kExportTypeCount; ++i)
        filetype->addItem(Text(quillmere::ExportTypeEntry(static_cast<ExportType>(i))));
    filetype->setCurrentIndex(0);
}

void frmExport::ShowExport(QWidget* owner, Dialogs& dialogs,
                           const quillmere::ScrollbarDesign& design) {
    frmExport window(design, dialogs, owner);
    window.exec();
}

ExportType frmExport::SelectedType() const {
    return static_cast<ExportType>(filetype->currentIndex());
}

void frmExport::btnSaveAs_MouseDown() {
    // The entry names its pattern in brackets, which is the filter form the file dialog reads.
    dlgSave.Filter = Text(quillmere::ExportTypeEntry(SelectedType()));
    const QString name = dlgSave.ShowSave(this);
    // An empty result means the save dialog was cancelled; any earlier name and box text stay as
    // they were.
    if (name.isEmpty())
        return;
    chosenName_ = name;
    txtExportFileName->setEnabled(true);
    txtExportFileName->setText(name + Text(quillmere::ExportExtension(SelectedType())));
}

void frmExport::btnExport_MouseDown() {
    if (chosenName_.isEmpty()) {
        Tell(QStringLiteral("Choose a file name with Save As first."));
        return;
    }
    // chosenName_ has no extension and the type is read now, so changing the list after Save As
    // changes what is written and the path ExportPath builds.
    const std::string path = quillmere::ExportPath(chosenName_.toStdString(), SelectedType());
    const quillmere::FileResult written =
        quillmere::WriteFileReplacing(path, quillmere::ExportContent(design_, SelectedType()));
    if (!written) {
        // The window stays open, so another name can be chosen; the design is untouched.
        Tell(QStringLiteral("The scrollbar design could not be exported.\n\n%1")
                 .arg(QString::fromStdString(written.error)));
        return;
    }
    // Clearing the name means that another Export in this window would first ask for Save As
    // again.
    chosenName_.clear();
    accept();
}

void frmExport::btnCancel_MouseDown() {
    reject();
}

void frmExport::Tell(const QString& text) {
    dlgSave.Use().Message(this, QMessageBox::Warning, QStringLiteral("Quillmere"), text,
                          QMessageBox::Ok);
}
