// The embedded browser behind a small interface. The engine itself lives in a module of its own
// that is loaded only when a page is first shown: linking it into the program would make every
// start-up several times slower and larger, whether or not a preview is ever opened.
#pragma once

#include <QString>
#include <QtPlugin>
#include <functional>

class QWidget;

// One browser control placed on a window.
class BrowserView {
public:
    virtual ~BrowserView() = default;
    // The control itself; its parent owns it, and the view lives as long as the control.
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QString& absolutePath) = 0;
    // Shows a page given as its text.
    virtual void ShowHtml(const QString& html) = 0;
    // Extra style rules applied to every page this view shows from now on, and to the page it
    // shows now, in place, without loading it again.
    virtual void SetUserStyleSheet(const QString& css) = 0;
    // Called once each time a page has loaded, with whether it loaded.
    virtual void SetLoadFinished(std::function<void(bool ok)> handler) = 0;
};

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;
    // A new control, a child of parent (which owns it); nullptr when the engine cannot run here.
    // Such controls share one page, which moves to the newest: for one window at a time.
    virtual BrowserView* CreateView(QWidget* parent) = 0;
    // The same with a page of its own, for a window that stays open beside the others.
    virtual BrowserView* CreateOwnView(QWidget* parent) = 0;
    // Why the engine cannot run here, as the end of a sentence ("it found no OpenGL..."); empty
    // when it can.
    virtual QString Problem() const = 0;
};

#define QuillmereBrowserEngine_iid "org.quillmere.BrowserEngine/3"
Q_DECLARE_INTERFACE(BrowserEngine, QuillmereBrowserEngine_iid)
