// The about box and the credits: buttons that act on any mouse press, access keys that start
// nothing, the system-information tool found on PATH, and the credits' scrolling positions.
#include "Guards.h"
#include "Modal.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "btn.h"
#include "frmAbout.h"
#include "frmCredits.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Records what would be started instead of starting it.
class FakeTools : public SystemTools {
public:
    // Names that FindProgram reports as found; each found name resolves to "/opt/tools/" followed
    // by the name, so the tests can compare started paths exactly.
    QStringList onPath;
    // What StartDetached returns: false stands for a tool that is found but fails to start.
    bool startWorks = true;
    // Every path passed to StartDetached, recorded whether or not the start succeeds.
    QStringList started;
    // An empty QString means the program was not found on PATH.
    QString FindProgram(const QString& name) override {
        return onPath.contains(name) ? QStringLiteral("/opt/tools/") + name : QString();
    }
    bool StartDetached(const QString& path) override {
        started << path;
        return startWorks;
    }
};

} // namespace

// Qt Test runs each private slot below as a test function, and the paired _data slot supplies its
// rows; the fake dialogs and tools are members that all tests share.
class TestAbout : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs;
    FakeTools tools;

private slots:
    // Qt Test calls init before every test function, so replacing both fakes clears the recorded
    // asks, the started paths and onPath between tests.
    void init() {
        dialogs = ScriptedDialogs{};
        tools = FakeTools{};
    }

    void layoutAndTabOrder() {
        frmAbout about(dialogs, tools);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quillmere"));
        QCOMPARE(about.size(), QSize(450, 320));
        QCOMPARE(about.btnSystemInfo->Caption(), QStringLiteral("&OK"));
        QCOMPARE(about.btnCredits->Caption(), QStringLiteral("&Credits"));
        QCOMPARE(about.btn1->Caption(), QStringLiteral("&System Info..."));
        QCOMPARE(about.btnSystemInfo->geometry(), QRect(360, 200, 81, 25));
        QCOMPARE(about.btn1->geometry(), QRect(360, 280, 81, 25));
        // The notice keeps its width and grows downward to show all of its text.
        QCOMPARE(about.lblInfo->x(), 24);
        QCOMPARE(about.lblInfo->width(), 320);
        // The label is at least as tall as heightForWidth says its text needs at 320 pixels wide.
        QVERIFY(about.lblInfo->height() >= about.lblInfo->heightForWidth(320));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Focus arrives only after pending events are processed, so QTRY_VERIFY polls instead of
        // checking once.
        QTRY_VERIFY(about.btnSystemInfo->hasFocus());
        QCOMPARE(about.btnSystemInfo->nextInFocusChain(), about.btn1);
        QCOMPARE(about.btn1->nextInFocusChain(), about.btnCredits);
    }

    void buttonsActOnPressOfAnyMouseButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    // Each check falls between a press and its release, which shows that the button acts on the
    // press itself, whichever mouse button made it.
    void buttonsActOnPressOfAnyMouseButton() {
        QFETCH(Qt::MouseButton, button);
        frmAbout about(dialogs, tools);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        tools.onPath = {QStringLiteral("kinfocenter")};
        QTest::mousePress(about.btn1, button, {}, {10, 10});
        QCOMPARE(tools.started, QStringList{"/opt/tools/kinfocenter"});
        QTest::mouseRelease(about.btn1, button, {}, {10, 10});

        QString creditsTitle;
        // The callback runs against the credits window while it is modal, and rejecting it ends
        // that modal run so the press below can return.
        const auto credits = WhenModal<frmCredits>([&creditsTitle](frmCredits& window) {
            creditsTitle = window.windowTitle();
            window.reject();
        });
        QTest::mousePress(about.btnCredits, button, {}, {10, 10});
        QCOMPARE(creditsTitle, QStringLiteral("Credits"));
        QTest::mouseRelease(about.btnCredits, button, {}, {10, 10});
        // Closing the credits leaves the about box open.
        QVERIFY(about.isVisible());

        // A press on btnSystemInfo is enough to accept and hide the dialog.
        QTest::mousePress(about.btnSystemInfo, button, {}, {10, 10});
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.messageAsks.empty());
    }

    void accessKeysGivePressedLookButStartNothing() {
        frmAbout about(dialogs, tools);
        tools.onPath = {QStringLiteral("hardinfo")};
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        // Alt plus each button's access key gives the button its pressed look only.
        for (btn* b : {about.btnSystemInfo, about.btnCredits, about.btn1}) {
            QTest::keyClick(&about, b->AccessKey()[0].key(), Qt::AltModifier);
            QCOMPARE(b->State(), ButtonState::Pressed);
        }
        // The 50 ms wait leaves a credits window time to appear if an access key had started one.
        QTest::qWait(50); // a credits window would have come up by now
        QVERIFY(about.isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(tools.started.isEmpty());
        QVERIFY(dialogs.messageAsks.empty());
    }

    void sysInfoPicksTheFirstToolOnPath() {
        frmAbout about(dialogs, tools);
        // hardinfo is chosen over i-nex, so StartSysInfo's own list of tools decides the choice,
        // not the order of onPath.
        tools.onPath = {QStringLiteral("i-nex"), QStringLiteral("hardinfo")};
        about.StartSysInfo();
        QCOMPARE(tools.started, QStringList{"/opt/tools/hardinfo"});
        QVERIFY(dialogs.messageAsks.empty());
    }

    void sysInfoUnavailable_data() {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<bool>("startWorks");
        // Both rows, no tool found and a found tool whose start fails, must end in the same single
        // message.
        QTest::newRow("no tool") << QStringList{} << true;
        QTest::newRow("tool does not start") << QStringList{"cpu-x"} << false;
    }
    void sysInfoUnavailable() {
        QFETCH(QStringList, onPath);
        QFETCH(bool, startWorks);
        frmAbout about(dialogs, tools);
        tools.onPath = onPath;
        tools.startWorks = startWorks;
        about.StartSysInfo();
        QCOMPARE(dialogs.messageAsks.size(), std::size_t(1));
        const auto& ask = dialogs.messageAsks.front();
        QCOMPARE(ask.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(ask.title, QStringLiteral("Quillmere"));
        QCOMPARE(ask.icon, QMessageBox::NoIcon);
        QCOMPARE(ask.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The real lookup and start, with PATH pointing at a folder of stand-ins.
    void sysInfoWithRealPath() {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        // For this scope PATH holds only the empty temporary folder, so no tool installed on the
        // machine can be found.
        const ScopedEnvironment path("PATH", QFile::encodeName(bin.path()));
        const auto tool = [&](const QString& name, const QByteArray& script) {
            QVERIFY(SpitExecutable(bin.filePath(name), script.toStdString()));
        };

        frmAbout about(dialogs, RealSystemTools());
        about.StartSysInfo();
        QCOMPARE(dialogs.messageAsks.size(), std::size_t(1));

        const QString marker = bin.filePath(QStringLiteral("started"));
        // The script creates the marker file when it runs; the start is detached, so the test
        // polls for the file for up to 5 s.
        tool(QStringLiteral("hardinfo"), "#!/bin/sh\n: > '" + marker.toLocal8Bit() + "'\n");
        about.StartSysInfo();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
        QCOMPARE(dialogs.messageAsks.size(), std::size_t(1));

        // Found first, but its interpreter does not exist: the start fails.
        tool(QStringLiteral("hardinfo2"), "#!/nonexistent/interpreter\n");
        // With the marker gone, its later absence shows that hardinfo was not started after
        // hardinfo2 failed.
        QFile::remove(marker);
        about.StartSysInfo();
        QCOMPARE(dialogs.messageAsks.size(), std::size_t(2));
        // The 100 ms wait gives a fallback start time to create the marker, if one had been made.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker));
    }

    void creditsLayout() {
        frmCredits credits;
        QCOMPARE(credits.windowTitle(), QStringLiteral("Credits"));
        QCOMPARE(credits.size(), QSize(397, 248));
        QCOMPARE(credits.img[0]->geometry(), QRect(10, 0, 32, 33));
        QCOMPARE(credits.img[13]->geometry(), QRect(352, 152, 32, 33));
        QCOMPARE(credits.fme->geometry(), QRect(48, 280, 296, 524));
        QCOMPARE(credits.lblProduct->text(),
                 QStringLiteral("Product Concept / Design & Programming"));
        QCOMPARE(credits.lblTesting->text(), QStringLiteral("Testing & Promotions"));
        QCOMPARE(credits.lblDotLine->text(), QString(40, QLatin1Char('-')));
        // The timer is already running after construction and ticks every 50 ms.
        QVERIFY(credits.Timer1->isActive());
        QCOMPARE(credits.Timer1->interval(), 50);
    }

    void creditsScroll_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("top");
        // FrameTop starts at 4200 and drops 33 per tick: 4200 - 33*365 = -7845. The tick after the
        // top first passes the bottom edge restarts it at 3000; the second pass then reaches 3000
        // - 33*330 = -7890.
        QTest::newRow("start") << 0 << 4200;
        QTest::newRow("one tick") << 1 << 4167;
        QTest::newRow("bottom still at the edge") << 365 << -7845;
        QTest::newRow("bottom just passed") << 366 << -7878;
        QTest::newRow("restart") << 367 << 3000;
        QTest::newRow("second pass") << 368 << 2967;
        QTest::newRow("second pass ends") << 367 + 330 << -7890;
        QTest::newRow("second restart") << 367 + 331 << 3000;
    }
    void creditsScroll() {
        QFETCH(int, ticks);
        QFETCH(int, top);
        frmCredits credits;
        // Stopping the timer means only the manual ticks below move the frame.
        credits.Timer1->stop();
        for (int i = 0; i < ticks; ++i)
            credits.Timer1_Timer();
        QCOMPARE(credits.FrameTop(), top);
        // The frame's y is FrameTop in fifteenths, rounded: 4200 / 15 = 280, the y that
        // creditsLayout expects.
        QCOMPARE(credits.fme->y(), qRound(top / 15.0));
    }
};

// QTEST_MAIN supplies main, which creates the QApplication and runs TestAbout's test slots.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
