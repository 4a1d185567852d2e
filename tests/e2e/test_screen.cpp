// The whole designer window as the X server shows it: real pixels read back from the screen.
#include "Modal.h"
#include "ScriptedDialogs.h"
#include "ScrollbarMockup.h"
#include "Shots.h"
#include "TestMain.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestScreen : public QObject {
    Q_OBJECT
private slots:
    // At start the face box has the focus. On X11 a text box takes Ctrl+E as "end of line";
    // the menu's shortcut still runs its command there and leaves the box as it was.
    void menuShortcutsWinOverTheTextBoxes() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain w(dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QLineEdit* box : {w.txtHTML[0], w.txtHTML[6]}) {
            w.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &w, 5000);
            box->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
            const QString text = box->text();
            box->setCursorPosition(2);
            QString seen;
            {
                const auto answered = WhenModal([&](QWidget& modal) {
                    seen = QString::fromLatin1(modal.metaObject()->className());
                    modal.close();
                });
                QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
            }
            QCOMPARE(seen, QString("frmExport"));
            QCOMPARE(box->cursorPosition(), 2);
            QCOMPARE(box->text(), text);
        }
        // The box's own keys that no menu uses still work.
        QLineEdit* box = w.txtHTML[0];
        w.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &w, 5000);
        box->setFocus();
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(box->cursorPosition(), box->text().size());
    }

    void windowDrawsTheDesign() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain w(dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dialogs.colorAnswers = {QColor(255, 0, 0)};
        QTest::mousePress(w.btnSelectColor[1], Qt::LeftButton);
        QTest::mouseRelease(w.btnSelectColor[1], Qt::LeftButton);
        QTest::qWait(200);

        auto pixelAt = [](QWidget* widget, QPoint local) { return ScreenPixelOf(*widget, local); };
        auto centre = [&](int piece) { return w.Frame1->Piece(piece)->rect().center(); };
        QCOMPARE(pixelAt(w.Frame1->Piece(17), {14, 4}), QColor(255, 0, 0));
        QCOMPARE(pixelAt(w.Frame1->Piece(4), {5, 5}), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(pixelAt(w.Frame1->Piece(6), centre(6)), QColor(0, 0, 0));
        QCOMPARE(pixelAt(w.Frame1->Piece(2), centre(2)), QColor(255, 255, 255));
        QCOMPARE(pixelAt(w.Frame1->Piece(20), centre(20)), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(pixelAt(w.client, {300, 405}), WindowLook::kWindowBackground);
        // A resting button is blue at the top of its face and white at the bottom.
        const QColor top = pixelAt(w.btnSave, {20, 2});
        const QColor bottom = pixelAt(w.btnSave, {20, 23});
        QVERIFY(top.blue() > top.red() + 60);
        QVERIFY(bottom.red() > 230 && bottom.green() > 230);

        w.chkBaseColor->click();
        QTest::qWait(200);
        // The product panel now covers the mock-up: light blue where the track was grey.
        const QColor panel = pixelAt(w.Frame1->Piece(20), centre(20));
        QVERIFY(panel != QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(panel.blue() > panel.red());
    }
};

// Real screen pixels need an X server; without one the test is skipped, not failed.
QUILLMERE_TEST_MAIN_ON(X11, TestScreen)

#include "test_screen.moc"
