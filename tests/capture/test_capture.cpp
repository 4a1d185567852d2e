// The capture window on a screen with known pixels, and the designer window opening it.
#include "Crosshair.h"
#include "FakeScreen.h"
#include "ScriptedDialogs.h"
#include "ScrollbarMockup.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmColorCapture.h"
#include "frmMain.h"
#include "frmZoom.h"
#include "modCenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace quillmere;
using quillmere::modModified::DesignChanged;

namespace {
// Returns the five text boxes in the fixed order colour, HTML, red, green, blue; every list
// compared in this test uses that order.
QStringList Fields(const frmColorCapture& w) {
    return {w.txtColor->text(), w.txtHTML->text(), w.txtRed->text(), w.txtGreen->text(),
            w.txtBlue->text()};
}

// Looks for a visible top-level window by object name. Hidden windows are skipped, so a closed
// capture window that still exists is not found. It returns nullptr when nothing matches, or when
// the match is not a frmColorCapture.
frmColorCapture* OpenCaptureWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<frmColorCapture*>(w);
    return nullptr;
}
} // namespace

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    void readingFillsTheFiveFields_data() {
        QTest::addColumn<QColor>("pixel");
        QTest::addColumn<QStringList>("fields"); // colour, HTML, red, green, blue
        // The colour field holds red + green*256 + blue*65536, so 10,11,12 gives 10 + 2816 +
        // 786432 = 789258. The HTML field keeps the usual red-green-blue order, 0A0B0C.
        QTest::newRow("10 11 12") << QColor(10, 11, 12)
                                  << QStringList{"789258", "0A0B0C", "10", "11", "12"};
        QTest::newRow("black") << QColor(0, 0, 0) << QStringList{"0", "000000", "0", "0", "0"};
        QTest::newRow("white") << QColor(255, 255, 255)
                               << QStringList{"16777215", "FFFFFF", "255", "255", "255"};
        QTest::newRow("blue") << QColor(0, 0, 255)
                              << QStringList{"16711680", "0000FF", "0", "0", "255"};
        // This is the window's own background colour: 154 + 192*256 + 237*65536 = 15581338.
        QTest::newRow("window") << QColor(154, 192, 237)
                                << QStringList{"15581338", "9AC0ED", "154", "192", "237"};
    }
    void readingFillsTheFiveFields() {
        QFETCH(QColor, pixel);
        QFETCH(QStringList, fields);
        FakeScreen screen;
        // The pixel and the pointer are set before the window is built. The fields must still be
        // empty after construction, so nothing is read until timSpy_Timer is called directly.
        screen.Image().setPixelColor(40, 30, pixel);
        screen.SetPointer({40, 30});
        frmColorCapture w(CaptureTarget::Face, screen);
        QCOMPARE(Fields(w), QStringList({"", "", "", "", ""}));
        // One tick reads the pixel under the pointer. It fills all five fields, the swatch value
        // and the picColor background.
        w.timSpy_Timer();
        QCOMPARE(Fields(w), fields);
        QCOMPARE(w.SwatchColor(), WindowLook::ToColorValue(pixel));
        QCOMPARE(w.picColor->palette().color(QPalette::Window), pixel);
        // Every reading rewrites the fields, also over text the user typed.
        w.txtRed->setText(QStringLiteral("typed"));
        w.timSpy_Timer();
        QCOMPARE(Fields(w), fields);
    }

    void dragReadsUntilTheReleaseWithAnyButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void dragReadsUntilTheReleaseWithAnyButton() {
        QFETCH(Qt::MouseButton, button);
        FakeScreen screen;
        screen.Fill(QColor(0x12, 0x34, 0x56));
        frmColorCapture w(CaptureTarget::Track, screen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.btnOK->isVisible());
        QVERIFY(!w.timSpy->isActive());

        // Pressing on the crosshair box starts a capture. The timer runs every 1 ms, the box
        // hides, the zoom window opens, OK appears, the window grabs the mouse, and an override
        // cursor with its hotspot at 16,16 is set.
        QTest::mousePress(w.picCursor, button, {}, {16, 16});
        QVERIFY(w.Capturing());
        QVERIFY(w.timSpy->isActive());
        QCOMPARE(w.timSpy->interval(), 1);
        QVERIFY(!w.picCursor->isVisible());
        QVERIFY(w.Zoom() && w.Zoom()->isVisible());
        QVERIFY(w.btnOK->isVisible());
        QCOMPARE(QWidget::mouseGrabber(), &w);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->hotSpot(), QPoint(16, 16));
        // The press takes a reading at once.
        QCOMPARE(w.txtHTML->text(), QStringLiteral("123456"));

        screen.Fill(QColor(0xAB, 0xCD, 0xEF));
        // The new fill reaches the fields only through timer ticks, so the test polls until ABCDEF
        // shows or 2 s pass.
        QTRY_COMPARE_WITH_TIMEOUT(w.txtHTML->text(), QStringLiteral("ABCDEF"), 2000);
        QPointer<frmZoom> zoom = w.Zoom();
        // The release lands at 300,300, outside the crosshair box. It still ends the drag because
        // the window holds the mouse grab.
        QTest::mouseRelease(&w, button, {}, {300, 300});
        QVERIFY(!w.Capturing());
        // The zoom window is destroyed on release. The QPointer taken before the release is how
        // the test sees that.
        QVERIFY(zoom.isNull());
        QVERIFY(!w.timSpy->isActive());
        QVERIFY(w.picCursor->isVisible());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ABCDEF"));

        // The fields keep the last reading; OK stays offered; the next drag replaces the
        // clipboard.
        screen.Fill(Qt::black);
        // With the timer stopped, 20 ms on a black screen must leave the last reading in the
        // fields.
        QTest::qWait(20);
        QCOMPARE(w.txtHTML->text(), QStringLiteral("ABCDEF"));
        QVERIFY(w.btnOK->isVisible());
        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        QVERIFY(w.btnOK->isVisible());
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {300, 300});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("000000"));
        QVERIFY(w.btnOK->isVisible());
    }

    // Each pixel x,y is red x, green y, blue 0x40, so a reading tells exactly where the pointer
    // is. At 20,30 that is 14 1E 40, giving HTML 141E40.
    void keysMoveThePointerAndEscRestores() {
        FakeScreen screen;
        // One-pixel stripes: every column and row its own colour.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                screen.Image().setPixel(x, y, qRgb(x, y, 0x40));
        screen.SetPointer({20, 30});
        frmColorCapture w(CaptureTarget::Face, screen);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        // Esc on the first drag: the empty fields come back and OK is not offered for them.
        const QStringList empty = Fields(w);
        const ColorValue firstSwatch = w.SwatchColor();
        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        QCOMPARE(w.txtHTML->text(), QStringLiteral("141E40"));
        // Esc on the first drag puts back the fields and swatch from before the press. Those
        // fields were empty, so OK stays hidden and the clipboard keeps "before".
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.Capturing());
        QVERIFY(w.picCursor->isVisible());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QWidget::keyboardGrabber(), nullptr);
        QCOMPARE(Fields(w), empty);
        QCOMPARE(w.SwatchColor(), firstSwatch);
        QVERIFY(!w.btnOK->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // The button's release after Esc changes nothing.
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {300, 300});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        // A finished drag, then one moved by the keys and cancelled.
        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {300, 300});
        const QStringList kept = Fields(w);
        // 0x40*65536 + 30*256 + 20 = 4194304 + 7680 + 20 = 4202004.
        QCOMPARE(kept, (QStringList{"4202004", "141E40", "20", "30", "64"}));
        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        // During a drag the window also grabs the keyboard, so the key clicks below reach it.
        QCOMPARE(QWidget::keyboardGrabber(), &w);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QPoint to;
        };
        // A bare arrow moves the pointer one pixel and Shift+arrow moves it ten. A and Return
        // leave the pointer where it is, and the capture keeps running through every step.
        const Step steps[] = {
            {Qt::Key_Right, Qt::NoModifier, {21, 30}},
            {Qt::Key_Down, Qt::NoModifier, {21, 31}},
            {Qt::Key_Right, Qt::ShiftModifier, {31, 31}},
            {Qt::Key_Up, Qt::ShiftModifier, {31, 21}},
            {Qt::Key_Left, Qt::NoModifier, {30, 21}},
            {Qt::Key_Up, Qt::NoModifier, {30, 20}},
            {Qt::Key_A, Qt::NoModifier, {30, 20}},
            {Qt::Key_Return, Qt::NoModifier, {30, 20}},
        };
        for (const Step& step : steps) {
            QTest::keyClick(&w, step.key, step.mods);
            QCOMPARE(screen.PointerPos(), step.to);
            // Read at once, before any tick.
            QCOMPARE(w.SwatchColor(),
                     static_cast<ColorValue>(step.to.x() | step.to.y() << 8 | 0x40 << 16));
            QVERIFY(w.Capturing());
        }
        // The last position is 30,20, which reads 1E 14 40.
        QCOMPARE(w.txtHTML->text(), QStringLiteral("1E1440"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.Capturing());
        QCOMPARE(Fields(w), kept);
        // Esc restores the reading kept from the finished drag at 20,30 (0x401E14). The clipboard
        // still holds that drag's text.
        QCOMPARE(w.SwatchColor(), ColorValue{0x401E14});
        QVERIFY(w.btnOK->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("141E40"));
    }

    void okWritesTypedTextAndTheSwatchColour() {
        FakeScreen screen;
        screen.Fill(QColor(1, 2, 3));
        // The window is made on the heap because it deletes itself after OK. The QPointer shows
        // when that has happened.
        auto* w = new frmColorCapture(CaptureTarget::Shadow, screen);
        QPointer<frmColorCapture> alive = w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mousePress(w->picCursor, Qt::LeftButton, {}, {16, 16});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {16, 60});
        // OK sends whatever text is in the HTML box, even text that is not a hex colour. The
        // colour still comes from the swatch.
        w->txtHTML->setText(QStringLiteral("tomato"));
        QSignalSpy applied(w, &frmColorCapture::Applied);
        QSignalSpy unloaded(w, &frmColorCapture::Unloaded);
        // The rollback first sets the shared DesignChanged flag to false for this test. It puts
        // the old value back when the test ends, so other tests are not affected.
        const QScopedValueRollback designChanged(DesignChanged, false);
        // A right-button press on OK is enough. The test expects Applied and Unloaded once each,
        // with no release needed.
        QTest::mousePress(w->btnOK, Qt::RightButton);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied[0][0].value<CaptureTarget>(), CaptureTarget::Shadow);
        QCOMPARE(applied[0][1].toString(), QStringLiteral("tomato"));
        // The filled pixel 1,2,3 becomes the swatch value 0x030201, with red in the lowest byte.
        QCOMPARE(applied[0][2].value<ColorValue>(), ColorValue{0x030201});
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(DesignChanged);
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 2000);
    }

    void accessKeyAppliesOnce() {
        // With no new value given, the rollback only saves DesignChanged here and restores it when
        // the test ends.
        const QScopedValueRollback designChanged(DesignChanged);
        FakeScreen screen;
        screen.Fill(QColor(4, 5, 6));
        auto* w = new frmColorCapture(CaptureTarget::Face, screen);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mousePress(w->picCursor, Qt::LeftButton, {}, {16, 16});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {16, 60});
        QSignalSpy applied(w, &frmColorCapture::Applied);
        // Alt+O is the access key from the "&OK" caption. It must apply exactly once.
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied[0][1].toString(), QStringLiteral("040506"));
    }

    void writeCaptureSetsTextAndColourOfTheTarget() {
        ScrollbarDesign design;
        const ScrollbarDesign before = design;
        // WriteCapture stores the text and the colour of the chosen target. Track writes part
        // Track, and Base writes the base fields.
        modCapture::WriteCapture(design, CaptureTarget::Track, QStringLiteral("00FF00"), 0xFF00);
        QCOMPARE(design.PartText(ScrollbarPart::Track), std::string("00FF00"));
        QCOMPARE(design.PartColor(ScrollbarPart::Track), ColorValue{0xFF00});
        modCapture::WriteCapture(design, CaptureTarget::Base, QStringLiteral("red"), 0xFF);
        QCOMPARE(design.BaseText(), std::string("red"));
        QCOMPARE(design.BaseColor(), ColorValue{0xFF});
        // Every other part keeps the colour it had before the writes.
        for (ScrollbarPart part : kAllParts)
            if (part != ScrollbarPart::Track)
                QCOMPARE(design.PartColor(part), before.PartColor(part));
    }

    void layoutAndPlacement() {
        FakeScreen screen;
        frmColorCapture part(CaptureTarget::Arrow, screen);
        frmColorCapture base(CaptureTarget::Base, screen);
        // The object name depends on the target. Arrow gives frmColorCapture1 and Base gives
        // frmBaseColorCapture, and the designer test looks Shadow up as frmColorCapture4.
        QCOMPARE(part.objectName(), QStringLiteral("frmColorCapture1"));
        QCOMPARE(base.objectName(), QStringLiteral("frmBaseColorCapture"));
        for (frmColorCapture* w : {&part, &base}) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Color Capture"));
            QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QCOMPARE(w->palette().color(QPalette::Window), QColor(154, 192, 237));
            QCOMPARE(w->txtHTML->palette().color(QPalette::Base), QColor(217, 231, 245));
            QCOMPARE(w->font().family(), QStringLiteral("Arial"));
            QCOMPARE(w->picColor->geometry(), QRect(8, 15, 33, 33));
            QCOMPARE(w->picCursor->geometry(), QRect(8, 49, 32, 32));
            QCOMPARE(w->fraColorInfo->geometry(), QRect(50, 4, 129, 103));
            QCOMPARE(w->txtHTML->geometry(), QRect(40, 44, 85, 21));
            QCOMPARE(w->txtBlue->geometry(), QRect(99, 72, 25, 17));
            QCOMPARE(w->lblColor->text(), QStringLiteral("Color:"));
            QCOMPARE(w->lblHTML->text(), QStringLiteral("HTML:"));
            QCOMPARE(w->btnOK->Caption(), QStringLiteral("&OK"));
            QCOMPARE(w->btnOK->mapTo(w, QPoint(0, 0)), QPoint(8, 83));
            QCOMPARE(w->fraBorder->geometry(), QRect(0, -5, 187, 120));
        }
        // A part window takes an outer size of 193 x 145 and the centring of the other
        // windows; the base window keeps its client size and sits at the true centre.
        const QSize s = QGuiApplication::primaryScreen()->geometry().size();
        // A part window is sized so its outer size, with kTypicalFrame added, is 193 x 145, and it
        // uses CenteredPosition. The base window keeps a client size of 187 x 120 and is placed at
        // half the leftover screen width and height, frame included.
        QCOMPARE(part.size() + modCenter::kTypicalFrame, QSize(193, 145));
        QCOMPARE(part.pos(), modCenter::CenteredPosition(s, {193, 145}));
        QCOMPARE(base.size(), QSize(187, 120));
        const QSize outer = base.size() + modCenter::kTypicalFrame;
        QCOMPARE(base.pos(),
                 QPoint((s.width() - outer.width()) / 2, (s.height() - outer.height()) / 2));
    }

    void crosshairPicture() {
        // The crosshair is drawn at 32 and at 16 pixels. At 32 the dot is 3 x 3, so c-2 is outside
        // it and c+1 inside. At 16, edge is 1, so c-1 is outside and c itself is the only dark-red
        // pixel.
        for (int size : {32, 16}) {
            const QImage image = Crosshair::Image(size);
            const int c = size / 2;
            const int edge = size == 32 ? 2 : 1; // a 3 x 3 dot at 32, one pixel at 16
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(image.pixel(c, c), qRgb(170, 0, 0));
            QCOMPARE(image.pixel(c - edge, c - edge), qRgb(255, 255, 192));
            QCOMPARE(image.pixel(c + edge - 1, c), qRgb(170, 0, 0));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);
            // The pixel at c,1, near the top edge, is black. Both corners are fully transparent.
            QCOMPARE(image.pixel(c, 1), qRgb(0, 0, 0));
        }
        const QImage big = Crosshair::Image(32);
        QCOMPARE(big.pixel(16, 15), qRgb(170, 0, 0));
        QCOMPARE(big.pixel(6, 8), qRgb(255, 255, 255));   // the ring's lit half
        QCOMPARE(big.pixel(25, 23), qRgb(221, 221, 221)); // and its shaded half
        QCOMPARE(qAlpha(big.pixel(11, 13)), 0);           // inside the ring
        // The cursor's hotspot, 16,16, is the same one the drag test checks on the override
        // cursor.
        QCOMPARE(Crosshair::Cursor().hotSpot(), QPoint(16, 16));
    }

    void designerOpensAndClosesCaptureWindows() {
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const ScrollbarDesign before = main.Design();
        // A piece of the mock-up is saved here, so the base-mode step can show that the mock-up
        // stays the same.
        const QColor trackPiece = main.Frame1->PieceColor(20);
        const QScopedValueRollback designChanged(DesignChanged, false);

        // The close box: nothing written, the designer back.
        QTest::mousePress(main.btnCaptureColor[4], Qt::MiddleButton);
        QVERIFY(!main.isVisible());
        frmColorCapture* w = OpenCaptureWindow(QStringLiteral("frmColorCapture4"));
        QVERIFY(w);
        QCOMPARE(w->Target(), CaptureTarget::Shadow);
        // OK is shown by hand to match the state after a drag. This proves that closing the window
        // writes nothing, even with OK offered and text typed.
        w->btnOK->show(); // as after a drag
        w->txtHTML->setText(QStringLiteral("FF0000"));
        // The release on the designer's button comes while the capture window is already open, and
        // it must not apply or close anything.
        QTest::mouseRelease(main.btnCaptureColor[4], Qt::MiddleButton);
        w->close();
        QVERIFY(main.isVisible());
        QCOMPARE(main.Design(), before);
        QVERIFY(!DesignChanged);
        // The closed window can take a moment to go away, so the test polls until no visible
        // frmColorCapture4 is left.
        QTRY_VERIFY_WITH_TIMEOUT(!OpenCaptureWindow(QStringLiteral("frmColorCapture4")), 2000);

        // Open again: a fresh window with empty fields and no OK.
        QTest::mousePress(main.btnCaptureColor[4], Qt::LeftButton);
        w = OpenCaptureWindow(QStringLiteral("frmColorCapture4"));
        QVERIFY(w);
        QCOMPARE(w->txtHTML->text(), QString());
        QVERIFY(!w->btnOK->isVisible());
        w->close();

        // Base mode: OK writes the base text and colour and leaves the mock-up alone.
        main.chkBaseColor->click();
        QTest::mousePress(main.btnCaptureBaseColor, Qt::LeftButton);
        QVERIFY(!main.isVisible());
        w = OpenCaptureWindow(QStringLiteral("frmBaseColorCapture"));
        QVERIFY(w);
        w->txtHTML->setText(QStringLiteral("00FF00"));
        const ColorValue swatch = w->SwatchColor();
        // OK is pressed directly with no drag. The swatch is read just before, not assumed, and
        // the write must match it.
        w->btnOK_MouseDown();
        QVERIFY(main.isVisible());
        QVERIFY(DesignChanged);
        QCOMPARE(main.Design().BaseText(), std::string("00FF00"));
        QCOMPARE(main.Design().BaseColor(), swatch);
        QCOMPARE(main.txtHTMLBase->text(), QStringLiteral("00FF00"));
        QCOMPARE(main.picColor->palette().color(QPalette::Window), WindowLook::ToQColor(swatch));
        // Writing the base colour must leave the mock-up piece and every part colour as they were.
        QCOMPARE(main.Frame1->PieceColor(20), trackPiece);
        for (ScrollbarPart part : kAllParts)
            QCOMPARE(main.Design().PartColor(part), before.PartColor(part));
    }
};

// QTEST_MAIN builds the QApplication that these widget tests need, then runs each private slot.
QTEST_MAIN(TestCapture)
#include "test_capture.moc"
