// The Show Preview Window command as the user meets it: from the command to the page's
// loadFinished, cold (the first preview of the run loads the browser engine) and warm (the
// second), with the program's resident memory before the first preview and after it.
// Also the moment the first preview window is on the screen (its first frame handed to the window
// system). Prints one line: cold_ms warm_ms rss_before_kb rss_after_kb cold_shown_ms
#include "BrowserArea.h"
#include "FirstPaint.h"
#include "WindowLook.h"
#include "frmMain.h"
#include "frmPreview.h"
#include "modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs one preview command; returns the milliseconds until the page has loaded, or -1, and sets
// shownAfter to those until the window was on the screen.
qint64 TimePreview(frmMain& window, qint64* shownAfter) {
    QElapsedTimer clock;
    qint64 loadedAfter = -1;
    *shownAfter = -1;
    bench::FirstPaint<frmPreview> painted(clock, shownAfter);
    // The window is modal: find it once it is up, then wait for its page.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        QObject::connect(preview, &frmPreview::PageLoaded, preview, [&, preview] {
            loadedAfter = clock.elapsed();
            preview->accept();
        });
        // Without the engine, the window says so in the page's place.
        if (!preview->preview->Line().isEmpty())
            preview->accept();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    limit.start(30000);
    poll.start();
    QApplication::instance()->installEventFilter(&painted);
    clock.start();
    window.mnuPreviewWindow_Click();
    return loadedAfter;
}
} // namespace

int main(int argc, char** argv) {
    WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    const auto started = modMain::StartUp();
    frmMain& window = *started;
    QTimer::singleShot(500, [&] {
        const long before = ResidentKb();
        qint64 coldShown = -1, warmShown = -1;
        const qint64 cold = TimePreview(window, &coldShown);
        const qint64 warm = TimePreview(window, &warmShown);
        std::printf("%lld %lld %ld %ld %lld\n", static_cast<long long>(cold),
                    static_cast<long long>(warm), before, ResidentKb(),
                    static_cast<long long>(coldShown));
        QApplication::quit();
    });
    return QApplication::exec();
}
