/*
 * Builds a fixed-size modal dialog that shows one page file in a BrowserArea above a Close button.
 * The constructor creates both controls, passes the area's PageLoaded signal on as the dialog's
 * own, and ends by calling Form_Load, which sizes and centres the window and starts loading the
 * page with the given style rules. ShowPreview builds a dialog on the stack and runs it until
 * Close accepts it.
 */
#include "frmPreview.h"

#include "BrowserArea.h"
#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"

frmPreview::frmPreview(const QString& pagePath, const QString& userStyleSheet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pagePath_(pagePath), userStyleSheet_(userStyleSheet) {
    setWindowTitle(QStringLiteral("Quillmere - Preview"));
    WindowLook::SetWindowBackground(this);

    // Unlike the modern-style window, this area uses the Shared page. It takes two messages for
    // when the browser engine is missing.
    preview =
        new BrowserArea(BrowserArea::Page::Shared,
                        QStringLiteral("No browser engine here: use Preview In Browser instead."),
                        QStringLiteral("Use Preview In Browser instead."), this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setGeometry(16, 16, 281, 193);
    // Connecting signal to signal passes the area's PageLoaded on as the dialog's own.
    connect(preview, &BrowserArea::PageLoaded, this, &frmPreview::PageLoaded);

    btnClose = new btn(QStringLiteral("&Close"), this);
    btnClose->setGeometry(16, 224, 281, 25);
    btnClose->SetAccessKeyRunsMouseDown(true);
    connect(btnClose, &btn::MouseDown, this, &frmPreview::btnClose_MouseDown);
    Form_Load();
}

BrowserView* frmPreview::Browser() const {
    return preview->Browser();
}

void frmPreview::Form_Load() {
    // The outer size is set first, and then the size that results is fixed, so the dialog cannot
    // be resized.
    modCenter::SetOuterSize(this, QSize(327, 286));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    // The style rules are set before navigating, so they are already in place when the page starts
    // to load.
    preview->SetUserStyleSheet(userStyleSheet_);
    preview->Navigate(pagePath_);
}

void frmPreview::ShowPreview(QWidget* owner, const QString& pagePath,
                             const QString& userStyleSheet) {
    frmPreview window(pagePath, userStyleSheet, owner);
    window.exec();
}

void frmPreview::btnClose_MouseDown() {
    accept();
}
