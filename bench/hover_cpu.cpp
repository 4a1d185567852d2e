// CPU time the program spends while the pointer rests on a button: the real pointer is moved
// onto a btn (an X server is needed, e.g. Xvfb), and the process's CPU time is read over a
// quiet interval. Usage: bench_hover_cpu [seconds]
#include "btn.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include <sys/resource.h>

namespace {
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    QWidget window;
    window.resize(200, 100);
    btn button(QStringLiteral("&OK"), &window);
    button.setGeometry(60, 40, 73, 25);
    int entered = 0;
    QObject::connect(&button, &btn::MouseEnter, [&entered] { ++entered; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCursor::setPos(button.mapToGlobal(QPoint(30, 12)));
    QTest::qWait(500);
    if (entered != 1) {
        std::fprintf(stderr, "the pointer did not reach the button\n");
        return 1;
    }
    // A plain event loop: QTest::qWait itself wakes every few milliseconds.
    QEventLoop rest;
    QTimer::singleShot(seconds * 1000, &rest, &QEventLoop::quit);
    const double before = CpuMilliseconds();
    rest.exec();
    const double used = CpuMilliseconds() - before;
    std::printf("CPU time with the pointer resting on a button: %.1f ms in %d s (%.2f %% of a "
                "core)\n",
                used, seconds, used / (seconds * 10.0));
    return 0;
}
