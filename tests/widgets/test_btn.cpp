// The gradient push button: its looks, read back from grabbed pixels, and its state machine,
// driven with real mouse and key events.
#include "CaptionInk.h"
#include "Shots.h"
#include "btn.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

namespace {

// Tests the btn push button from outside. Each test builds a fresh host window holding one 73×25
// button, drives it with synthetic mouse, key, focus and leave events, and then checks its state,
// the signals it raised and pixels of grabbed images. The constants give the size and the colours
// expected at sampled pixels. Record logs every signal into a list that lives as long as the
// button, PaintCounter shows whether events caused repaints, and RecordingBag captures the order
// of property reads and writes. The pointer probe installed in init lets each test decide where
// the pointer is, so leave handling and the hover timer run without a real cursor.
constexpr int W = 73;
constexpr int H = 25;
// Expected along the bottom row and down the right-hand column in the border test.
constexpr QRgb kGrey = qRgb(0xC0, 0xC0, 0xC0);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// Equals the default GradientStartColor, so the resting look has it at the bottom of the face.
constexpr QRgb kWhite = qRgb(255, 255, 255);
// Equals the default GradientEndColor, which the resting look shows at the top of the face and
// every other state shows at the bottom.
constexpr QRgb kBlue = qRgb(70, 135, 208);

// Sends a move with the given buttons held, the way the widget sees moves during a grab.
void Move(btn& b, QPointF pos, Qt::MouseButtons held = Qt::NoButton) {
    // The event's own button is NoButton because a move changes no button, while the held mask
    // rides in the buttons argument; the button reports that mask in MouseMove, for example left
    // plus right gives MouseMove(3,0).
    QMouseEvent me(QEvent::MouseMove, pos, b.mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&b, &me);
}

void Leave(btn& b) {
    // A bare Leave, sent straight to the widget, lets the test choose whether the probe still says
    // the pointer is over the button when the leave arrives.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
}

// Counts the paint events the widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets every event, paints included, still reach the button, so counting does
    // not change what is drawn.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Writes down every signal of the button, in order.
QStringList* Record(btn& b) {
    // The list is freed by the destroyed connection below, so it lives exactly as long as the
    // button; the test's log pointer becomes dangling once cleanup deletes the host.
    auto* log = new QStringList;
    const auto mouse = [log](const char* name) {
        // Coordinates are dropped; only button and shift codes are logged, and the data rows
        // expect 1, 2 and 4 for left, right and middle, and 1, 2 and 4 for shift, control and alt,
        // summed.
        return [log, name](int button, int shift, float, float) {
            log->append(
                QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(button).arg(shift));
        };
    };
    QObject::connect(&b, &btn::MouseDown, &b, mouse("MouseDown"));
    QObject::connect(&b, &btn::MouseUp, &b, mouse("MouseUp"));
    QObject::connect(&b, &btn::MouseMove, &b, mouse("MouseMove"));
    QObject::connect(&b, &btn::Click, &b, [log] { log->append("Click"); });
    QObject::connect(&b, &btn::DblClick, &b, [log] { log->append("DblClick"); });
    QObject::connect(&b, &btn::MouseEnter, &b, [log] { log->append("MouseEnter"); });
    QObject::connect(&b, &btn::MouseExit, &b, [log] { log->append("MouseExit"); });
    QObject::connect(&b, &btn::PropertyChanged, &b,
                     [log](const QString& key) { log->append("Changed " + key); });
    // This connection has no context object, so the deleting lambda runs on the button's
    // destruction whatever thread or receiver state.
    QObject::connect(&b, &QObject::destroyed, [log] { delete log; });
    return log;
}

// A store that writes down the order of its reads and writes.
class RecordingBag : public PropertyBag {
public:
    QStringList reads;
    QStringList writes;
    QVariantMap values;
    QVariant ReadProperty(const QString& key, const QVariant& def) override {
        reads << key;
        // Keys missing from values fall back to the caller's default, so an empty bag makes the
        // button read every property back to its default.
        return values.value(key, def);
    }
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& def) override {
        writes << key;
        // Every write is expected to carry its default, which holds only while the button has just
        // been read from an empty bag.
        QCOMPARE_EQ(value, def);
    }
};

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test starts with a fresh
// host, button, log and probe.
class TestBtn : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    // Owned by host as its child; neither b nor log is freed by the test object itself.
    btn* b = nullptr;
    QStringList* log = nullptr;
    // What the button's pointer probe returns; null means over nothing.
    QWidget* underCursor = nullptr;

    // Puts the widget under the pointer as far as the hover timer can tell.
    void PointerOver(QWidget* w) { underCursor = w; }

private slots:
    void init() {
        // The previous host, and with it the previous button and log, is gone after cleanup, so
        // nothing carries over between tests.
        host = std::make_unique<QWidget>();
        // A fixed font gives every grab the same caption layout, which the pixel checks and InkOf
        // measurements rely on.
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(8.25);
        host->setFont(font);
        host->resize(200, 100);
        b = new btn(QStringLiteral("&OK"), host.get());
        b->setGeometry(10, 10, W, H);
        // Installed before show, so every hover decision the button makes asks this lambda instead
        // of the real cursor.
        b->SetPointerProbe([this] { return underCursor; });
        // Reset here because a pointer left by an earlier test would name a widget that cleanup
        // already deleted.
        underCursor = nullptr;
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Recording starts only after construction and exposure, so the "&OK" caption set by the
        // constructor leaves no "Changed Caption" in the log.
        log = Record(*b);
    }
    void cleanup() { host.reset(); }

    void gradientRunsByState_data() {
        // Action codes: 0 leaves the button alone, 1 presses the left button, 2 moves over it
        // without PointerOver, 3 disables it.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("state");
        QTest::addColumn<QRgb>("top");
        QTest::addColumn<QRgb>("bottom");
        // The resting face runs blue to white top to bottom; every other state reverses the
        // gradient.
        QTest::newRow("normal") << 0 << int(ButtonState::Normal) << kBlue << kWhite;
        QTest::newRow("pressed") << 1 << int(ButtonState::Pressed) << kWhite << kBlue;
        QTest::newRow("hover") << 2 << int(ButtonState::Hover) << kWhite << kBlue;
        QTest::newRow("disabled") << 3 << int(ButtonState::Disabled) << kWhite << kBlue;
    }
    void gradientRunsByState() {
        QFETCH(int, action);
        QFETCH(int, state);
        QFETCH(QRgb, top);
        QFETCH(QRgb, bottom);
        if (action == 1)
            QTest::mousePress(b, Qt::LeftButton, {}, {20, 10});
        else if (action == 2)
            Move(*b, {20, 10});
        else if (action == 3)
            b->SetEnabled(false);
        QCOMPARE(int(b->State()), state);
        const QImage img = Shot(*b);
        // Row 2 is the first face row under the two black border rows, and row H-4, 21, the last
        // face row above them.
        QCOMPARE(Hex(img.pixel(5, 2)), Hex(top));
        QCOMPARE(Hex(img.pixel(5, H - 4)), Hex(bottom));
        // Releasing the press here keeps the grab from outliving the test.
        if (action == 1)
            QTest::mouseRelease(b, Qt::LeftButton, {}, {20, 10});
    }

    void borderLinesStripsAndJoint() {
        const QImage img = Shot(*b);
        // 2*25/3 truncates to 16, so the side checks below read rows 11, 12, 13 to 15 and 16.
        const int k = (2 * H) / 3; // 16
        // Columns 3, 10, W-5 and W-1 lie outside the side strips; W-1, 72, is also the grey right
        // edge from row 2 down.
        for (int x : {3, 10, W - 5, W - 1}) {
            for (int y : {0, 1, H - 3, H - 2})
                QCOMPARE(Hex(img.pixel(x, y)), Hex(kBlack));
            QCOMPARE(Hex(img.pixel(x, H - 1)), Hex(kGrey));
        }
        // Rows 2 to 21 of the last column are grey, while its top two and rows 22 and 23 stay
        // black like the other columns.
        for (int y = 2; y < H - 3; ++y)
            QCOMPARE(Hex(img.pixel(W - 1, y)), Hex(kGrey));
        // Both sides alike: black at the top, whitening towards two thirds down, the lower
        // strip starting white four rows above that, a black joint, and back to black.
        for (int x : {0, 2, W - 4, W - 2}) {
            QCOMPARE(Hex(img.pixel(x, 2)), Hex(qRgb(34, 34, 34)));
            QCOMPARE(Hex(img.pixel(x, k - 5)), Hex(qRgb(187, 187, 187)));
            QCOMPARE(Hex(img.pixel(x, k - 4)), Hex(kWhite));
            for (int y = k - 3; y < k; ++y)
                QCOMPARE(Hex(img.pixel(x, y)), Hex(kBlack));
            QCOMPARE(Hex(img.pixel(x, k)), Hex(qRgb(153, 153, 153)));
            QCOMPARE(Hex(img.pixel(x, H - 3)), Hex(kBlack));
        }
        // Column 3 and column W-5 are the first and last face columns, already inside the gradient
        // at row 2.
        QCOMPARE(Hex(img.pixel(3, 2)), Hex(kBlue));
        QCOMPARE(Hex(img.pixel(W - 5, 2)), Hex(kBlue));
    }

    void roundedClipCutsOnlyTheCorners() {
        const QRegion mask = b->mask();
        // Each corner pixel is cut, while its horizontal and vertical neighbours stay, so the
        // rounding removes a single pixel per corner.
        for (QPoint p : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
            QVERIFY(!mask.contains(p));
        for (QPoint p : {QPoint(1, 0), QPoint(0, 1), QPoint(W - 2, H - 1), QPoint(W - 1, H - 2)})
            QVERIFY(mask.contains(p));
        // The mask is rebuilt on resize: at 40×30 the new bottom-right corner (39,29) is cut and
        // its neighbour (38,29) kept.
        b->resize(40, 30);
        QVERIFY(b->mask().contains(QPoint(38, 29)));
        QVERIFY(!b->mask().contains(QPoint(39, 29)));
    }

    // "&" is no character of the caption: it underlines the letter after it, and "&&" shows
    // one "&".
    void theAccessKeyMarkerUnderlinesTheNextLetter() {
        const auto face = [this](const QString& caption) {
            b->SetCaption(caption);
            return Shot(*b);
        };
        // Each grab differs from plain only by what the marker adds, since the letters themselves
        // stay the same.
        const QImage plain = face("OK"), marked = face("&OK"), second = face("O&K");
        for (const char* caption : {"&OK", "O&K"}) {
            b->SetCaption(caption);
            // CheckMarker judges the caption currently set, which is why the loop sets it again
            // before each check.
            const MarkerCheck check = CheckMarker(*b);
            QVERIFY2(check.ShownAsUnderline(), qPrintable(QDebug::toString(check)));
        }
        const CaptionInk ink = InkOf(plain);
        // What "&" adds lies below the letters, under the one it marks.
        const int middle = (ink.left + ink.right) / 2;
        const auto added = [&plain](const QImage& img) {
            // The bounding box of every pixel that differs from the plain grab.
            QRect where;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) != plain.pixel(x, y))
                        where |= QRect(x, y, 1, 1);
            return where;
        };
        const QRect underO = added(marked), underK = added(second);
        QVERIFY(!underO.isEmpty() && !underK.isEmpty());
        // The added pixels must start no higher than two rows above the bottom of the letters'
        // ink.
        QVERIFY(underO.top() > ink.bottom - 3 && underK.top() > ink.bottom - 3);
        QVERIFY(underO.right() <= middle + 1);
        QVERIFY(underK.left() >= middle - 1);
    }

    // On a flat face only the caption tells the looks apart.
    void captionShiftsInHoverOnlyAndIsNeverGreyed() {
        // A white-to-white gradient with no focus rectangle leaves the caption as the only thing
        // that differs between states.
        b->SetGradientStartColor(Qt::white);
        b->SetGradientEndColor(Qt::white);
        b->SetFocusRectangle(false);
        // A right press also gives the pressed look, so the left button's click is kept out of the
        // log.
        QTest::mousePress(b, Qt::RightButton, {}, {20, 10});
        const QImage pressed = Shot(*b);
        QTest::mouseRelease(b, Qt::RightButton, {}, {20, 10});
        Move(*b, {20, 10});
        QCOMPARE(b->State(), ButtonState::Hover);
        const QImage hover = Shot(*b);
        b->SetEnabled(false);
        const QImage disabled = Shot(*b);
        // A disabled grab equal to the pressed one shows the caption is drawn neither greyed nor
        // moved when disabled.
        QCOMPARE(disabled, pressed);
        // The face inside the border: x 4 to 67, y 3 to 20.
        const QRect inner(4, 3, W - 9, H - 7);
        const auto ink = [&inner](const QImage& img) {
            QRect box;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x)
                    if (qGray(img.pixel(x, y)) < 128)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        QVERIFY(!ink(pressed).isEmpty());
        // Hover draws the caption one pixel right and one down of where pressed and disabled draw
        // it.
        QCOMPARE(ink(hover), ink(pressed).translated(1, 1));
    }

    void focusRectangleInvertsEveryOtherPixel() {
        // An empty caption leaves the rectangle as the only thing that the focus events change.
        b->SetCaption(QString());
        b->clearFocus();
        const QImage plain = Shot(*b);
        QFocusEvent in(QEvent::FocusIn);
        // The focus event is sent directly, so the window need not be active for the button to
        // believe it has the focus.
        QApplication::sendEvent(b, &in);
        const QImage focused = Shot(*b);
        const QRect r(4, 3, W - 9, H - 7);
        int inverted = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // The one-pixel ring of r; at 64×18 it has 160 pixels, of which the even-parity
                // ones are dots, about 80.
                const bool onEdge = r.contains(x, y) && !r.adjusted(1, 1, -1, -1).contains(x, y);
                const bool dot = onEdge && (x + y) % 2 == 0;
                // Masking to the low 24 bits inverts the RGB while dropping the alpha byte that ~
                // would also flip.
                const QRgb want = dot ? (~plain.pixel(x, y) & 0xFFFFFF) : plain.pixel(x, y);
                QCOMPARE(Hex(focused.pixel(x, y)), Hex(want));
                inverted += dot;
            }
        }
        // Guards against a rectangle that merely matches by being nearly empty; the ring gives
        // about 80 dots.
        QVERIFY(inverted > 50);
        b->SetFocusRectangle(false);
        QCOMPARE(Shot(*b), plain);
        QFocusEvent out(QEvent::FocusOut);
        // Turned back on before the focus-out, so the last grab shows that losing the focus alone
        // removes the rectangle.
        b->SetFocusRectangle(true);
        QApplication::sendEvent(b, &out);
        QCOMPARE(Shot(*b), plain);
    }

    void anyButtonPressGivesPressed_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QStringList>("signals_");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers()
                              << QStringList{"MouseDown(1,0)", "MouseUp(1,0)", "Click"};
        QTest::newRow("right shift+ctrl")
            << Qt::RightButton << (Qt::ShiftModifier | Qt::ControlModifier)
            << QStringList{"MouseDown(2,3)", "MouseUp(2,3)"};
        QTest::newRow("middle alt") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                    << QStringList{"MouseDown(4,4)", "MouseUp(4,4)"};
    }
    void anyButtonPressGivesPressed() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QStringList, signals_);
        QTest::mousePress(b, button, mods, {20, 10});
        QCOMPARE(b->State(), ButtonState::Pressed);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kWhite));
        QTest::mouseRelease(b, button, mods, {20, 10});
        QCOMPARE(b->State(), ButtonState::Normal);
        QCOMPARE(*log, signals_);
    }

    void leftReleasedOutsideIsNoClick() {
        QTest::mousePress(b, Qt::LeftButton, {}, {20, 10});
        // Released five pixels past the right edge: the press and MouseUp still happen, but the
        // click does not.
        QTest::mouseRelease(b, Qt::LeftButton, {}, {W + 5, 10});
        QVERIFY(!log->contains("Click"));
    }

    // The release paints the resting look; later moves over the button change the state but
    // paint nothing, so the button keeps looking at rest.
    void afterAClickTheLookIsNormal() {
        Move(*b, {20, 10});
        // The pointer is over the button both for the button's own move handling and for its
        // probe.
        PointerOver(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, {20, 10});
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kBlue));
        // Flushes paints queued by the click so the counter below sees only what the later moves
        // cause.
        QCoreApplication::processEvents();
        PaintCounter counter;
        b->installEventFilter(&counter);
        Move(*b, {22, 11});
        Move(*b, {24, 12});
        QTest::qWait(20);
        // The moves set Hover without repainting, and without a second MouseEnter, since the first
        // move already entered.
        QCOMPARE(b->State(), ButtonState::Hover);
        QCOMPARE(counter.paints, 0);
        QCOMPARE(log->count("MouseEnter"), 1);
    }

    void movesWithOtherButtonsOnlySetHover() {
        QTest::mousePress(b, Qt::RightButton, {}, {20, 10});
        QCoreApplication::processEvents();
        PaintCounter counter;
        b->installEventFilter(&counter);
        // With a button held, moves set Hover but raise no MouseEnter, repaint nothing and start
        // no timer.
        Move(*b, {25, 10}, Qt::RightButton);
        Move(*b, {25, 12}, Qt::LeftButton | Qt::RightButton);
        QCoreApplication::processEvents();
        QCOMPARE(b->State(), ButtonState::Hover);
        QCOMPARE(counter.paints, 0);
        QVERIFY(!log->contains("MouseEnter"));
        QVERIFY(!b->HoverTimerRunning());
        QCOMPARE(log->last(), QStringLiteral("MouseMove(3,0)"));
    }

    // A pointer resting on the button wakes nothing; its leave event ends the hover.
    void restingCostsNoTimerAndTheLeaveEndsTheHover() {
        PointerOver(b);
        Move(*b, {20, 10});
        // MouseMove is raised before MouseEnter on the entering move.
        QCOMPARE(*log, (QStringList{"MouseMove(0,0)", "MouseEnter"}));
        QVERIFY(!b->HoverTimerRunning());
        // With the pointer still over the button and no leave, waiting produces no further signal.
        QTest::qWait(20);
        QCOMPARE(b->State(), ButtonState::Hover);
        QCOMPARE(log->size(), 2);
        PointerOver(host.get());
        // The probe already says host, so this leave ends the hover at once.
        Leave(*b);
        QCOMPARE(log->last(), QStringLiteral("MouseExit"));
        QCOMPARE(b->State(), ButtonState::Normal);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kBlue));
        QVERIFY(!b->HoverTimerRunning());
        Leave(*b); // a second leave has nothing to end
        QCOMPARE(log->count("MouseExit"), 1);
    }

    // A leave while the pointer is still over the button (a window opened over it) ends
    // nothing; the button checks until the pointer really goes.
    void aLeaveThePointerContradictsIsFollowedUp() {
        PointerOver(b);
        Move(*b, {20, 10});
        // The probe still says b, so the leave is not believed: no exit, and the timer starts to
        // check again.
        Leave(*b);
        QVERIFY(!log->contains("MouseExit"));
        QVERIFY(b->HoverTimerRunning());
        // Three check intervals pass with the pointer still over the button, so the hover survives
        // every tick.
        QTest::qWait(3 * btn::kHoverCheckInterval);
        QCOMPARE(b->State(), ButtonState::Hover);
        PointerOver(host.get());
        // Once the probe reports another widget, a later tick raises MouseExit and stops the
        // timer.
        QTRY_COMPARE(log->count("MouseExit"), 1);
        QVERIFY(!b->HoverTimerRunning());
    }

    void moveOnTheEdgeCountsAsInside() {
        // (W,H) is one past the last pixel (72,24), yet it still enters and gives Hover.
        Move(*b, {W, H});
        QCOMPARE(log->count("MouseEnter"), 1);
        QCOMPARE(b->State(), ButtonState::Hover);
    }

    void dragOutAndBackWithTheLeftButton() {
        PointerOver(b);
        Move(*b, {20, 10});
        QTest::mousePress(b, Qt::LeftButton, {}, {20, 10});
        // The entering move's signals are dropped so the counts below refer only to the drag.
        log->clear();
        PaintCounter counter;
        QCoreApplication::processEvents();
        b->installEventFilter(&counter);
        // Dragging out with the left button held rests the state at Normal without a paint.
        Move(*b, {W + 20, 10}, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(b->State(), ButtonState::Normal);
        QCOMPARE(counter.paints, 0);
        PointerOver(host.get());
        // No leave is sent; the hover timer notices the probe's change and raises the exit.
        QTRY_COMPARE(log->count("MouseExit"), 1);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kBlue));
        PointerOver(b);
        // Returning with the left button still held enters again and restores Pressed with its
        // look.
        Move(*b, {20, 10}, Qt::LeftButton);
        QCOMPARE(log->count("MouseEnter"), 1);
        QCOMPARE(b->State(), ButtonState::Pressed);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kWhite));
        QTest::mouseRelease(b, Qt::LeftButton, {}, {20, 10});
        // Only the last two entries are compared, since the drag's moves are also in the log.
        QCOMPARE(log->mid(log->size() - 2), (QStringList{"MouseUp(1,0)", "Click"}));
    }

    void doubleClickRaisesDblClickInPlaceOfASecondPress() {
        QTest::mouseClick(b, Qt::LeftButton, {}, {20, 10});
        // The double-click's second press shows up as DblClick, with no second MouseDown.
        QTest::mouseDClick(b, Qt::LeftButton, {}, {20, 10});
        // This explicit release gives MouseUp but no second Click.
        QTest::mouseRelease(b, Qt::LeftButton, {}, {20, 10});
        QCOMPARE(*log, (QStringList{"MouseDown(1,0)", "MouseUp(1,0)", "Click", "DblClick",
                                    "MouseUp(1,0)"}));
    }

    void settingEnabledChoosesTheState_data() {
        // Held codes: 0 none, 1 left, 2 right.
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("over");
        QTest::addColumn<ButtonState>("state");
        QTest::newRow("pointer elsewhere, right held") << 2 << false << ButtonState::Normal;
        QTest::newRow("over, no button") << 0 << true << ButtonState::Hover;
        QTest::newRow("over, left held") << 1 << true << ButtonState::Pressed;
        QTest::newRow("over, right held") << 2 << true << ButtonState::Hover;
    }
    void settingEnabledChoosesTheState() {
        QFETCH(int, held);
        QFETCH(bool, over);
        QFETCH(ButtonState, state);
        // The probe says over in every row; only the over column decides whether the button itself
        // saw the pointer arrive.
        PointerOver(b);
        const Qt::MouseButton button = held == 1 ? Qt::LeftButton : Qt::RightButton;
        if (over)
            Move(*b, {20, 10});
        if (held)
            QTest::mousePress(b, button, {}, {20, 10});
        // Each way below rests the state while the over flag stays until a tick.
        if (held == 1)
            Move(*b, {W + 20, 10}, Qt::LeftButton);
        if (held == 0)
            QTest::mouseClick(b, Qt::RightButton, {}, {20, 10});
        // Each row is prepared so that the state differs from the expected one, so the check below
        // proves SetEnabled chose it.
        QVERIFY(b->State() != state);
        log->clear();
        // The button is already enabled, yet SetEnabled still announces the change and re-chooses
        // its state: Pressed only for over with left held, Hover for over otherwise, else Normal.
        b->SetEnabled(true);
        QCOMPARE(b->State(), state);
        QCOMPARE(*log, QStringList{"Changed Enabled"});
        if (held)
            QTest::mouseRelease(b, button, {}, {20, 10});
    }

    void disablingStopsTheTimerAndForgetsThePointer() {
        PointerOver(b);
        Move(*b, {20, 10});
        // The leave with the pointer still over starts the hover timer, which disabling must stop.
        Leave(*b);
        QVERIFY(b->HoverTimerRunning());
        b->SetEnabled(false);
        QVERIFY(!b->Enabled());
        // Enabled also sets the QWidget's enabled flag, not only the button's own property.
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->State(), ButtonState::Disabled);
        QVERIFY(!b->HoverTimerRunning());
        b->SetEnabled(true);
        // Re-enabling gives Normal although the probe still says b, so disabling also dropped the
        // pointer's over flag.
        QCOMPARE(b->State(), ButtonState::Normal);
    }

    void accessKeyFollowsTheFirstAmpersand_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("first") << QStringList{"&Save"} << QKeySequence(Qt::ALT | Qt::Key_S);
        // Only the first marker counts: "Sa&ve &As" gives Alt+V.
        QTest::newRow("first of two")
            << QStringList{"Sa&ve &As"} << QKeySequence(Qt::ALT | Qt::Key_V);
        // A caption without a marker leaves the earlier key in place.
        QTest::newRow("none keeps the previous")
            << QStringList{"&Save", "Plain"} << QKeySequence(Qt::ALT | Qt::Key_S);
        // A marker with nothing after it clears the key.
        QTest::newRow("ending in &") << QStringList{"&Save", "End&"} << QKeySequence();
    }
    void accessKeyFollowsTheFirstAmpersand() {
        QFETCH(QStringList, captions);
        QFETCH(QKeySequence, key);
        for (const QString& c : captions)
            b->SetCaption(c);
        QCOMPARE(b->AccessKey(), key);
        // Every SetCaption announces Caption, even when the key stays the same.
        QCOMPARE(log->count("Changed Caption"), captions.size());
    }

    void accessKeyPressesAndClicks() {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // Alt+O matches the "&OK" caption set in init; sent to the host, it must reach the button
        // as its shortcut.
        QTest::keyClick(host.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(*log, QStringList{"Click"});
        // The key raises Click alone, no mouse signals, and leaves the button showing Pressed.
        QCOMPARE(b->State(), ButtonState::Pressed);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kWhite));
        b->SetEnabled(false);
        QTest::keyClick(host.get(), Qt::Key_O, Qt::AltModifier);
        // A disabled button ignores its key.
        QCOMPARE(log->count("Click"), 1);
    }

    void accessKeyCanRunMouseDownInsteadOfClick() {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        b->SetAccessKeyRunsMouseDown(true);
        QPointF at(-1, -1);
        connect(b, &btn::MouseDown, b, [&at](int, int, float x, float y) { at = QPointF(x, y); });
        QTest::keyClick(host.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(*log, QStringList{"MouseDown(1,0)"});
        // The key-driven MouseDown reports the left button at (0,0), with no Click.
        QCOMPARE(at, QPointF(0, 0));
        QCOMPARE(b->State(), ButtonState::Pressed);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kWhite));
        b->SetEnabled(false);
        QTest::keyClick(host.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(log->count("MouseDown(1,0)"), 1);
    }

    // The keys press the button as the left mouse button does: down runs MouseDown with the
    // pressed look, up gives MouseUp and Click; a held key repeats nothing.
    void spaceAndReturnPressLikeTheLeftButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("Enter") << Qt::Key_Enter << Qt::KeyboardModifiers();
        // The keypad's Enter comes with the keypad modifier.
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void spaceAndReturnPressLikeTheLeftButton() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        b->setFocus();
        QVERIFY(b->hasFocus());
        QTest::keyPress(b, key, modifiers);
        QCOMPARE(*log, QStringList{"MouseDown(1,0)"});
        QCOMPARE(b->State(), ButtonState::Pressed);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kWhite));
        // A repeat flag of true stands for a held key; it must add nothing to the log.
        QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(b, &repeat);
        QCOMPARE(log->size(), 1);
        QTest::keyRelease(b, key, modifiers);
        QCOMPARE(*log, (QStringList{"MouseDown(1,0)", "MouseUp(1,0)", "Click"}));
        QCOMPARE(b->State(), ButtonState::Normal);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(kBlue));
    }

    void otherKeysDoNothing() {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        b->setFocus();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A})
            QTest::keyClick(b, key);
        // Control with Space is not accepted, so only unmodified Space counts, unlike the keypad
        // row above.
        QTest::keyClick(b, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY2(log->isEmpty(), qPrintable(log->join(' ')));
        b->SetEnabled(false);
        QTest::keyClick(b, Qt::Key_Space);
        // The log may hold "Changed Enabled", so only mouse signals are checked.
        QVERIFY2(log->filter("Mouse").isEmpty(), qPrintable(log->join(' ')));
    }

    // The press opened a window that took the focus: that window gets the release, so the
    // button lets go when it loses the focus, and makes no Click.
    void aKeyPressThatLosesTheFocusLetsGo() {
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* other = new QWidget(host.get());
        other->setFocusPolicy(Qt::StrongFocus);
        other->show();
        b->setFocus();
        // Moving the focus from inside MouseDown mimics a window opened by the press.
        const auto takeFocus = connect(b, &btn::MouseDown, other, [other] { other->setFocus(); });
        QTest::keyPress(b, Qt::Key_Space);
        // Losing the focus during the press puts the button back to Normal.
        QCOMPARE(b->State(), ButtonState::Normal);
        b->setFocus();
        // Even with the focus returned, this release finds no press to finish: no MouseUp and no
        // Click.
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(*log, QStringList{"MouseDown(1,0)"});
        // Let go for good: the next key presses it again, with no click of the mouse between.
        disconnect(takeFocus);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            log->clear();
            QTest::keyClick(b, key);
            QCOMPARE(*log, (QStringList{"MouseDown(1,0)", "MouseUp(1,0)", "Click"}));
        }
    }

    void screenReadersSeeANamedPushButtonThatPresses() {
        // "&&" becomes one "&" in the accessible name, and the first "&" sets Alt+C.
        b->SetCaption(QStringLiteral("&Close && Save"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(b);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Close & Save"));
        QCOMPARE(face->text(QAccessible::Accelerator),
                 QKeySequence(Qt::ALT | Qt::Key_C).toString(QKeySequence::NativeText));
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The press action is queued, so nothing is raised until the event loop runs.
        QVERIFY(log->filter("Mouse").isEmpty()); // queued: the tool that asked does not wait
        QTRY_COMPARE(log->filter(QRegularExpression("Mouse|Click")),
                     (QStringList{"MouseDown(1,0)", "MouseUp(1,0)", "Click"}));
        b->setAccessibleName(QStringLiteral("Given"));
        // An explicitly set accessible name replaces the one taken from the caption.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Given"));
        b->SetEnabled(false);
        QVERIFY(face->state().disabled);
        // Disabled, the button reports so and stops offering the press action.
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void createdWithDefaults() {
        // Lives on the stack, so it is destroyed before cleanup deletes the host.
        btn fresh(host.get());
        QCOMPARE(fresh.Caption(), QStringLiteral("btn"));
        QVERIFY(fresh.Enabled());
        QVERIFY(fresh.FocusRectangle());
        // With no font set, the button reports its host's font.
        QCOMPARE(fresh.Font(), host->font());
        QCOMPARE(fresh.BorderStartColor(), QColor(0, 0, 0));
        QCOMPARE(fresh.BorderEndColor(), QColor(255, 255, 255));
        QCOMPARE(fresh.GradientStartColor(), QColor(255, 255, 255));
        QCOMPARE(fresh.GradientEndColor(), QColor(70, 135, 208));
        QCOMPARE(fresh.State(), ButtonState::Normal);
        // A button at its defaults has nothing to save in map form.
        QVERIFY(fresh.WriteProperties().isEmpty());
    }

    void settersAnnounceTheirKey() {
        b->SetFocusRectangle(false);
        b->SetFont(QFont(QStringLiteral("Arial"), 10));
        b->SetBorderStartColor(Qt::red);
        b->SetBorderEndColor(Qt::green);
        b->SetGradientStartColor(Qt::blue);
        b->SetGradientEndColor(Qt::yellow);
        // Each setter announces its own key, in the order of the calls.
        QCOMPARE(*log, (QStringList{"Changed FocusRectangle", "Changed Font",
                                    "Changed BorderStartColor", "Changed BorderEndColor",
                                    "Changed GradientStartColor", "Changed GradientEndColor"}));
        const QImage img = Shot(*b);
        // Row 0 is the top border, which takes BorderStartColor.
        QCOMPARE(Hex(img.pixel(10, 0)), Hex(qRgb(255, 0, 0)));
        // The resting look puts GradientEndColor at the top and GradientStartColor at the bottom.
        QCOMPARE(Hex(img.pixel(5, 2)), Hex(qRgb(255, 255, 0)));
        QCOMPARE(Hex(img.pixel(5, H - 4)), Hex(qRgb(0, 0, 255)));
    }

    void storedPropertiesKeepTheirOrder() {
        RecordingBag bag;
        // Reading from an empty bag returns every property to its default, which is why the
        // caption becomes "btn" again.
        b->ReadProperties(bag);
        QCOMPARE(bag.reads,
                 (QStringList{"BorderEndColor", "BorderStartColor", "Caption", "FocusRectangle",
                              "GradientEndColor", "GradientStartColor", "Font", "Enabled"}));
        QCOMPARE(b->Caption(), QStringLiteral("btn"));
        // Into a bag every key is written, in alphabetical order, unlike the fixed read order
        // above.
        b->WriteProperties(bag);
        QCOMPARE(bag.writes,
                 (QStringList{"BorderEndColor", "BorderStartColor", "Caption", "Enabled",
                              "FocusRectangle", "Font", "GradientEndColor", "GradientStartColor"}));
    }

    void loadingAppliesValuesAndRestsNormal() {
        QFont arial(QStringLiteral("Arial"), 12);
        // Only four keys are given; the rest keep their defaults.
        b->ReadProperties(QVariantMap{{"Caption", "&Generate Code"},
                                      {"Enabled", false},
                                      {"Font", arial},
                                      {"GradientEndColor", QColor(Qt::red)}});
        QCOMPARE(b->Caption(), QStringLiteral("&Generate Code"));
        QCOMPARE(b->AccessKey(), QKeySequence(Qt::ALT | Qt::Key_G));
        QVERIFY(!b->Enabled());
        // A loaded Enabled of false leaves the state Normal and announces nothing, unlike
        // SetEnabled.
        QCOMPARE(b->State(), ButtonState::Normal);
        QCOMPARE(b->Font(), arial);
        QCOMPARE(Hex(Shot(*b).pixel(5, 2)), Hex(qRgb(255, 0, 0)));
        QVERIFY(!log->contains("Changed Enabled"));
        const QVariantMap saved = b->WriteProperties();
        // Only values that differ from their defaults are saved; QVariantMap returns keys sorted.
        QCOMPARE(saved.keys(), (QStringList{"Caption", "Enabled", "Font", "GradientEndColor"}));
        QCOMPARE(saved.value("Enabled"), QVariant(false));
    }

    void theHostsFontIsFollowedUntilSet() {
        btn fresh(host.get());
        // Reading an empty map sets no font, so the button keeps following its host.
        fresh.ReadProperties(QVariantMap{});
        QFont bigger = host->font();
        bigger.setPointSize(20);
        host->setFont(bigger);
        QCOMPARE(fresh.Font(), bigger);
        // A font taken from the host is not saved as the button's own.
        QVERIFY(fresh.WriteProperties().isEmpty());
    }
};

// Creates the application object that the widgets, grabs and events need, then runs every private
// slot in turn.
QTEST_MAIN(TestBtn)
#include "test_btn.moc"
