// Capture from the real X screen: a window painted a known colour, the real pointer moved onto
// it, a real press and release on the crosshair, and OK writing the colour into the design.
#include "QtScreen.h"
#include "ScriptedDialogs.h"
#include "ScrollbarMockup.h"
#include "TestMain.h"
#include "WindowLook.h"
#include "XcbScreen.h"
#include "Xdotool.h"
#include "btn.h"
#include "frmColorCapture.h"
#include "frmMain.h"
#include "frmZoom.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTest>

using namespace quillmere;

namespace {
// The same colour is held in two orders. QColor takes red 0x12, green 0x9A and blue 0xFE, while
// the ColorValue holds blue in its high byte; 0xFE9A12 is therefore shown as HTML "129AFE". Change
// both together.
constexpr QColor kPainted(0x12, 0x9A, 0xFE);
constexpr ColorValue kPaintedValue = 0xFE9A12;

// A plain window of one colour in the top-left corner of the screen, out of the way of the
// centred windows and of the magnifier.
class Patch : public QWidget {
public:
    // Frameless and outside window-manager placement, so the patch's pixels start exactly at
    // screen (0, 0), which the readers sample.
    Patch() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kPainted);
        setPalette(pal);
        // Auto-fill paints the palette's Window colour, so the patch needs no paint code of its
        // own.
        setAutoFillBackground(true);
        setGeometry(0, 0, 200, 150);
    }
};

} // namespace

class TestCaptureScreen : public QObject {
    Q_OBJECT
private slots:
    void readersReadTheScreen() {
        Patch patch;
        patch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        // Exposure alone does not mean the pixels have reached the screen, so there is a short
        // wait before reading them back.
        QTest::qWait(100);

        auto xcb = XcbScreen::FromQt();
        QVERIFY(xcb);
        QVERIFY(dynamic_cast<XcbScreen*>(&SystemScreen()));
        QtScreen qt;
        // XcbScreen and QtScreen must give the same answers. Pixels inside the patch read
        // kPaintedValue and pixels off every screen read black. Area(-2, -2, 4, 4) sets off-screen
        // pixels black, so image (0, 0) and (1, 3) are black, while image (2, 2) and (3, 3) are
        // screen (0, 0) and (1, 1) inside the patch.
        for (ScreenReader* reader : std::initializer_list<ScreenReader*>{xcb.get(), &qt}) {
            QCOMPARE(reader->Pixel({100, 75}), kPaintedValue);
            QCOMPARE(reader->Pixel({0, 0}), kPaintedValue);
            // Outside every screen: black.
            QCOMPARE(reader->Pixel({-1, -1}), ColorValue{0});
            QCOMPARE(reader->Pixel({5000, 10}), ColorValue{0});
            const QImage area = reader->Area(QRect(-2, -2, 4, 4));
            QCOMPARE(area.size(), QSize(4, 4));
            QCOMPARE(area.pixel(0, 0), qRgb(0, 0, 0));
            QCOMPARE(area.pixel(1, 3), qRgb(0, 0, 0));
            QCOMPARE(area.pixel(2, 2), kPainted.rgb());
            QCOMPARE(area.pixel(3, 3), kPainted.rgb());
        }
        // The pointer moves asynchronously, so XcbScreen is polled until it reports the new spot,
        // then QtScreen must agree at once.
        QCursor::setPos(150, 120);
        QTRY_COMPARE_WITH_TIMEOUT(xcb->PointerPos(), QPoint(150, 120), 2000);
        QCOMPARE(qt.PointerPos(), QPoint(150, 120));
    }

    void colourCapturedByHandGoesIntoTheDesign() {
        if (!HaveXdotool())
            QSKIP("xdotool is not installed");
        Patch patch;
        const XdotoolButtonsReleased released;
        patch.show();
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        // Clears the global DesignChanged flag for this test and restores it on exit. The later
        // check then proves that OK set it, and the change does not leak into other tests.
        const QScopedValueRollback designChanged(modModified::DesignChanged, false);
        const ScrollbarDesign before = main.Design();

        // Button 2 is the Highlight part. Pressing it hides the main window, and the capture
        // window is then found among the visible top levels by its object name ending in 2.
        QTest::mousePress(main.btnCaptureColor[2], Qt::LeftButton);
        QTest::mouseRelease(main.btnCaptureColor[2], Qt::LeftButton);
        QVERIFY(!main.isVisible());
        frmColorCapture* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmColorCapture2") && top->isVisible())
                w = qobject_cast<frmColorCapture*>(top);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(100);

        // The crosshair sits at (16, 16) inside picCursor. xdotool needs real pointer events there
        // at global coordinates, so capture starts as a real user's press would.
        const QPoint cross = w->picCursor->mapToGlobal(QPoint(16, 16));
        QVERIFY(Xdotool(XdotoolMove(cross) + QStringList{"mousedown", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(w->Capturing(), 3000);
        // The button stays down while the pointer moves onto the patch. The fields update during
        // the drag, and view pixel (65, 65) is the magnifier's centre square for the pointer's
        // pixel.
        QVERIFY(Xdotool(XdotoolMove({100, 75})));
        QTRY_COMPARE_WITH_TIMEOUT(w->txtHTML->text(), QStringLiteral("129AFE"), 3000);
        // The magnifier shows the patch round the pointer, inside its marker.
        QTRY_COMPARE_WITH_TIMEOUT(w->Zoom()->picZoom->Image().pixel(65, 65), kPainted.rgb(), 3000);
        // Releasing the button ends capture. The decimal field is 0xFE9A12 = 254 * 65536 + 154 *
        // 256 + 18 = 16685586, and red, green and blue are its low, middle and high bytes.
        QVERIFY(Xdotool({"mouseup", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(!w->Capturing(), 3000);

        QCOMPARE(w->txtColor->text(), QStringLiteral("16685586"));
        QCOMPARE(w->txtRed->text(), QStringLiteral("18"));
        QCOMPARE(w->txtGreen->text(), QStringLiteral("154"));
        QCOMPARE(w->txtBlue->text(), QStringLiteral("254"));
        QCOMPARE(w->SwatchColor(), kPaintedValue);
        QCOMPARE(w->picColor->palette().color(QPalette::Window), kPainted);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("129AFE"),
                                  2000);
        QVERIFY(w->picCursor->isVisible());

        // OK brings the main window back and writes the colour and its HTML text into the
        // Highlight part and its text box.
        QTest::mousePress(w->btnOK, Qt::LeftButton);
        QVERIFY(main.isVisible());
        QVERIFY(modModified::DesignChanged);
        QCOMPARE(main.Design().PartColor(ScrollbarPart::Highlight), kPaintedValue);
        QCOMPARE(main.Design().PartText(ScrollbarPart::Highlight), std::string("129AFE"));
        QCOMPARE(main.txtHTML[2]->text(), QStringLiteral("129AFE"));
        // Each mockup piece is checked. Pieces that PiecePart maps to part 2 must now show
        // kPainted, and every other piece keeps the colour its part had before capture.
        for (int piece = 0; piece < modMockup::kPieceCount; ++piece) {
            const int part = modMockup::PiecePart[piece];
            const QColor expected = part == 2 ? kPainted
                                              : WindowLook::ToQColor(before.PartColor(
                                                    kAllParts[static_cast<std::size_t>(part)]));
            QCOMPARE(main.Frame1->PieceColor(piece), expected);
        }
    }
};

// Real screen pixels need an X server; without one the test is skipped, not failed.
QUILLMERE_TEST_MAIN_ON(X11, TestCaptureScreen)

#include "test_capture_screen.moc"
