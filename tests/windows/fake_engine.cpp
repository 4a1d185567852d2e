// A browser engine module that cannot run here, as the real one where it finds no OpenGL: the
// preview window must say why in its one line.
#include "BrowserEngine.h"

#include <QObject>

class FakeEnginePlugin : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuillmereBrowserEngine_iid)
    Q_INTERFACES(BrowserEngine)
public:
    BrowserView* CreateView(QWidget*) override { return nullptr; }
    BrowserView* CreateOwnView(QWidget*) override { return nullptr; }
    QString Problem() const override { return QStringLiteral("it found no OpenGL to draw with"); }
};

#include "fake_engine.moc"
