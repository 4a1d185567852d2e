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
      pagePath_(pagePath), userStyleSheet_(userStyleSheet) {
    setWindowTitle(QStringLiteral("Quillmere - Preview"));
    WindowLook::SetWindowBackground(this);

    // The window comes up at once; a browser engine not yet loaded (the first preview of a run)
    // is loaded once the window is on the screen, and the page fills in when it is ready.
    if (BrowserEngineLoader::Tried() || !BrowserEngineLoader::ModuleExists()) {
        StartBrowser();
    } else {
        preview = new QWidget(this);
        QPalette page = preview->palette();
        page.setColor(QPalette::Window, Qt::white);
        preview->setPalette(page);
        preview->setAutoFillBackground(true);
        preview->setGeometry(kPreviewArea);
        browserPending_ = true;
    }

    btnClose = new btn(QStringLiteral("&Close"), this);
    btnClose->setGeometry(16, 224, 281, 25);
    btnClose->SetAccessKeyRunsMouseDown(true);
    connect(btnClose, &btn::MouseDown, this, &frmPreview::btnClose_MouseDown);
    Form_Load();
}

void frmPreview::Form_Load() {
    modCenter::SetOuterSize(this, QSize(327, 286));
    setFixedSize(size());
    modCenter::CenterOnScreen(this);
    if (browser_)
        browser_->Navigate(pagePath_);
}

// The browser control in the preview's place, or the line saying why there is none.
void frmPreview::StartBrowser() {
    QWidget* placeholder = preview;
    QString missing;
    QString why = QStringLiteral("No browser engine here: use Preview In Browser instead.");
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
        browser_->SetLoadFinished([this](bool ok) { emit PageLoaded(ok); });
        browser_->SetUserStyleSheet(userStyleSheet_);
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
    if (!placeholder)
        return;
    preview->stackUnder(btnClose);
    setTabOrder(preview, btnClose);
    if (!browser_) {
        preview->show();
        delete placeholder;
        return;
    }
    // The view takes the blank page's place once its page has loaded: shown in a window already
    // on the screen, it would start drawing an empty page and delay the loading by a tenth of a
    // second.
    preview->hide();
    connect(this, &frmPreview::PageLoaded, placeholder, [this, placeholder] {
        preview->show();
        placeholder->deleteLater();
    });
}

void frmPreview::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Queued, so the engine loads once this first frame has been handed to the window system.
    if (browserPending_) {
        browserPending_ = false;
        QMetaObject::invokeMethod(this, &frmPreview::Browser_Start, Qt::QueuedConnection);
    }
}

void frmPreview::Browser_Start() {
    StartBrowser();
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
