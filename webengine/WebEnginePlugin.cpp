// The browser engine module: Qt WebEngine behind the BrowserEngine interface. Only this module
// links Qt WebEngine; the program loads it when the first page is to be shown.
#include "BrowserEngine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <unistd.h>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

constexpr auto kStyleScriptName = "quillmere-user-style";
constexpr auto kNoSandbox = "QTWEBENGINE_DISABLE_SANDBOX";

// The rules are added by a script that runs as each document is created, so they apply before
// the page is first painted and survive every navigation.
QString StyleScriptSource(const QString& css) {
    QString quoted = css;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('`'), QLatin1String("\\`"))
        .replace(QLatin1Char('$'), QLatin1String("\\$"));
    return QStringLiteral("(function(){var s=document.createElement('style');"
                          "s.textContent=`%1`;"
                          "(document.head||document.documentElement).appendChild(s);})();")
        .arg(quoted);
}

// The preview shows one small page that does not move: drawn in software, it needs no OpenGL at
// all, and the first preview is spared loading the OpenGL driver, with the compiler of the
// software renderer behind it, and compiling its shaders (a third of the wait, and some 60 MB).
void UseSoftwareCompositing() {
    // The view's host draws with Qt Quick's raster renderer; seeing it, the engine composites in
    // software too.
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    // The engine reads the format of the application's shared context as it starts, whatever it
    // draws with: a context that is never created answers that without loading a driver.
    if (!qt_gl_global_share_context())
        qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
    // It also asks whether OpenGL may run on several threads, which on X makes Qt load its OpenGL
    // integration and the driver to try a context out. The program draws nothing with OpenGL, so
    // the integration, chosen once at its first use, is told to be none; the variable is taken
    // back at once, so nothing started later inherits it.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        QOpenGLContext::supportsThreadedOpenGL();
        qunsetenv("QT_XCB_GL_INTEGRATION");
    }
}

class WebEngineView : public QWebEngineView, public BrowserView {
public:
    explicit WebEngineView(QWidget* parent) : QWebEngineView(parent) {
        connect(this, &QWebEngineView::loadFinished, this, &WebEngineView::Page_LoadFinished);
    }

    QWidget* Widget() override { return this; }

    void Navigate(const QString& absolutePath) override { load(QUrl::fromLocalFile(absolutePath)); }

    void SetUserStyleSheet(const QString& css) override {
        QWebEngineScriptCollection& scripts = page()->scripts();
        for (const QWebEngineScript& old : scripts.find(QLatin1String(kStyleScriptName)))
            scripts.remove(old);
        if (css.isEmpty())
            return;
        QWebEngineScript script;
        script.setName(QLatin1String(kStyleScriptName));
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        script.setSourceCode(StyleScriptSource(css));
        scripts.insert(script);
    }

    void SetLoadFinished(std::function<void(bool)> handler) override {
        loadFinished_ = std::move(handler);
    }

private:
    void Page_LoadFinished(bool ok) {
        if (loadFinished_)
            loadFinished_(ok);
    }

    std::function<void(bool)> loadFinished_;
};

class WebEnginePlugin : public QObject, public BrowserEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuillmereBrowserEngine_iid)
    Q_INTERFACES(BrowserEngine)
public:
    WebEnginePlugin() {
        // Chromium ends the whole process that hosts it when it starts as root with its sandbox
        // on, taking the designer and an unsaved design with it. The engine reads the switch
        // when it first starts, which is after this point; an ordinary user keeps the sandbox.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet(kNoSandbox))
            qputenv(kNoSandbox, "1");
        UseSoftwareCompositing();
    }

    // Drawing in software, the engine needs nothing here that could be missing.
    QString Problem() const override { return {}; }

    BrowserView* CreateView(QWidget* parent) override {
        auto* view = new WebEngineView(parent);
        // One page serves every window: its renderer process stays up between previews, so a
        // second preview only loads the page instead of starting a renderer first.
        if (!page_) {
            page_ = new QWebEnginePage;
            // The engine's own clean-up at exit wants every page gone first; routines added
            // later run earlier, and this one is added after the engine has started.
            qAddPostRoutine(DeletePage);
        }
        view->setPage(page_);
        return view;
    }

private:
    static void DeletePage() {
        delete page_;
        page_ = nullptr;
    }

    static inline QPointer<QWebEnginePage> page_;
};

} // namespace

#include "WebEnginePlugin.moc"
