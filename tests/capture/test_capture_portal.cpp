// Capture as a native Wayland client: the desktop portal picks the colour. Run by
// with_weston.sh on a headless Weston and a private session bus, with fake_portal standing in
// for the desktop's portal.
#include "PortalScreen.h"
#include "btn.h"
#include "frmColorCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

// The stand-in portal in the given mode, running until the test ends.
std::unique_ptr<QProcess> StartPortal(const QString& mode) {
    auto portal = std::make_unique<QProcess>();
    portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    portal->start(QStringLiteral(FAKE_PORTAL), {mode});
    if (!portal->waitForStarted(5000))
        return nullptr;
    while (!portal->canReadLine())
        if (!portal->waitForReadyRead(5000))
            return nullptr;
    if (portal->readLine().trimmed() != "ready")
        return nullptr;
    return portal;
}

void StopPortal(std::unique_ptr<QProcess>& portal) {
    if (!portal)
        return;
    portal->kill();
    portal->waitForFinished(5000);
    portal.reset();
}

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
        auto portal = StartPortal(QStringLiteral("0xFE9A12"));
        QVERIFY(portal);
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
        StopPortal(portal);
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
        std::unique_ptr<QProcess> portal;
        if (!mode.isEmpty()) {
            portal = StartPortal(mode);
            QVERIFY(portal);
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
        StopPortal(portal);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return 77;
    QApplication app(argc, argv);
    TestCapturePortal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_capture_portal.moc"
