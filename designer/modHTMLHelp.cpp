/*
 * Builds the help window on the first request and reuses it while it exists, turning it to the
 * contents, index or search page.
 */
#include "modHTMLHelp.h"

#include "frmHelp.h"

#include <QCoreApplication>
#include <QPointer>

namespace modHTMLHelp {

namespace {
// QPointer turns null once the window is destroyed, so the next request builds a fresh one for the
// owner given then.
QPointer<frmHelp> g_window;

void Show(QWidget* owner, frmHelp::Page page) {
    if (!g_window)
        g_window = new frmHelp(HelpFile(), owner);
    g_window->ShowPage(page);
}
} // namespace

QString HelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/System/qmx.qch");
}

void ShowHelpContents(QWidget* owner) {
    Show(owner, frmHelp::Page::Contents);
}

void ShowHelpIndex(QWidget* owner) {
    Show(owner, frmHelp::Page::Index);
}

void ShowHelpSearch(QWidget* owner) {
    Show(owner, frmHelp::Page::Search);
}

frmHelp* HelpWindow() {
    return g_window;
}

} // namespace modHTMLHelp
