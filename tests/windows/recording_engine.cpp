// A browser engine module that shows nothing and notes what it is asked to show: the page (a
// path or the text of one) and the rules, as properties of its view, which loads at once. For
// the windows' own handling of pages, without the real engine.
#include "BrowserEngine.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace {
class RecordingView : public QWidget, public BrowserView {
public:
    using QWidget::QWidget;
    QWidget* Widget() override { return this; }
    void Navigate(const QString& absolutePath) override {
        setProperty("page", absolutePath);
        Load();
    }
    void ShowHtml(const QString& html) override {
        setProperty("page", QStringLiteral("html:") + html.left(40));
        Load();
    }
    void SetUserStyleSheet(const QString& css) override { setProperty("css", css); }
    void SetLoadFinished(std::function<void(bool)> handler) override { loaded_ = handler; }

private:
    void Load() {
        setProperty("loads", property("loads").toInt() + 1);
        QMetaObject::invokeMethod(
            this, [this] { loaded_(true); }, Qt::QueuedConnection);
    }
    std::function<void(bool)> loaded_ = [](bool) {};
};
} // namespace

class RecordingEnginePlugin : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuillmereBrowserEngine_iid)
    Q_INTERFACES(BrowserEngine)
public:
    BrowserView* CreateView(QWidget* parent) override { return new RecordingView(parent); }
    BrowserView* CreateOwnView(QWidget* parent) override { return new RecordingView(parent); }
    QString Problem() const override { return {}; }
};

#include "recording_engine.moc"
