#include "FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {
namespace {
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, &FirstPaint::Report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }
    bool seen_ = false;
};
} // namespace

void ReportFirstFrame(QApplication& app) {
    app.installEventFilter(new FirstPaint);
}
} // namespace bench
