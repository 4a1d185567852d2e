// The program's message box, answered by the tests the way a user would: the test finds the
// open modal window and clicks, types or closes it; a watchdog closes a window left open.
#include "CaptionInk.h"
#include "Modal.h"
#include "Shots.h"
#include "btn.h"
#include "frmMessageBox.h"
#include "modCenter.h"
#include "modMsgBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

using Answer = std::function<void(frmMessageBox&)>;

// Shows a message and answers it; returns after the window has closed.
void Show(MsgButtonSet style, MsgIcon icon, Answer answer, const QString& message = "Message") {
    // The answer must be waiting before ShowMsgBox opens the window, since that call returns only
    // after the window has closed; as a named local, the returned object lives until the end of
    // Show.
    const auto answered = WhenModal<frmMessageBox>(std::move(answer));
    modMsgBox::ShowMsgBox(message, style, icon);
}

void Click(frmMessageBox& box, int index) {
    // The point (20, 10) lies inside each 73 × 25 button laid out in eachButtonOfEachSet.
    QTest::mouseClick(box.btnButton[index], Qt::LeftButton, {}, {20, 10});
}

} // namespace

class TestMsgBox : public QObject {
    Q_OBJECT

    int opened = 0;
    // Counts Closed notices since init reset it, alongside opened.
    int closed = 0;
    // Whether a modal window was still up at the moment Closed arrived.
    bool upWhenClosed = false;
    // LastMsgResult as it stood when Closed arrived; init does not reset it, so tests that check
    // it set LastMsgResult first.
    short resultWhenClosed = -1;

private slots:
    // Before any message has been shown, the stored result is 0. The connections are made once for
    // the whole run; init clears the counters for each test.
    void initTestCase() {
        QCOMPARE(modMsgBox::LastMsgResult, short(0));
        connect(modMsgBox::Notifier(), &MsgBoxNotifier::Opened, this, [this] { ++opened; });
        connect(modMsgBox::Notifier(), &MsgBoxNotifier::Closed, this, [this] {
            ++closed;
            upWhenClosed = QApplication::activeModalWidget() != nullptr;
            resultWhenClosed = modMsgBox::LastMsgResult;
        });
    }
    void init() {
        opened = closed = 0;
        upWhenClosed = false;
    }
    // No window may outlive its message.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Only an exact caption with its ampersand maps to a result; a change of case, a missing
    // marker or an empty caption all give Other.
    void resultsByCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<MsgResult>("result");
        QTest::newRow("ok") << "&OK" << MsgResult::Ok;
        QTest::newRow("yes") << "&Yes" << MsgResult::Yes;
        QTest::newRow("no") << "&No" << MsgResult::No;
        QTest::newRow("cancel") << "&Cancel" << MsgResult::Cancel;
        QTest::newRow("retry") << "&Retry" << MsgResult::Retry;
        QTest::newRow("ignore") << "&Ignore" << MsgResult::Ignore;
        QTest::newRow("abort") << "&Abort" << MsgResult::Abort;
        QTest::newRow("case counts") << "&ok" << MsgResult::Other;
        QTest::newRow("ampersand counts") << "OK" << MsgResult::Other;
        QTest::newRow("empty") << "" << MsgResult::Other;
    }
    void resultsByCaption() {
        QFETCH(QString, caption);
        QFETCH(MsgResult, result);
        QCOMPARE(modMsgBox::ResultOfCaption(caption), result);
    }

    // Every button of every set: its caption, its place, and the code its click stores.
    void eachButtonOfEachSet_data() {
        QTest::addColumn<MsgButtonSet>("style");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("codes");
        // Codes by result, as the rows give them: Ok 0, Yes 1, No 2, Cancel 3, Retry 4, Ignore 5,
        // Abort 6.
        QTest::newRow("0 OkOnly") << MsgButtonSet::OkOnly << QStringList{"&OK"} << QList<int>{0};
        QTest::newRow("1 OkCancel")
            << MsgButtonSet::OkCancel << QStringList{"&OK", "&Cancel"} << QList<int>{0, 3};
        QTest::newRow("2 YesNo") << MsgButtonSet::YesNo << QStringList{"&Yes", "&No"}
                                 << QList<int>{1, 2};
        QTest::newRow("3 YesNoCancel")
            << MsgButtonSet::YesNoCancel << QStringList{"&Yes", "&No", "&Cancel"}
            << QList<int>{1, 2, 3};
        QTest::newRow("4 RetryCancel")
            << MsgButtonSet::RetryCancel << QStringList{"&Retry", "&Cancel"} << QList<int>{4, 3};
        QTest::newRow("5 RetryIgnoreAbort")
            << MsgButtonSet::RetryIgnoreAbort << QStringList{"&Retry", "&Ignore", "&Abort"}
            << QList<int>{4, 5, 6};
    }
    void eachButtonOfEachSet() {
        QFETCH(MsgButtonSet, style);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, codes);
        // One message is shown per button, pressing each in turn. Setting -1 first means a value
        // left over from the previous message cannot pass as this click's code.
        for (int pressed = 0; pressed < captions.size(); ++pressed) {
            modMsgBox::LastMsgResult = -1;
            QStringList shown;
            QList<QRect> places;
            Show(style, MsgIcon::NoIcon, [&](frmMessageBox& box) {
                for (btn* b : box.btnButton) {
                    if (b->isVisible()) {
                        shown << b->Caption();
                        places << b->geometry();
                    }
                }
                Click(box, pressed);
            });
            QCOMPARE(shown, captions);
            for (int i = 0; i < places.size(); ++i)
                QCOMPARE(places[i], QRect(48 + 88 * i, 176, 73, 25));
            QCOMPARE(modMsgBox::LastMsgResult, short(codes[pressed]));
        }
        // init runs once per data row, so these counts are per row: one Opened and one Closed for
        // each message shown.
        QCOMPARE(opened, captions.size());
        QCOMPARE(closed, captions.size());
    }

    void oneButtonNoPictureAndTheFrameStillDrawn() {
        QList<bool> icons;
        QImage img;
        Show(MsgButtonSet::OkOnly, MsgIcon::NoIcon, [&](frmMessageBox& box) {
            for (QLabel* i : box.imgIcon)
                icons << i->isVisible();
            img = Shot(box);
            Click(box, 0);
        });
        // With NoIcon, none of the four picture labels is shown.
        QCOMPARE(icons, (QList<bool>{false, false, false, false}));
        // Shape1 sits at (8, 32, 33, 41), spanning x 8–40 and y 32–72, so these two pixels are its
        // opposite corners, drawn black; (24, 52) inside it shows the window background, because
        // no picture covers it.
        QCOMPARE(Hex(img.pixel(8, 32)), Hex(qRgb(0, 0, 0)));
        QCOMPARE(Hex(img.pixel(40, 72)), Hex(qRgb(0, 0, 0)));
        QCOMPARE(Hex(img.pixel(24, 52)), Hex(qRgb(0x9A, 0xC0, 0xED)));
        // The single OK button stores code 0.
        QCOMPARE(modMsgBox::LastMsgResult, short(0));
    }

    void onePictureForEachIcon_data() {
        QTest::addColumn<MsgIcon>("icon");
        QTest::addColumn<int>("shown");
        QTest::newRow("red exclamation") << MsgIcon::RedExclamation << 0;
        QTest::newRow("yellow block") << MsgIcon::YellowBlock << 1;
        // YellowBlockAlt has its own label, index 2, but picturesLookAsDescribed shows it carries
        // the same image as index 1.
        QTest::newRow("yellow block alt") << MsgIcon::YellowBlockAlt << 2;
        QTest::newRow("blue info") << MsgIcon::BlueInfo << 3;
    }
    void onePictureForEachIcon() {
        QFETCH(MsgIcon, icon);
        QFETCH(int, shown);
        QList<int> visible;
        QImage picture;
        Show(MsgButtonSet::OkOnly, icon, [&](frmMessageBox& box) {
            for (int i = 0; i < 4; ++i) {
                // All four labels share one 32 × 32 place, so only the visibility of each one
                // tells them apart.
                QCOMPARE(box.imgIcon[i]->geometry(), QRect(11, 36, 32, 32));
                if (box.imgIcon[i]->isVisible())
                    visible << i;
            }
            picture = Shot(box).copy(11, 36, 32, 32);
            Click(box, 0);
        });
        QCOMPARE(visible, QList<int>{shown});
        // The picture covers the window's background somewhere, in its own colour.
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                coloured += picture.pixel(x, y) != qRgb(0x9A, 0xC0, 0xED);
        // More than 60 of the 1024 pixels must differ from the background colour, so that a blank
        // or missing picture fails.
        QVERIFY(coloured > 60);
    }

    void picturesLookAsDescribed() {
        const auto at = [](int index) {
            // The window is built without being shown; only the pixmaps that its labels already
            // hold are read.
            frmMessageBox box;
            return box.imgIcon[index]->pixmap().toImage();
        };
        const QImage red = at(0), yellow = at(1), alt = at(2), blue = at(3);
        QCOMPARE(yellow, alt);
        QVERIFY(red != yellow && yellow != blue && red != blue);
        // A test passes when more than half of the fully opaque pixels meet it; transparent pixels
        // are ignored, and an image with no opaque pixel fails.
        const auto mostly = [](const QImage& img, auto test) {
            int hits = 0, opaque = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.alpha() < 255)
                        continue;
                    ++opaque;
                    hits += test(c);
                }
            return opaque > 0 && hits * 2 > opaque;
        };
        QVERIFY(mostly(red, [](QColor c) { return c.red() > 2 * c.green() + 40; }));
        QVERIFY(mostly(yellow, [](QColor c) { return c.red() > 150 && c.blue() < 100; }));
        QVERIFY(mostly(blue, [](QColor c) { return c.blue() > c.red() + 60; }));
    }

    void theWindow() {
        QString title;
        Qt::WindowFlags flags;
        QSize client, fixedMin, fixedMax;
        QPoint pos;
        QImage img;
        QString message, heading;
        QFont messageFont, headingFont;
        QList<QRect> places;
        Show(
            MsgButtonSet::OkOnly, MsgIcon::NoIcon,
            [&](frmMessageBox& box) {
                title = box.windowTitle();
                flags = box.windowFlags();
                client = box.size();
                fixedMin = box.minimumSize();
                fixedMax = box.maximumSize();
                pos = box.pos();
                img = Shot(box);
                message = box.lblMessage->text();
                heading = box.lblInfo->text();
                messageFont = box.lblMessage->font();
                headingFont = box.lblInfo->font();
                places << box.lblInfo->geometry() << box.Shape1->geometry()
                       << box.lblMessage->geometry();
                Click(box, 0);
            },
            "Line one & two");
        QCOMPARE(title, QStringLiteral("Quillmere"));
        // A title bar with no close, system-menu, minimise or maximise button.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Minimum and maximum both equal the size, so the window cannot be resized.
        QCOMPARE(client, QSize(371, 209));
        QCOMPARE(fixedMin, client);
        QCOMPARE(fixedMax, client);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred by the 377 × 241 outer size, that is the 371 × 209 client plus a 6 × 32 frame,
        // then offset by the primary screen's corner.
        QCOMPARE(pos, screen.topLeft() + modCenter::CenteredPosition(screen.size(), {377, 241}));
        QCOMPARE(message, QStringLiteral("Line one & two"));
        QCOMPARE(heading, QString());
        QCOMPARE(messageFont.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(messageFont.pointSizeF(), 9.75);
        QCOMPARE(headingFont.pointSizeF(), 12.0);
        QVERIFY(headingFont.bold());
        // Heading, frame and message area, in the order they were collected above.
        QCOMPARE(places, (QList<QRect>{{48, 8, 313, 20}, {8, 32, 33, 41}, {48, 32, 315, 141}}));
        // The message area spans x 48–362 (48 + 315 − 1), so (48, 100) and (362, 100) fall on its
        // black edges. (360, 165) lies inside it, in its own lighter fill, and (2, 2) is the
        // window background.
        QCOMPARE(Hex(img.pixel(2, 2)), Hex(qRgb(0x9A, 0xC0, 0xED)));
        QCOMPARE(Hex(img.pixel(360, 165)), Hex(qRgb(0xD9, 0xE7, 0xF5)));
        QCOMPARE(Hex(img.pixel(48, 100)), Hex(qRgb(0, 0, 0)));
        QCOMPARE(Hex(img.pixel(362, 100)), Hex(qRgb(0, 0, 0)));
    }

    // The heading makes the window, so it belongs to the coming message and to no later one.
    void headingNeverCarriesOver() {
        // Setting the heading already opens the window, so opened is 1 before Show, and the
        // following Show reuses that window without opening another.
        modMsgBox::SetHeading("Save changes?");
        QCOMPARE(opened, 1);
        QString first, second;
        Show(MsgButtonSet::YesNo, MsgIcon::YellowBlock, [&](frmMessageBox& box) {
            first = box.lblInfo->text();
            // Index 1 of YesNo is No.
            Click(box, 1);
        });
        QCOMPARE(opened, 1);
        Show(MsgButtonSet::OkOnly, MsgIcon::RedExclamation, [&](frmMessageBox& box) {
            second = box.lblInfo->text();
            Click(box, 0);
        });
        QCOMPARE(first, QStringLiteral("Save changes?"));
        QCOMPARE(second, QString());
        QCOMPARE(opened, 2);
        QCOMPARE(closed, 2);
    }

    // The notice comes first, while the window is up and before the pressed button's code is
    // stored: a listener still reads the previous result.
    // The buttons show their captions the way the user reads them: "&Yes" as "Yes" with the
    // Y underlined.
    void captionsShowTheAccessKeyNotTheMarker() {
        QStringList wrong;
        Show(MsgButtonSet::YesNoCancel, MsgIcon::NoIcon, [&](frmMessageBox& box) {
            // Every button is checked, hidden ones included, and only failures are collected, so
            // an empty list means all passed.
            for (btn* b : box.btnButton)
                if (const MarkerCheck check = CheckMarker(*b); !check.ShownAsUnderline())
                    wrong << b->Caption();
            Click(box, 0);
        });
        QCOMPARE(wrong, QStringList());
    }

    void closedComesOnceWhileTheWindowIsUp() {
        // Presetting Retry makes resultWhenClosed prove that Closed came before Cancel, index 2 of
        // YesNoCancel, was stored.
        modMsgBox::LastMsgResult = short(MsgResult::Retry);
        Show(MsgButtonSet::YesNoCancel, MsgIcon::BlueInfo,
             [](frmMessageBox& box) { Click(box, 2); });
        QCOMPARE(opened, 1);
        QCOMPARE(closed, 1);
        QVERIFY(upWhenClosed);
        QCOMPARE(resultWhenClosed, short(MsgResult::Retry));
        QCOMPARE(modMsgBox::LastMsgResult, short(MsgResult::Cancel));
    }

    void onlyALeftClickOrTheAccessKeyChooses() {
        // 9 matches no result code, so any stored value would show.
        modMsgBox::LastMsgResult = 9;
        bool stillUp = false;
        ButtonState look = ButtonState::Normal;
        Show(MsgButtonSet::YesNo, MsgIcon::NoIcon, [&](frmMessageBox& box) {
            btn* yes = box.btnButton[0];
            // A right press gives the button its pressed look, but neither it nor the middle click
            // chooses.
            QTest::mousePress(yes, Qt::RightButton, {}, {20, 10});
            look = yes->State();
            QTest::mouseRelease(yes, Qt::RightButton, {}, {20, 10});
            QTest::mouseClick(yes, Qt::MiddleButton, {}, {20, 10});
            QTest::mousePress(yes, Qt::LeftButton, {}, {20, 10});
            // The left press is released at x 100, outside the 73 px button, so no choice is made.
            QTest::mouseRelease(yes, Qt::LeftButton, {}, {100, 10});
            // Lets any queued close happen before visibility is read.
            QCoreApplication::processEvents();
            stillUp = box.isVisible();
            QVERIFY(stillUp);
            // The key must reach the active window for Alt+N to select No.
            QVERIFY(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier);
        });
        QCOMPARE(look, ButtonState::Pressed);
        QVERIFY(stillUp);
        QCOMPARE(modMsgBox::LastMsgResult, short(MsgResult::No));
        QCOMPARE(closed, 1);
    }

    // Escape does nothing; Tab visits the visible buttons; Space or Return presses the one
    // that has the focus, as a click does.
    void escapeDoesNothingTabVisitsAndTheKeysPressTheFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Space") << Qt::Key_Space;
    }
    void escapeDoesNothingTabVisitsAndTheKeysPressTheFocusedButton() {
        QFETCH(Qt::Key, key);
        bool stillUp = false;
        QList<int> focus;
        Show(MsgButtonSet::RetryCancel, MsgIcon::NoIcon, [&](frmMessageBox& box) {
            QVERIFY(QTest::qWaitForWindowActive(&box));
            const auto focused = [&box] {
                // Looks at all three buttons and returns -1 if none has the focus.
                for (int i = 0; i < 3; ++i)
                    if (box.btnButton[i]->hasFocus())
                        return i;
                return -1;
            };
            focus << focused();
            // Escape is sent where the focus is; the window must stay up.
            QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            stillUp = box.isVisible();
            QVERIFY(stillUp);
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            focus << focused();
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            focus << focused();
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            focus << focused();
            QTest::keyClick(box.focusWidget(), key);
        });
        QVERIFY(stillUp);
        // Focus starts on Retry (0), and Tab moves 0 → 1 → 0 → 1, wrapping between the two visible
        // buttons and skipping the hidden third; the final key then presses Cancel.
        QCOMPARE(focus, (QList<int>{0, 1, 0, 1}));
        QCOMPARE(modMsgBox::LastMsgResult, short(MsgResult::Cancel));
    }

    void closingAnotherWayStoresNothing() {
        modMsgBox::LastMsgResult = 4;
        // Closing without a button stores nothing, and Closed never fires, though Opened did.
        Show(MsgButtonSet::OkCancel, MsgIcon::NoIcon, [](frmMessageBox& box) { box.close(); });
        QCOMPARE(modMsgBox::LastMsgResult, short(4));
        QCOMPARE(opened, 1);
        QCOMPARE(closed, 0);
    }

    void styleOutsideTheTableStillHasAnOkButton() {
        QStringList shown;
        // Style 9 and icon 7 match no set or icon; the window still shows a single OK button and
        // no picture.
        Show(static_cast<MsgButtonSet>(9), static_cast<MsgIcon>(7), [&](frmMessageBox& box) {
            for (btn* b : box.btnButton)
                if (b->isVisible())
                    shown << b->Caption();
            for (QLabel* i : box.imgIcon)
                QVERIFY(!i->isVisible());
            Click(box, 0);
        });
        QCOMPARE(shown, QStringList{"&OK"});
    }
};

QTEST_MAIN(TestMsgBox)
#include "test_msgbox.moc"
