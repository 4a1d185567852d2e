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
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

constexpr auto kStyleScriptName = "quillmere-user-style";
constexpr auto kNoSandbox = "QTWEBENGINE_DISABLE_SANDBOX";

// The rules are added by a script that runs as each document is created, so they apply before
// the page is first painted and survive every navigation; the same script run on the page shown
// now replaces the rules in place. The element is kept the document's last, after the page's own
// sheets, even those its scripts add later, so the design wins where both style the bar.
QString StyleScriptSource(const QString& css) {
    QString quoted = css;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('`'), QLatin1String("\\`"))
        .replace(QLatin1Char('$'), QLatin1String("\\$"));
    return QStringLiteral(
               "(function(){var id='%1',root=document.documentElement;if(!root)return;"
               "var s=document.getElementById(id);"
               "if(!s){s=document.createElement('style');s.id=id;}"
               "s.textContent=`%2`;"
               "if(root.lastChild!==s)root.appendChild(s);"
               "if(!window.quillmereLast){window.quillmereLast=new MutationObserver(function(){"
               "var t=document.getElementById(id);"
               "if(t&&root.lastChild!==t)root.appendChild(t);});"
               "window.quillmereLast.observe(root,{childList:true});}})();")
        .arg(QLatin1String(kStyleScriptName), quoted);
}

// Nothing a view shows is sent anywhere: pages come from files and from the program itself, and
// a page of the user's own that asks for anything on the network (a picture, a script, a font,
// a form, a WebSocket) is refused before a connection is made. The profile's interceptor sees
// the requests of workers too, which no page's would.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        static const QStringList local = {QStringLiteral("file"), QStringLiteral("data"),
                                          QStringLiteral("blob"), QStringLiteral("about"),
                                          QStringLiteral("qrc")};
        if (!local.contains(info.requestUrl().scheme(), Qt::CaseInsensitive))
            info.block(true);
    }
};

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

    void ShowHtml(const QString& html) override { setHtml(html); }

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
        // The page shown now takes the rules at once; one still loading takes them from the
        // script when its document is ready.
        page()->runJavaScript(script.sourceCode(), QWebEngineScript::ApplicationWorld);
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

    BrowserView* CreateOwnView(QWidget* parent) override {
        auto* view = new WebEngineView(parent);
        KeepLocal();
        auto* page = new QWebEnginePage(view);
        ownPages_.push_back(page);
        CleanUpAtExit();
        view->setPage(page);
        return view;
    }

    BrowserView* CreateView(QWidget* parent) override {
        auto* view = new WebEngineView(parent);
        KeepLocal();
        // One page serves every window: its renderer process stays up between previews, so a
        // second preview only loads the page instead of starting a renderer first.
        if (!page_) {
            page_ = new QWebEnginePage;
            CleanUpAtExit();
        }
        view->setPage(page_);
        return view;
    }

private:
    // Once the engine runs, which the first view starts.
    static void KeepLocal() {
        static LocalOnly* interceptor = nullptr;
        if (interceptor)
            return;
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        interceptor = new LocalOnly(profile);
        profile->setUrlRequestInterceptor(interceptor);
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    }

    // The engine's own clean-up at exit wants every page gone first; routines added later run
    // earlier, and this one is added after the engine has started with the first page.
    static void CleanUpAtExit() {
        static bool added = false;
        if (!std::exchange(added, true))
            qAddPostRoutine(DeletePage);
    }

    static void DeletePage() {
        delete page_;
        page_ = nullptr;
        for (const QPointer<QWebEnginePage>& page : ownPages_)
            delete page.data();
        ownPages_.clear();
    }

    static inline QPointer<QWebEnginePage> page_;
    static inline std::vector<QPointer<QWebEnginePage>> ownPages_;
};

} // namespace

#include "WebEnginePlugin.moc"
