// The designer driven from the keyboard alone: Tab and Shift+Tab through every control in
// reading order, Space and Return on the push buttons, the focus rectangle on the one in focus,
// the menu's keys in the text boxes.
#include "DesignerWindow.h"
#include "Modal.h"
#include "btn.h"
#include "frmExport.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using quillmere::kPartCount;

class TestKeyboard : public QObject, DesignerWindow {
    Q_OBJECT

    // Reading order: each part row left to right, then the base group, then the four large
    // buttons row by row.
    QList<QWidget*> ReadingOrder(bool baseMode) const {
        QList<QWidget*> order;
        if (!baseMode)
            for (int i = 0; i < kPartCount; ++i)
                order << w->txtHTML[i] << w->btnSelectColor[i] << w->btnCaptureColor[i];
        order << w->chkBaseColor;
        if (baseMode)
            order << w->txtHTMLBase << w->btnSelectBaseColor << w->btnCaptureBaseColor;
        order << w->btnLoad << w->btnSave << w->btnShowPreviewWindow << w->btnGenerateCode;
        return order;
    }

    QList<QWidget*> Walk(Qt::KeyboardModifiers modifiers, int steps) const {
        QList<QWidget*> seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            seen << QApplication::focusWidget();
        }
        return seen;
    }

    static QStringList Names(const QList<QWidget*>& widgets) {
        QStringList names;
        for (QWidget* x : widgets) {
            const auto* b = qobject_cast<btn*>(x);
            names << (b ? b->Caption() : x ? x->accessibleName() : QStringLiteral("(none)"));
        }
        return names;
    }

private slots:
    void init() {
        OpenDesigner();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup() { CloseDesigner(); }

    void tabGoesThroughEveryControlInReadingOrder_data() {
        QTest::addColumn<bool>("baseMode");
        QTest::newRow("parts") << false;
        QTest::newRow("base colour") << true;
    }
    void tabGoesThroughEveryControlInReadingOrder() {
        QFETCH(bool, baseMode);
        if (baseMode) {
            w->chkBaseColor->click();
            QVERIFY(w->Design().BaseMode());
        }
        const QList<QWidget*> order = ReadingOrder(baseMode);
        order.front()->setFocus();
        QCOMPARE(QApplication::focusWidget(), order.front());
        // Forward round the whole window and back to the start.
        const QList<QWidget*> forward = Walk(Qt::NoModifier, int(order.size()));
        QCOMPARE(Names(forward), Names(order.mid(1) << order.front()));
        QList<QWidget*> backward = order;
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(Names(Walk(Qt::ShiftModifier, int(order.size()))), Names(backward));
    }

    // One press of the key, one save dialog: the release's Click does not save again.
    void spaceAndReturnRunTheCommandOnce() {
        w->btnSave->setFocus();
        QTest::keyPress(w->btnSave, Qt::Key_Space);
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QCOMPARE(dialogs->fileAsks[0].title, QStringLiteral("Save Scrollbar Design"));
        QTest::keyRelease(w->btnSave, Qt::Key_Space);
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QCOMPARE(w->btnSave->State(), ButtonState::Normal);

        w->btnLoad->setFocus();
        QTest::keyClick(w->btnLoad, Qt::Key_Return);
        QCOMPARE(dialogs->fileAsks.size(), 2u);
        QCOMPARE(dialogs->fileAsks[1].title, QStringLiteral("Select a file to open"));

        dialogs->colorAnswers.push_back(QColor(0xFF, 0x00, 0x00));
        w->btnSelectColor[2]->setFocus();
        QTest::keyClick(w->btnSelectColor[2], Qt::Key_Space);
        QCOMPARE(w->txtHTML[2]->text(), QStringLiteral("FF0000"));
        QCOMPARE(dialogs->colorAsks.size(), 1u);
    }

    // A text box claims keys such as Ctrl+E (the end of the line) for itself; the menu's
    // commands win in every box of the window, the base colour's too.
    void menuKeysWinOverTheTextBoxes_data() {
        QTest::addColumn<bool>("baseBox");
        QTest::newRow("part box") << false;
        QTest::newRow("base box") << true;
    }
    void menuKeysWinOverTheTextBoxes() {
        QFETCH(bool, baseBox);
        if (baseBox)
            w->chkBaseColor->click();
        QLineEdit* box = baseBox ? w->txtHTMLBase : w->txtHTML[4];
        box->setFocus();
        box->setCursorPosition(0);
        bool exported = false;
        const auto answer = WhenModal<frmExport>([&](frmExport& window) {
            exported = true;
            window.reject();
        });
        QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(exported);
        QCOMPARE(box->cursorPosition(), 0);
    }

    // The dotted rectangle moves with the focus from button to button.
    void theFocusRectangleFollowsTheFocus() {
        btn* first = w->btnSelectColor[0];
        btn* second = w->btnCaptureColor[0];
        w->txtHTML[0]->setFocus();
        const QImage firstPlain = first->grab().toImage();
        QTest::keyClick(w->txtHTML[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        const QImage firstFocused = first->grab().toImage();
        QVERIFY(firstFocused != firstPlain);
        const QImage secondPlain = second->grab().toImage();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(first->grab().toImage(), firstPlain);
        QVERIFY(second->grab().toImage() != secondPlain);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
