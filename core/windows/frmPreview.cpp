/*
 * A fixed-size dialog that shows the preview page in a browser view when an engine loads and can
 * make one, and otherwise a centred label saying why not. The constructor places either widget in
 * the same area. Form_Load then sizes and centres the dialog and starts navigation, and
 * ShowPreview runs the dialog modally until Close is pressed.
 */
#include "frmPreview.h"

#include "BrowserEngine.h"
#include "BrowserEngineLoader.h"
#include "WindowLook.h"
#include "btn.h"
#include "modCenter.h"

#include <QLabel>

namespace {
constexpr QRect kPreviewArea{16, 16, 281, 193};
}

frmPreview::frmPreview(const QString& pagePath, const QString& userStyleSheet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pagePath_(pagePath) {
    setWindowTitle(QStringLiteral("Quillmere - Preview"));
    WindowLook::SetWindowBackground(this);

    QString missing;
    QString why = QStringLiteral("No browser engine here: use Preview In Browser instead.");
    // The label's tooltip is whatever the loader writes into missing. When an engine loads but
    // makes no view, text and tooltip both become the message with the engine's problem, or "it
    // did not start" when the engine names none.
    if (BrowserEngine* engine = BrowserEngineLoader::Engine(&missing)) {
        browser_ = engine->CreateView(this);
        if (!browser_) {
            const QString problem = engine->Problem();
            why = QStringLiteral("The browser engine cannot run here: %1. Use Preview In Browser "
                                 "instead.")
                      .arg(problem.isEmpty() ? QStringLiteral("it did not start") : problem);
            missing = why;
        }
    }
    if (browser_) {
        // The view's load result is passed on as the PageLoaded signal.
        browser_->SetLoadFinished([this](bool ok) { emit PageLoaded(ok); });
        browser_->SetUserStyleSheet(userStyleSheet);
        preview = browser_->Widget();
    } else {
        auto* line = new QLabel(why, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setToolTip(missing);
        preview = line;
    }
    preview->setObjectName(QStringLiteral("preview"));
    preview->setGeometry(kPreviewArea);

    btnClose = new btn(QStringLiteral("&Close"), this);
    btnClose->setGeometry(16, 224, 281, 25);
    btnClose->SetAccessKeyRunsMouseDown(true);
    connect(btnClose, &btn::MouseDown, this, &frmPreview::btnClose_MouseDown);
    Form_Load();
}

void frmPreview::Form_Load() {
    modCenter::SetOuterSize(this, QSize(327, 286));
    // Fixing the size after SetOuterSize keeps the dialog from being resized.
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    if (browser_)
        browser_->Navigate(pagePath_);
}

void frmPreview::ShowPreview(QWidget* owner, const QString& pagePath,
                             const QString& userStyleSheet) {
    frmPreview window(pagePath, userStyleSheet, owner);
    window.exec();
}

void frmPreview::btnClose_MouseDown() {
    accept();
}
