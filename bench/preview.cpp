// The Show Preview Window command as the user meets it: from the command to the page's
// loadFinished, cold (the first preview of the run loads the browser engine) and warm (the
// second), with the program's resident memory before the first preview and after it.
// Prints one line: cold_ms warm_ms rss_before_kb rss_after_kb
#include "frmMain.h"
#include "frmPreview.h"
#include "modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

// Runs one preview command; returns the milliseconds until the page has loaded, or -1.
qint64 TimePreview(frmMain& window) {
    QElapsedTimer clock;
    qint64 loadedAfter = -1;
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
        if (!preview->Browser())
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
    clock.start();
    window.mnuPreviewWindow_Click();
    return loadedAfter;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto started = modMain::StartUp();
    frmMain& window = *started;
    QTimer::singleShot(500, [&] {
        const long before = ResidentKb();
        const qint64 cold = TimePreview(window);
        const qint64 warm = TimePreview(window);
        std::printf("%lld %lld %ld %ld\n", static_cast<long long>(cold),
                    static_cast<long long>(warm), before, ResidentKb());
        QApplication::quit();
    });
    return QApplication::exec();
}
