#include "BrowserArea.h"

#include "BrowserEngine.h"
#include "BrowserEngineLoader.h"

#include "DraggedFile.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

BrowserArea::BrowserArea(Page page, const QString& noEngine, const QString& advice, QWidget* parent)
    : QWidget(parent), page_(page), noEngine_(noEngine), advice_(advice) {
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
    setAutoFillBackground(true);
    // The module is only loaded after the window's first frame; once it has been tried (or is
    // not there at all) the answer is at hand, and the view or the line comes at once.
    if (BrowserEngineLoader::Tried() || !BrowserEngineLoader::ModuleExists())
        Start();
    else
        pending_ = true;
}

bool BrowserArea::IsPageFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") ||
           suffix == QLatin1String("xhtml");
}

QString BrowserArea::PageFilter() {
    return QStringLiteral("Web Pages (*.htm *.html *.xhtml)");
}

QString BrowserArea::Line() const {
    const auto* line = qobject_cast<QLabel*>(view_);
    return line ? line->text() : QString();
}

void BrowserArea::Navigate(const QString& absolutePath) {
    path_ = absolutePath;
    html_.clear();
    if (browser_)
        browser_->Navigate(absolutePath);
}

void BrowserArea::ShowHtml(const QString& html) {
    html_ = html;
    path_.clear();
    if (browser_)
        browser_->ShowHtml(html);
}

void BrowserArea::SetUserStyleSheet(const QString& css) {
    css_ = css;
    if (browser_)
        browser_->SetUserStyleSheet(css);
}

void BrowserArea::Start() {
    QString missing;
    QString why = noEngine_;
    if (BrowserEngine* engine = BrowserEngineLoader::Engine(&missing)) {
        browser_ = page_ == Page::Own ? engine->CreateOwnView(this) : engine->CreateView(this);
        if (!browser_) {
            const QString problem = engine->Problem();
            why = QStringLiteral("The browser engine cannot run here: %1.")
                      .arg(problem.isEmpty() ? QStringLiteral("it did not start") : problem);
            if (!advice_.isEmpty())
                why += QLatin1Char(' ') + advice_;
            missing = why;
        }
    }
    if (!browser_) {
        auto* line = new QLabel(why, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setToolTip(missing);
        view_ = line;
        view_->setGeometry(rect());
        view_->show();
        emit Started();
        return;
    }
    browser_->SetLoadFinished([this](bool ok) { emit PageLoaded(ok); });
    view_ = browser_->Widget();
    view_->setGeometry(rect());
    setFocusProxy(view_);
    // Drops are the view's to take, never the window's behind it.
    view_->setAcceptDrops(true);
    WatchDrops(view_);
    // Shown in a window already on the screen before its page has loaded, the view would start
    // drawing an empty page and delay the loading by a tenth of a second: the blank page stays
    // until the first page is in.
    if (isVisible()) {
        view_->hide();
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(this, &BrowserArea::PageLoaded, this, [this, once] {
            disconnect(*once);
            view_->show();
        });
    }
    if (!css_.isEmpty())
        browser_->SetUserStyleSheet(css_);
    if (!path_.isEmpty())
        browser_->Navigate(path_);
    else if (!html_.isEmpty())
        browser_->ShowHtml(html_);
    emit Started();
}

void BrowserArea::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Queued, so the engine loads once this first frame has been handed to the window system.
    if (pending_) {
        pending_ = false;
        QMetaObject::invokeMethod(this, &BrowserArea::Start, Qt::QueuedConnection);
    }
}

void BrowserArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_)
        view_->setGeometry(rect());
}

// ---- Files dropped on the view ----

// The engine would show any file dropped on it in the window's place; the view's inner widgets
// come and go with its pages, so each is watched as it is added.
void BrowserArea::WatchDrops(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            WatchDrops(child);
}

bool BrowserArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            WatchDrops(child);
        return false;
    }
    return DragEvent(event) || QWidget::eventFilter(watched, event);
}

bool BrowserArea::DragEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Text dragged within the page is the page's own business.
        if (!drag->mimeData()->hasUrls())
            return false;
        const QString file = DraggedFile(drag->mimeData());
        if (acceptsPages_ && IsPageFile(file))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        const QString file = DraggedFile(drop->mimeData());
        if (acceptsPages_ && IsPageFile(file)) {
            drop->acceptProposedAction();
            emit PageDropped(file);
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}
