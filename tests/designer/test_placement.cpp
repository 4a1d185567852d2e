// Windows placed on a desktop of two screens: a small 640 x 480 panel and a larger monitor to
// its upper left, whose corner is negative.
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "modCenter.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestPlacement : public QObject {
    Q_OBJECT
    QScreen* Screen(const char* name) const {
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == QLatin1String(name))
                return s;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QVERIFY(Screen("panel") && Screen("left"));
        QCOMPARE(Screen("panel")->geometry(), QRect(0, 0, 640, 480));
        QCOMPARE(Screen("left")->geometry(), QRect(-1024, -300, 1024, 768));
    }

    // The designer is taller than the panel: centred, its menu would lie above the screen.
    void theDesignerKeepsItsTitleAndMenuOnASmallScreen() {
        ScriptedDialogs dialogs;
        frmMain w(dialogs);
        w.setScreen(Screen("panel"));
        modCenter::CenterOnScreen(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(w.frameGeometry().top() >= 0,
                 qPrintable(QString::number(w.frameGeometry().top())));
        QVERIFY(w.menuBar()->mapToGlobal(QPoint(0, 0)).y() >= 0);
        QVERIFY(w.frameGeometry().left() >= 0);
        QVERIFY(qAbs(w.x() + w.frameGeometry().width() / 2 - 320) <= 1); // still centred across
    }

    void aWindowIsCentredOnItsOwnScreen() {
        QWidget w;
        w.setScreen(Screen("left"));
        w.resize(371, 209);
        modCenter::CenterOnScreen(&w);
        QCOMPARE(w.pos(), QPoint(-1024 + 324, -300 + 244));
        QVERIFY(Screen("left")->geometry().contains(w.geometry()));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    if (!Spit(config, R"({"screens": [
        {"name": "left", "x": -1024, "y": -300, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "panel", "x": 0, "y": 0, "width": 640, "height": 480,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placement.moc"
