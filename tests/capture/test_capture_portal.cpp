// Capture as a native Wayland client: the desktop portal picks the colour. Run by
// with_weston.sh on a headless Weston and a private session bus, with fake_portal standing in
// for the desktop's portal.
#include "PortalScreen.h"
#include "TestMain.h"
#include "btn.h"
#include "frmColorCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace quillmere;

namespace {

// The stand-in portal in the given mode on the session bus, for as long as it lives: a failed
// check must not leave it answering for the next test function.
class FakePortal {
public:
    explicit FakePortal(const QString& mode) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(FAKE_PORTAL), {mode});
        if (!process_.waitForStarted(5000))
            return;
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(5000))
                return;
        ready_ = process_.readLine().trimmed() == "ready";
    }
    ~FakePortal() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;
    bool Ready() const { return ready_; }

private:
    QProcess process_;
    bool ready_ = false;
};

// Sets the clipboard and says whether it took: a compositor without a seat (headless Weston)
// refuses every clipboard offer, so there the clipboard cannot be checked.
bool ClipboardWorks(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    if (QGuiApplication::clipboard()->text() == text)
        return true;
    qWarning("The compositor has no seat, so the clipboard is not checked here.");
    return false;
}

QStringList Fields(const frmColorCapture& w) {
    return {w.txtColor->text(), w.txtHTML->text(), w.txtRed->text(), w.txtGreen->text(),
            w.txtBlue->text()};
}

} // namespace

class TestCapturePortal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(dynamic_cast<PortalScreen*>(&SystemScreen()));
    }

    void pickedColourFillsTheFieldsAndOkApplies() {
        const FakePortal portal(QStringLiteral("0xFE9A12"));
        QVERIFY(portal.Ready());
        frmColorCapture w(CaptureTarget::Arrow);
        QSignalSpy applied(&w, &frmColorCapture::Applied);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const bool clipboard = ClipboardWorks(QStringLiteral("before"));

        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        QVERIFY(w.Asking());
        // The desktop's own picker shows instead of ours; nothing grabs the mouse.
        QVERIFY(!w.Capturing());
        QCOMPARE(w.Zoom(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Asking(), 5000);
        QCOMPARE(Fields(w), (QStringList{"16685586", "129AFE", "18", "154", "254"}));
        QCOMPARE(w.SwatchColor(), ColorValue{0xFE9A12});
        QCOMPARE(w.picColor->palette().color(QPalette::Window), QColor(0x12, 0x9A, 0xFE));
        QVERIFY(!w.lblMessage->isVisible());
        if (clipboard)
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                                      QStringLiteral("129AFE"), 2000);
        QVERIFY(w.btnOK->isVisible());

        QTest::mousePress(w.btnOK, Qt::LeftButton);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.at(0).at(0).value<CaptureTarget>(), CaptureTarget::Arrow);
        QCOMPARE(applied.at(0).at(1).toString(), QStringLiteral("129AFE"));
        QCOMPARE(applied.at(0).at(2).value<ColorValue>(), ColorValue{0xFE9A12});
    }

    // Every wait is bounded by seconds: a fault that leaves the request unanswered fails here
    // instead of running into the test's time-out.
    void noColourLeavesEverythingAsItWas_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("tells");
        QTest::newRow("user cancels") << QStringLiteral("--cancel") << false;
        QTest::newRow("the picker fails") << QStringLiteral("--fail") << true;
        QTest::newRow("portal without PickColor") << QStringLiteral("--no-pick") << true;
        QTest::newRow("no portal") << QString() << true;
    }
    void noColourLeavesEverythingAsItWas() {
        QFETCH(QString, mode);
        QFETCH(bool, tells);
        std::optional<FakePortal> portal;
        if (!mode.isEmpty()) {
            portal.emplace(mode);
            QVERIFY(portal->Ready());
        }
        frmColorCapture w(CaptureTarget::Face);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const bool clipboard = ClipboardWorks(QStringLiteral("before"));
        const QStringList before = Fields(w);
        const ColorValue swatch = w.SwatchColor();
        const QSize size = w.size();

        QTest::mousePress(w.picCursor, Qt::LeftButton, {}, {16, 16});
        QTRY_VERIFY_WITH_TIMEOUT(!w.Asking(), 5000);
        if (tells) {
            QVERIFY(w.lblMessage->isVisible());
            QCOMPARE(w.lblMessage->text(),
                     QStringLiteral("This desktop does not let programs read screen colours."));
            // The line fits inside the grown window.
            QVERIFY(w.rect().contains(w.lblMessage->geometry()));
            QVERIFY(w.height() > size.height());
        } else {
            // A cancel is the user's choice: no message, and the window keeps its size.
            QTest::qWait(50);
            QVERIFY(!w.lblMessage->isVisible());
            QCOMPARE(w.size(), size);
        }
        QCOMPARE(Fields(w), before);
        QCOMPARE(w.SwatchColor(), swatch);
        QVERIFY(!w.btnOK->isVisible());
        if (clipboard)
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
};

QUILLMERE_TEST_MAIN_ON(Wayland, TestCapturePortal)

#include "test_capture_portal.moc"
