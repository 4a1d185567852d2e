// The magnifier on a screen with known pixels: what it draws, where it sits, when it redraws.
#include "FakeScreen.h"
#include "Shots.h"
#include "frmZoom.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kSilver = 0xFFC0C0C0;

// Every screen pixel a colour of its own, so a misplaced square shows.
QRgb Pattern(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

void PaintPattern(FakeScreen& screen) {
    QImage& image = screen.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Pattern(x, y));
}

bool InRect(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

// The view as it must look with the pointer at (px, py): 10 x 10 squares of the 13 x 13 pixels
// round it, grid lines on every tenth column and row, and four marker bars.
QImage Expected(int px, int py) {
    QImage image(129, 129, QImage::Format_RGB32);
    for (int y = 0; y < 129; ++y)
        for (int x = 0; x < 129; ++x) {
            const bool marker = InRect(x, y, 56, 56, 18, 5) || InRect(x, y, 56, 56, 5, 18) ||
                                InRect(x, y, 56, 70, 18, 5) || InRect(x, y, 70, 56, 5, 18);
            const bool grid = x % 10 == 0 || y % 10 == 0;
            if (grid || marker)
                image.setPixel(x, y, (x + y) % 2 == 0 ? kGrey : kSilver);
            else
                image.setPixel(x, y, Pattern(px - 6 + x / 10, py - 6 + y / 10));
        }
    return image;
}
} // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void windowSitsInTheBottomRightCorner() {
        FakeScreen screen;
        frmZoom zoom(screen);
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(zoom.size(), QSize(133, 133));
        QCOMPARE(zoom.pos(), QPoint(s.right() + 1 - 133, s.bottom() + 1 - 133));
        QCOMPARE(zoom.windowTitle(), QStringLiteral("Screen Zoom"));
        const Qt::WindowFlags flags = zoom.windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(zoom.windowType(), Qt::Tool);
        QVERIFY(zoom.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(zoom.picZoom->contentsRect(), QRect(2, 2, 129, 129));
        QCOMPARE(zoom.LastX, -100);
        QCOMPARE(zoom.ZoomFactor, 10.0f);
        QVERIFY(zoom.tmrZoom->isActive());
        QCOMPARE(zoom.tmrZoom->interval(), 50);
        // White until the first tick draws.
        QCOMPARE(zoom.picZoom->Image().pixel(65, 65), qRgb(255, 255, 255));
    }

    void drawZoomEnlargesGridsAndMarks() {
        FakeScreen screen;
        PaintPattern(screen);
        frmZoom zoom(screen);
        zoom.DrawZoom(500, 400);
        const QImage& view = zoom.picZoom->Image();
        QCOMPARE(view.size(), QSize(129, 129));
        const QImage expected = Expected(500, 400);
        for (int y = 0; y < 129; ++y)
            for (int x = 0; x < 129; ++x)
                if (view.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("view pixel (%1, %2) is %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(view.pixel(x, y), 8, 16)
                                         .arg(expected.pixel(x, y), 8, 16)));
        // The landmarks by name: the pointer's pixel inside the marker, the corner the bars
        // leave open, the first grid column and row, and the checkerboard's parity.
        QCOMPARE(view.pixel(65, 65), Pattern(500, 400));
        QCOMPARE(view.pixel(61, 69), Pattern(500, 400));
        QCOMPARE(view.pixel(74, 74), Pattern(501, 401));
        QCOMPARE(view.pixel(1, 1), Pattern(494, 394));
        QCOMPARE(view.pixel(128, 128), Pattern(506, 406));
        QCOMPARE(view.pixel(0, 0), kGrey);
        QCOMPARE(view.pixel(0, 1), kSilver);
        QCOMPARE(view.pixel(120, 5), kSilver);
        QCOMPARE(view.pixel(125, 120), kSilver);
        QCOMPARE(view.pixel(56, 56), kGrey);
        QCOMPARE(view.pixel(73, 74), kSilver);

        // The window shows that image inside its sunken border.
        const QImage shown = Shot(*zoom.picZoom);
        QCOMPARE(shown.pixel(2 + 65, 2 + 65), Pattern(500, 400));
        QVERIFY(shown.pixel(0, 0) != Pattern(494, 394));
    }

    void offScreenPixelsAreBlack() {
        FakeScreen screen;
        screen.Fill(Qt::red);
        frmZoom zoom(screen);
        zoom.DrawZoom(2, 1020 - 300);
        const QImage& view = zoom.picZoom->Image();
        // View columns 0 to 39 show screen columns -4 to -1.
        QCOMPARE(view.pixel(15, 65), qRgb(0, 0, 0));
        QCOMPARE(view.pixel(35, 65), qRgb(0, 0, 0));
        QCOMPARE(view.pixel(45, 65), qRgb(255, 0, 0));
    }

    void timerRedrawsWhenMovedOrEveryFifthTick() {
        struct Step {
            QPoint pointer;
            bool redraw;
            bool renew;
        };
        const QPoint a(300, 300), b(301, 300), c(301, 302);
        // A still pointer: the first tick always draws, then every fifth (250 ms) with the
        // topmost renewal; a moving one draws at every tick without a renewal.
        const std::vector<Step> steps = {
            {a, true, false},  {a, false, false}, {a, false, false}, {a, false, false},
            {a, false, false}, {a, true, true},   {b, true, false},  {c, true, false},
            {c, false, false}, {c, false, false}, {c, false, false}, {c, false, false},
            {c, true, true},   {c, false, false},
        };
        FakeScreen screen;
        frmZoom zoom(screen);
        zoom.tmrZoom->stop();
        int tick = 0;
        for (const Step& step : steps) {
            ++tick;
            screen.SetPointer(step.pointer);
            const int redraws = zoom.Redraws();
            const int renewals = zoom.TopmostRenewals();
            zoom.tmrZoom_Timer();
            QVERIFY2((zoom.Redraws() > redraws) == step.redraw, qPrintable(QString::number(tick)));
            QVERIFY2((zoom.TopmostRenewals() > renewals) == step.renew,
                     qPrintable(QString::number(tick)));
            QCOMPARE(zoom.LastX, step.pointer.x());
            QCOMPARE(zoom.LastY, step.pointer.y());
        }
        QCOMPARE(zoom.ElapsedMs, 50);
    }

    void minimisedWindowDrawsNothingAndCountsNoTime() {
        FakeScreen screen;
        frmZoom zoom(screen);
        zoom.tmrZoom->stop();
        zoom.showMinimized();
        if (!zoom.isMinimized())
            QSKIP("the platform does not minimise windows");
        zoom.tmrZoom_Timer();
        QCOMPARE(zoom.Redraws(), 0);
        QCOMPARE(zoom.ElapsedMs, 0);
        QCOMPARE(zoom.LastX, -100);
    }

    void runningTimerFollowsThePointer() {
        FakeScreen screen;
        PaintPattern(screen);
        screen.SetPointer({200, 100});
        frmZoom zoom(screen);
        QTRY_VERIFY_WITH_TIMEOUT(zoom.Redraws() >= 1, 2000);
        QCOMPARE(zoom.picZoom->Image().pixel(65, 65), Pattern(200, 100));
    }

    void checkerBrushAndSystemColours() {
        const QImage pattern = frmZoom::MakeCheckerBrush(0x0000FF, 0x00FF00)
                                   .textureImage()
                                   .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pattern.size(), QSize(8, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(pattern.pixel(x, y), (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
        // A colour with its top bit set names a system colour: 5 is the window background.
        const QImage system = frmZoom::MakeCheckerBrush(0x80000005u, 0)
                                  .textureImage()
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(system.pixel(0, 0)), QGuiApplication::palette().color(QPalette::Base));
    }
};

QTEST_MAIN(TestZoom)
#include "test_zoom.moc"
