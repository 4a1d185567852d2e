/*
 * Shows a block of generated HTML in a fixed-size modal dialog, with a wrapping text box, a button
 * that copies the whole text to the clipboard and a button that closes the window. ShowCode is the
 * entry point: it builds the window on the stack, fills the text box and runs it modally, so the
 * window is destroyed as soon as exec returns.
 */
#include "frmCode.h"

#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>

frmCode::frmCode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quillmere - HTML Code"));
    WindowLook::SetWindowBackground(this);

    Label1 = new QLabel(QStringLiteral("To use the generated code:"), this);
    Label1->setGeometry(16, 8, 321, 17);
    Label1->setFont(WindowLook::DialogFont(8.25, true));
    WindowLook::SetHighlightText(Label1);

    Label2 =
        new QLabel(QStringLiteral("Copy and paste it between HTML tag <head>... </head>"), this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(16, 24, 321, 17);
    WindowLook::SetHighlightText(Label2);

    txtHTMLCode = new QPlainTextEdit(this);
    txtHTMLCode->setGeometry(16, 48, 353, 225);
    txtHTMLCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHTMLCode->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    WindowLook::SetTextBoxBackground(txtHTMLCode);

    btnCopy = new btn(QStringLiteral("Copy &All"), this);
    btnCopy->setGeometry(16, 280, 153, 25);
    btnClose = new btn(QStringLiteral("&Close"), this);
    btnClose->setGeometry(216, 280, 153, 25);
    // Both act on MouseDown, so their access keys run the same command once.
    btnCopy->SetAccessKeyRunsMouseDown(true);
    btnClose->SetAccessKeyRunsMouseDown(true);

    connect(btnCopy, &btn::MouseDown, this, &frmCode::btnCopy_MouseDown);
    connect(btnClose, &btn::MouseDown, this, &frmCode::btnClose_MouseDown);
    Form_Load();
}

void frmCode::Form_Load() {
    // The outer size is set first so that setFixedSize locks whatever size SetOuterSize produced;
    // centring comes last, once the final size is known.
    modCenter::SetOuterSize(this, QSize(392, 345));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
}

void frmCode::ShowCode(QWidget* owner, const QString& code) {
    frmCode window(owner);
    // The text box keeps CR LF as one line break; the clipboard gets the lines as shown.
    window.txtHTMLCode->setPlainText(code);
    window.exec();
}

void frmCode::btnCopy_MouseDown() {
    // Selecting shows the user what was copied, but the clipboard gets the whole text through
    // toPlainText whatever the selection.
    txtHTMLCode->selectAll();
    txtHTMLCode->setFocus();
    QGuiApplication::clipboard()->setText(txtHTMLCode->toPlainText());
}

void frmCode::btnClose_MouseDown() {
    // accept ends exec in ShowCode, which does not read the result, so Close and the title bar's
    // close button end the window the same way.
    accept();
}
