// The cost of one colour reading (pointer position plus one pixel) and of one magnifier redraw
// on the X server, read directly through xcb and through Qt's own calls, interleaved round by
// round. Prints the median time of each and the median of the paired ratios.
// Usage: bench_capture_costs [rounds] [calls-per-round]   (needs an X server)
#include "FakeScreen.h"
#include "QtScreen.h"
#include "XcbScreen.h"
#include "frmZoom.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double MsPerCall(const std::function<void()>& call, int calls) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        call();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Pair {
    std::vector<double> direct, qt, ratio;
    void Round(const std::function<void()>& a, const std::function<void()>& b, int calls,
               bool bFirst) {
        double ta = 0, tb = 0;
        if (bFirst) {
            tb = MsPerCall(b, calls);
            ta = MsPerCall(a, calls);
        } else {
            ta = MsPerCall(a, calls);
            tb = MsPerCall(b, calls);
        }
        direct.push_back(ta);
        qt.push_back(tb);
        ratio.push_back(tb / ta);
    }
    void Print(const char* what) const {
        std::printf("%-8s xcb %.4f ms   Qt %.4f ms   Qt/xcb median of paired ratios %.2f\n", what,
                    Median(direct), Median(qt), Median(ratio));
    }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X server (DISPLAY)\n");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
    const int calls = argc > 2 ? std::atoi(argv[2]) : 300;

    auto xcb = XcbScreen::FromQt();
    if (!xcb) {
        std::fprintf(stderr, "Qt is not on X11\n");
        return 1;
    }
    QtScreen qt;
    QScreen* screen = QGuiApplication::primaryScreen();
    QCursor::setPos(500, 400);
    volatile quint32 sink = 0;

    const auto xcbReading = [&] { sink = sink ^ xcb->Pixel(xcb->PointerPos()); };
    // Qt's path as a program would write it: the pointer, then a one-pixel grab.
    const auto qtReading = [&] {
        const QPoint p = QCursor::pos();
        sink = sink ^ screen->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixel(0, 0);
    };
    frmZoom zoomXcb(*xcb);
    frmZoom zoomQt(qt);
    zoomXcb.tmrZoom->stop();
    zoomQt.tmrZoom->stop();
    const auto xcbRedraw = [&] { zoomXcb.DrawZoom(500, 400); };
    const auto qtRedraw = [&] { zoomQt.DrawZoom(500, 400); };

    // The drawing alone, from pixels already in memory.
    FakeScreen memory;
    frmZoom zoomMemory(memory);
    zoomMemory.tmrZoom->stop();
    std::vector<double> drawing;

    // The floor of a reading: two bare round trips to the X server.
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto twoTrips = [&] {
        for (int trip = 0; trip < 2; ++trip)
            std::free(
                xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    };
    std::vector<double> floors;

    Pair reading, redraw;
    for (int r = 0; r < rounds; ++r) {
        reading.Round(xcbReading, qtReading, calls, r % 2 == 1);
        redraw.Round(xcbRedraw, qtRedraw, calls, r % 2 == 1);
        floors.push_back(MsPerCall(twoTrips, calls));
        drawing.push_back(MsPerCall([&] { zoomMemory.DrawZoom(500, 400); }, calls));
    }
    std::printf("%d rounds of %d calls each\n", rounds, calls);
    std::printf("floor    two bare round trips to the X server %.4f ms\n", Median(floors));
    reading.Print("reading");
    redraw.Print("redraw");
    std::printf("redraw from pixels in memory (no screen read) %.4f ms\n", Median(drawing));
    return 0;
}
