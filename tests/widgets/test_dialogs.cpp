// Window placement, the plain form of the colour dialog, and the shared dialog object.
#include "ColorDialogForm.h"
#include "CommonDialog.h"
#include "modCenter.h"

#include <QColorDialog>
#include <QPushButton>
#include <QTest>

namespace {
// Answers every dialog from a script and records what it was asked.
class ScriptedDialogs : public Dialogs {
public:
    // Whatever is set here is returned as is; an empty optional stands for a cancelled colour
    // dialog, which the shared dialog then treats as no choice.
    std::optional<QColor> colorAnswer;
    QString fileAnswer;
    // The fields from here on record the arguments of the latest ask, so a test can check what the
    // shared dialog passed along after the call returns.
    QColor askedInitial;
    bool askedPreselect = false, askedExpanded = false;
    QString askedTitle, askedFilter, askedName;

    std::optional<QColor> ChooseColor(QWidget*, const QColor& initial, bool preselect,
                                      bool expanded) override {
        askedInitial = initial;
        askedPreselect = preselect;
        askedExpanded = expanded;
        return colorAnswer;
    }
    QString OpenFileName(QWidget*, const QString& t, const QString& f, const QString& n) override {
        askedTitle = t, askedFilter = f, askedName = n;
        return fileAnswer;
    }
    // Save forwards to Open, so both kinds of file dialog fill the same recorded title, filter and
    // name and return the same single fileAnswer.
    QString SaveFileName(QWidget* p, const QString& t, const QString& f,
                         const QString& n) override {
        return OpenFileName(p, t, f, n);
    }
    // Messages are answered Ok at once and nothing about them is recorded.
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                        QMessageBox::StandardButtons) override {
        return QMessageBox::Ok;
    }
};
} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each row's top lies 2.5 % of the screen height above true centre: 19.2 px on a 768-high
    // screen, 15 px on a 600-high one.
    void centredPosition_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        // 220.5 and 80.8 before rounding: 19.2 px above the true centre.
        QTest::newRow("main window") << QSize(1024, 768) << QSize(583, 568) << QPoint(221, 81);
        // (1024 − 392) / 2 = 316; (768 − 345) / 2 = 211.5, less 19.2, gives 192.3, rounded to 192.
        QTest::newRow("code window") << QSize(1024, 768) << QSize(392, 345) << QPoint(316, 192);
        // Taller than 95 % of the screen: a negative top, never clamped.
        QTest::newRow("too tall") << QSize(1024, 768) << QSize(300, 760) << QPoint(362, -15);
        // (800 − 1000) / 2 puts the left edge at −100, kept as is; (600 − 100) / 2 = 250, less 15,
        // gives 235.
        QTest::newRow("wider than the screen")
            << QSize(800, 600) << QSize(1000, 100) << QPoint(-100, 235);
    }
    void centredPosition() {
        QFETCH(QSize, screen);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        QCOMPARE(modCenter::CenteredPosition(screen, outer), expected);
    }

    // The screen's own corner counts (a monitor left of or above the first has a negative
    // one); a window larger than its screen keeps its title bar and menu on it.
    void placementOnAScreen_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        const QSize main(583, 568);
        // The same 583 × 568 window centres to (221, 81) inside whatever corner the screen has:
        // −1024 + 221 = −803 on the left monitor, 200 + 221 = 421 and −768 + 81 = −687 on the one
        // above.
        QTest::newRow("first monitor")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << main << QPoint(221, 81);
        QTest::newRow("monitor on the left")
            << QRect(-1024, 0, 1024, 768) << QRect(-1024, 0, 1024, 768) << main << QPoint(-803, 81);
        QTest::newRow("monitor above") << QRect(200, -768, 1024, 768) << QRect(200, -768, 1024, 768)
                                       << main << QPoint(421, -687);
        // 568 is taller than 480, so the top goes to the available area's top, while x is still
        // centred: (640 − 583) / 2 = 28.5, rounded to 29.
        QTest::newRow("small panel")
            << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << main << QPoint(29, 0);
        // A 24 px bar at the top shrinks the available area, and the tall window's top follows it
        // to 24.
        QTest::newRow("small, a top bar")
            << QRect(0, 0, 640, 480) << QRect(0, 24, 640, 456) << main << QPoint(29, 24);
        // Larger than the screen both ways: both x and y take the available area's corner.
        QTest::newRow("small, on the right of another")
            << QRect(1024, 100, 640, 480) << QRect(1024, 100, 640, 480) << QSize(700, 600)
            << QPoint(1024, 100);
    }
    void placementOnAScreen() {
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        QCOMPARE(modCenter::PlacementOn(screen, available, outer), expected);
    }

    // The client is 371 × 209 but the position is checked against a 377 × 241 outer size, 6 wider
    // and 32 taller, so centring counts a frame around the client.
    void centerOnScreenMovesWithoutResizing() {
        QWidget w;
        w.resize(371, 209);
        modCenter::CenterOnScreen(&w);
        QCOMPARE(w.size(), QSize(371, 209));
        const QSize screen = w.screen()->geometry().size();
        QCOMPARE(w.pos(), modCenter::CenteredPosition(screen, QSize(377, 241)));
    }

    // If a Qt update changes how its colour dialog is built, this fails instead of the program
    // silently showing the dialog in a different form.
    void plainColorDialogHidesTheDefinitionArea() {
        QColorDialog dialog;
        // Only Qt's own widget form of the dialog has child widgets for MakePlain to hide and for
        // this test to find.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        // A null button means the parts could not be found; the test stops here rather than going
        // on with a dialog in an unknown form.
        QPushButton* define = ColorDialogForm::MakePlain(dialog);
        QVERIFY2(define, "Qt's colour dialog no longer has the parts the plain form hides");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Matched by meta-object class name, because these are Qt's internal classes and are
        // reachable only through findChildren.
        const char* area[] = {"QColorPicker", "QColorLuminancePicker", "QColorShower"};
        auto visibleCount = [&] {
            int n = 0;
            for (QWidget* w : dialog.findChildren<QWidget*>())
                for (const char* c : area)
                    n += qstrcmp(w->metaObject()->className(), c) == 0 && w->isVisible();
            return n;
        };
        QCOMPARE(visibleCount(), 0);
        const int plainWidth = dialog.width();
        // Clicking the button must show all three parts, disable itself so it cannot be used
        // twice, and make the dialog wider.
        QTest::mouseClick(define, Qt::LeftButton);
        QCOMPARE(visibleCount(), 3);
        QVERIFY(!define->isEnabled());
        QVERIFY(dialog.width() > plainWidth);
    }

    void sharedDialogRemembersColourAndName() {
        ScriptedDialogs script;
        CommonDialog dlg(script);
        QCOMPARE(dlg.Color, QColor(Qt::black));
        QCOMPARE(dlg.Flags, 0);

        script.colorAnswer = QColor(255, 0, 0);
        // cdlCCRGBInit and cdlCCFullOpen reach the scripted dialog as the preselect and expanded
        // arguments.
        dlg.Flags = CommonDialog::cdlCCRGBInit | CommonDialog::cdlCCFullOpen;
        QCOMPARE(dlg.ShowColor(nullptr), std::optional<QColor>(QColor(255, 0, 0)));
        QVERIFY(script.askedPreselect && script.askedExpanded);
        QCOMPARE(script.askedInitial, QColor(Qt::black));

        // After the cancel, the next ask starts from the red just chosen, and Color still holds
        // it.
        script.colorAnswer.reset(); // cancel keeps the last colour
        QVERIFY(!dlg.ShowColor(nullptr));
        QCOMPARE(script.askedInitial, QColor(255, 0, 0));
        QCOMPARE(dlg.Color, QColor(255, 0, 0));

        dlg.DialogTitle = "T";
        dlg.Filter = "F (*.x)";
        script.fileAnswer = "/tmp/a.qmx";
        QCOMPARE(dlg.ShowSave(nullptr), QString("/tmp/a.qmx"));
        // An empty answer stands for a cancelled Open; it returns an empty string and keeps the
        // FileName stored by the earlier Save, which Open also received as its starting name.
        script.fileAnswer.clear();
        QCOMPARE(dlg.ShowOpen(nullptr), QString());
        QCOMPARE(script.askedName, QString("/tmp/a.qmx"));
        QCOMPARE(script.askedTitle, QString("T"));
        QCOMPARE(dlg.FileName, QString("/tmp/a.qmx"));
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
