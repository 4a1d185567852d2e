// Capture on a screen of two monitors of different sizes, run once at scale 1 and once with
// QT_SCALE_FACTOR=2: every pixel of the test windows has its own colour, made from its device
// position, so a reading one pixel off or on the wrong monitor fails.
#include "Monitors.h"
#include "QtScreen.h"
#include "TestMain.h"
#include "XcbScreen.h"
#include "Xdotool.h"
#include "btn.h"
#include "frmColorCapture.h"
#include "frmZoom.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <xcb/xfixes.h>

using namespace quillmere;

namespace {

// Left monitor 1024 x 768 at the origin, right one 1024 x 600 beside it; the gap is the strip
// under the right one.
const QRect kLeft(0, 0, 1024, 768);
const QRect kRight(1024, 0, 1024, 600);

QRgb Expected(QPoint device) {
    const int x = device.x();
    const int y = device.y();
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) << 4 | ((y >> 8) & 0xF));
}

ColorValue ExpectedValue(QPoint device) {
    const QRgb rgb = Expected(device);
    return static_cast<ColorValue>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

QString ExpectedHtml(QPoint device) {
    return QString::fromStdString(ColorToHtml(ExpectedValue(device)));
}

// A borderless window whose every device pixel shows Expected() of its place on the screen.
class Pattern : public QWidget {
public:
    // Placed by the device pixel of its top-left corner, sized in device pixels.
    Pattern(QPoint deviceTopLeft, QSize deviceSize)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
          device_(deviceTopLeft, deviceSize) {
        const QPoint logical = Monitors::ToLogical(deviceTopLeft);
        const qreal dpr = Monitors::ScreenAtDevice(deviceTopLeft)->devicePixelRatio();
        setGeometry(QRect(logical, (QSizeF(deviceSize) / dpr).toSize()));
        image_ = QImage(deviceSize, QImage::Format_RGB32);
        for (int y = 0; y < deviceSize.height(); ++y)
            for (int x = 0; x < deviceSize.width(); ++x)
                image_.setPixel(x, y, Expected(deviceTopLeft + QPoint(x, y)));
        image_.setDevicePixelRatio(dpr);
    }
    QRect Device() const { return device_; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QRect device_;
    QImage image_;
};

// The pixel as ImageMagick reads it from the root window, apart from our readers; invalid when
// import is missing.
QColor TruePixel(QPoint device) {
    QProcess import;
    import.start(QStringLiteral("import"),
                 {"-window", "root", "-depth", "8", "-crop",
                  QStringLiteral("1x1+%1+%2").arg(device.x()).arg(device.y()), "txt:-"});
    if (!import.waitForFinished(10000) || import.exitCode() != 0)
        return {};
    // "0,0: (18,154,254)  #129AFE  srgb(18,154,254)"
    const QString out = QString::fromUtf8(import.readAllStandardOutput());
    const qsizetype hash = out.indexOf(QLatin1String("  #"));
    return hash < 0 ? QColor() : QColor(out.mid(hash + 2, 7));
}

} // namespace

class TestCaptureMonitors : public QObject {
    Q_OBJECT
private:
    // One pattern on each monitor and one reaching down into the strip that lies on no monitor.
    Pattern onLeft{{200, 300}, {120, 90}};
    Pattern onRight{{1500, 200}, {120, 90}};
    Pattern inGap{{1400, 560}, {100, 150}};

private slots:
    void initTestCase() {
        // The two monitors of with_monitors.sh, whatever the scale.
        QList<QRect> devices = Monitors::DeviceRects();
        QVERIFY2(devices.contains(kLeft) && devices.contains(kRight),
                 "run under with_monitors.sh: two RandR monitors are needed");
        for (Pattern* p : {&onLeft, &onRight, &inGap})
            p->show();
        for (Pattern* p : {&onLeft, &onRight, &inGap})
            QVERIFY(QTest::qWaitForWindowExposed(p));
        QTest::qWait(200);
    }

    void readingsOnBothMonitors() {
        auto xcb = XcbScreen::FromQt();
        QVERIFY(xcb);
        QtScreen qt;
        const QList<QPoint> points = {
            {200, 300},  {201, 300},  {200, 301},  {319, 389},  {263, 344}, // left
            {1500, 200}, {1501, 201}, {1619, 289}, {1555, 250},             // right
        };
        for (ScreenReader* reader : std::initializer_list<ScreenReader*>{xcb.get(), &qt}) {
            for (QPoint p : points)
                QCOMPARE(reader->Pixel(p), ExpectedValue(p));
            // An area at the right pattern's corner, pixel for pixel.
            const QImage area = reader->Area(QRect(1500, 200, 7, 5));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    QCOMPARE(area.pixel(x, y), Expected(QPoint(1500 + x, 200 + y)));
            QCOMPARE(reader->Pixel({-5, 10}), ColorValue{0});
        }
        // The readings beside the pixels the X server shows, as told by a program of its own.
        if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            return;
        for (QPoint p : points) {
            const QColor truth = TruePixel(p);
            const QString reading = QString::fromStdString(ColorToHtml(xcb->Pixel(p)));
            const QString shown = QString::fromStdString(ColorToHtml(
                static_cast<ColorValue>(truth.red() | truth.green() << 8 | truth.blue() << 16)));
            qInfo("scale %s  device (%4d,%3d)  reading %s  screen %s",
                  qPrintable(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))), p.x(),
                  p.y(), qPrintable(reading), qPrintable(shown));
            QCOMPARE(reading, shown);
        }
    }

    void pointerInDevicePixels() {
        auto xcb = XcbScreen::FromQt();
        QtScreen qt;
        for (QPoint p : {QPoint(1501, 201), QPoint(263, 345)}) {
            xcb->MovePointer(p);
            QTRY_COMPARE_WITH_TIMEOUT(xcb->PointerPos(), p, 2000);
            QCOMPARE(xcb->Pixel(xcb->PointerPos()), ExpectedValue(p));
        }
        // Qt's own path knows only logical positions: exact on even device pixels.
        for (QPoint p : {QPoint(1500, 200), QPoint(262, 344)}) {
            qt.MovePointer(p);
            QTRY_COMPARE_WITH_TIMEOUT(qt.PointerPos(), p, 2000);
        }
    }

    void gapBetweenMonitorsReadsBlack() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const xcb_window_t root =
            xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root;
        // Xvfb always adds a monitor for the whole screen; this reader knows only the two.
        XcbScreen reader(x11->connection(), root, [] { return QList<QRect>{kLeft, kRight}; });
        QCOMPARE(reader.Pixel({1450, 700}), ColorValue{0});
        QCOMPARE(reader.Pixel({1500, 200}), ExpectedValue({1500, 200}));
        // An area across the right monitor's lower edge: the pattern above, black below.
        const QImage edge = reader.Area(QRect(1450, 596, 3, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 3; ++x) {
                const QPoint at(1450 + x, 596 + y);
                QCOMPARE(edge.pixel(x, y), at.y() < 600 ? Expected(at) : qRgb(0, 0, 0));
            }
        // The same strip through a reader that sees every monitor Qt lists shows the window.
        auto all = XcbScreen::FromQt();
        QCOMPARE(all->Pixel({1450, 700}), ExpectedValue({1450, 700}));
    }

    void magnifierStaysOnItsMonitorAndShowsTheOther() {
        // Opened over the right monitor, which is not the primary one.
        ScreenReader& screen = SystemScreen();
        screen.MovePointer({1555, 250});
        QTRY_COMPARE_WITH_TIMEOUT(screen.PointerPos(), QPoint(1555, 250), 2000);
        frmZoom zoom(screen);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        const QRect home = Monitors::ScreenAtDevice(kRight.topLeft())->geometry();
        const QPoint corner(home.right() + 1 - frmZoom::kSize, home.bottom() + 1 - frmZoom::kSize);
        QCOMPARE(zoom.pos(), corner);

        // Over the left monitor: its pixels, one square of ten per device pixel.
        const QPoint p(263, 344);
        screen.MovePointer(p);
        QTRY_COMPARE_WITH_TIMEOUT(zoom.picZoom->Image().pixel(65, 65), Expected(p), 3000);
        const QImage& view = zoom.picZoom->Image();
        QCOMPARE(view.pixel(75, 65), Expected(p + QPoint(1, 0)));
        QCOMPARE(view.pixel(55, 65), Expected(p + QPoint(-1, 0)));
        QCOMPARE(view.pixel(65, 85), Expected(p + QPoint(0, 2)));
        QCOMPARE(zoom.pos(), corner);
    }

    void crosshairKeepsItsLookAtTheScale() {
        frmColorCapture w(CaptureTarget::Face);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.picCursor_MouseDown();
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11->connection();
        std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
        xcb_xfixes_get_cursor_image_reply_t* shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (std::free(shown),
             shown = xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr),
             shown && shown->width > 16),
            3000);
        const int side = static_cast<int>(32 * w.devicePixelRatio());
        const int width = shown->width;
        const int hotX = shown->xhot;
        const int hotY = shown->yhot;
        // The aiming dot's dark red under the hotspot.
        const QRgb atHot = xcb_xfixes_get_cursor_image_cursor_image(shown)[hotY * width + hotX];
        std::free(shown);
        w.picCursor_MouseUp();
        QCOMPARE(width, side);
        QCOMPARE(QPoint(hotX, hotY), QPoint(side / 2, side / 2));
        QCOMPARE(atHot, qRgb(0xAA, 0, 0));
    }

    void keysDuringARealDrag() {
        if (!HaveXdotool())
            QSKIP("xdotool is not installed");
        frmColorCapture w(CaptureTarget::Face);
        const XdotoolButtonsReleased released;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(100);
        const QPoint cross = Monitors::ToDevice(w.picCursor->mapToGlobal(QPoint(16, 16)));
        const auto drag = [&](QPoint to) {
            QVERIFY(Xdotool(XdotoolMove(cross) + QStringList{"mousedown", "1"}));
            QTRY_VERIFY_WITH_TIMEOUT(w.Capturing(), 3000);
            QVERIFY(Xdotool(XdotoolMove(to)));
            QTRY_COMPARE_WITH_TIMEOUT(w.txtHTML->text(), ExpectedHtml(to), 3000);
        };

        const QPoint first(1555, 250);
        drag(first);
        QVERIFY(Xdotool({"mouseup", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(!w.Capturing(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), ExpectedHtml(first), 2000);
        const QStringList kept = {w.txtColor->text(), w.txtHTML->text(), w.txtRed->text(),
                                  w.txtGreen->text(), w.txtBlue->text()};

        // The button stays held while the keys move the pointer by device pixels.
        const QPoint start(263, 344);
        drag(start);
        struct Step {
            const char* key;
            QPoint to;
        };
        const Step steps[] = {{"Right", {264, 344}},
                              {"Down", {264, 345}},
                              {"shift+Right", {274, 345}},
                              {"shift+Up", {274, 335}},
                              {"Left", {273, 335}}};
        for (const Step& step : steps) {
            QVERIFY(Xdotool({"key", step.key}));
            QTRY_COMPARE_WITH_TIMEOUT(SystemScreen().PointerPos(), step.to, 3000);
            QTRY_COMPARE_WITH_TIMEOUT(w.txtHTML->text(), ExpectedHtml(step.to), 3000);
            QCOMPARE(w.SwatchColor(), ExpectedValue(step.to));
        }
        QVERIFY(Xdotool({"key", "Escape"}));
        QTRY_VERIFY_WITH_TIMEOUT(!w.Capturing(), 3000);
        const QStringList shown = {w.txtColor->text(), w.txtHTML->text(), w.txtRed->text(),
                                   w.txtGreen->text(), w.txtBlue->text()};
        QCOMPARE(shown, kept);
        QCOMPARE(w.SwatchColor(), ExpectedValue(first));
        QVERIFY(Xdotool({"mouseup", "1"}));
        QTest::qWait(200);
        QCOMPARE(w.txtHTML->text(), ExpectedHtml(first));
        QCOMPARE(QGuiApplication::clipboard()->text(), ExpectedHtml(first));
        QVERIFY(w.btnOK->isVisible());
    }
};

QUILLMERE_TEST_MAIN_ON(X11, TestCaptureMonitors)

#include "test_capture_monitors.moc"
