// The place on a window where the browser engine shows a page. The window comes up at once with
// a blank page here; an engine not loaded yet is loaded once the window has been drawn, and its
// view takes the blank page's place when its first page has loaded. Where the engine cannot
// run, one line here says why. The window gives its page and rules at any time: they wait here
// for the view.
#pragma once

#include <QString>
#include <QWidget>

class BrowserView;
class QLabel;

class BrowserArea : public QWidget {
    Q_OBJECT
public:
    enum class Page {
        Shared, // the engine's one page for windows shown one at a time (the preview)
        Own,    // a page of its own, for a window that stays open beside the others
    };

    // noEngine is the line where the engine's module is missing; advice, when given, ends the
    // line saying why an engine cannot run ("Use Preview In Browser instead.").
    BrowserArea(Page page, const QString& noEngine, const QString& advice, QWidget* parent);

    // nullptr until the engine has started, and when it cannot run here.
    BrowserView* Browser() const { return browser_; }
    // What stands here now: the engine's view, the line, or nullptr for the blank page.
    QWidget* View() const { return view_; }
    // The line's text; empty while there is none.
    QString Line() const;

    void Navigate(const QString& absolutePath);
    void ShowHtml(const QString& html);
    void SetUserStyleSheet(const QString& css);

    // A page file the view shows as it is: a local HTML or XHTML file, by its name.
    static bool IsPageFile(const QString& path);
    // The file dialog's filter of such files.
    static QString PageFilter();

    // Whether a local page dropped on the view is offered (PageDropped); otherwise files dropped
    // there are refused, so the view never wanders off the window's page.
    void SetAcceptsPages(bool on) { acceptsPages_ = on; }

signals:
    void PageLoaded(bool ok);
    // The engine's view or the line is in place.
    void Started();
    void PageDropped(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();
    void WatchDrops(QObject* object);
    bool DragEvent(QEvent* event);

    Page page_;
    QString noEngine_;
    QString advice_;
    BrowserView* browser_ = nullptr;
    QWidget* view_ = nullptr;
    bool pending_ = false;
    bool acceptsPages_ = false;
    // What the window has asked to be shown, kept for a view that is not there yet.
    QString path_;
    QString html_;
    QString css_;
};
