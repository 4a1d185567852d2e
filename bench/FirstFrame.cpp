/*
 * ReportFirstFrame stamps the clock and installs an application-wide filter; the filter notes the
 * first widget event and, on the first paint, queues Report for the next loop turn, which prints
 * both figures and exits at once.
 */
#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {
namespace {
long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds from the monotonic clock's own origin, so only differences between readings
    // carry meaning.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long g_applicationReady = 0;
long long g_firstWidgetEvent = 0;

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!g_firstWidgetEvent && watched->isWidgetType())
            g_firstWidgetEvent = Now();
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued so the report runs after the paint's frame is handed on, not inside the
            // paint.
            QMetaObject::invokeMethod(this, &FirstPaint::Report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Report() {
        std::printf("%lld\n%lld\n", Now(), g_firstWidgetEvent - g_applicationReady);
        std::fflush(stdout);
        std::_Exit(0);
    }
    bool seen_ = false;
};
} // namespace

void ReportFirstFrame(QApplication& app) {
    g_applicationReady = Now();
    app.installEventFilter(new FirstPaint);
}
} // namespace bench
