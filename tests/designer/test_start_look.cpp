// The starting window, pixel for pixel: whatever start-up does to be quick must not change what
// the user sees. The reference is rewritten with QM_WRITE_REFERENCE=1 when a look change is meant.
#include "Guards.h"
#include "Shots.h"
#include "frmMain.h"
#include "modMain.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {
const QString kReference = QStringLiteral(QM_REFERENCE_DIR "/start_window.png");

QImage StartingWindow() {
    const auto w = modMain::StartUp();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return {};
    return Shot(*w);
}
} // namespace

class TestStartLook : public QObject {
    Q_OBJECT
private slots:
    void startingWindowMatchesTheReference() {
        // A text box with the focus shows its cursor steadily, so the grab does not depend on
        // the moment of the blink.
        const Installed steadyCursor(&QApplication::setCursorFlashTime, 0,
                                     QApplication::cursorFlashTime());
        const QImage shot = StartingWindow();
        QVERIFY(!shot.isNull());
        if (qEnvironmentVariableIsSet("QM_WRITE_REFERENCE"))
            QVERIFY(shot.save(kReference));
        const QImage reference = QImage(kReference).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), reference.size());
        int differing = 0;
        QRect where;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != reference.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        if (differing)
            shot.save(QDir::temp().filePath(QStringLiteral("start_window.actual.png")));
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ within %2,%3 %4x%5")
                                                .arg(differing)
                                                .arg(where.x())
                                                .arg(where.y())
                                                .arg(where.width())
                                                .arg(where.height())));
    }
};

QTEST_MAIN(TestStartLook)
#include "test_start_look.moc"
