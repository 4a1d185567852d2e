// Windows placed on a desktop of three screens: a small 640 x 480 panel, a larger monitor to its
// upper left, whose corner is negative, and a 1280 x 800 one to its right.
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "frmModernStyle.h"
#include "modBeside.h"
#include "modCenter.h"

#include <QApplication>
#include <QLineEdit>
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
        QCOMPARE(QGuiApplication::screens().size(), 3);
        QVERIFY(Screen("panel") && Screen("left") && Screen("wide"));
        QCOMPARE(Screen("wide")->geometry(), QRect(640, 0, 1280, 800));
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

    void besideTheOwner_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        // The designer's frame and the modern-style window's on a 1280 x 800 screen; the colour
        // rows of a designer centred there span x 680..924, y 150..499.
        const QSize designer(583, 567), style(646, 484);
        QTest::newRow("room on the right") << QRect({0, 40}, designer) << style << QPoint(591, 40);
        QTest::newRow("room on the left only")
            << QRect({697, 10}, designer) << style << QPoint(43, 10);
        QTest::newRow("centred: against the left edge, clear of the rows")
            << QRect({349, 97}, designer) << style << QPoint(0, 97);
        QTest::newRow("low on the screen: kept on it")
            << QRect({0, 500}, designer) << style << QPoint(591, 800 - 484);
        QTest::newRow("taller than the screen: its top on it")
            << QRect({0, 100}, designer) << QSize(646, 900) << QPoint(591, 0);
        QTest::newRow("wider than the screen")
            << QRect({349, 97}, designer) << QSize(1400, 484) << QPoint(0, 97);
    }

    void besideTheOwner() {
        QFETCH(QRect, owner);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        const QRect screen(0, 0, 1280, 800);
        // Where the colour rows are, the same distance into the owner wherever it is.
        const QRect rows = QRect(680, 150, 245, 350).translated(owner.topLeft() - QPoint(349, 97));
        const QPoint at = modBeside::BesidePosition(screen, owner, rows, outer);
        QCOMPARE(at, expected);
        if (outer.width() <= screen.width())
            QVERIFY(!QRect(at, outer).intersects(rows));
    }

    // The real windows on a 1280 x 800 screen: the designer centred, the modern-style window
    // opened from its menu beside it, covering none of its colour boxes.
    void theModernStyleWindowOpensClearOfTheColourBoxes() {
        ScriptedDialogs dialogs;
        frmMain w(dialogs);
        w.setScreen(Screen("wide"));
        modCenter::CenterOnScreen(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mnuPreviewModernStyle_Click();
        frmModernStyle* style = w.ModernStyleWindow();
        QVERIFY(QTest::qWaitForWindowExposed(style));
        const QRect outer(style->pos(), style->size() + modCenter::kTypicalFrame);
        const QRect boxes = w.ColourBoxesArea();
        QVERIFY(boxes.contains(w.txtHTML[0]->mapToGlobal(QPoint(1, 1))));
        QVERIFY(boxes.contains(w.txtHTMLBase->mapToGlobal(QPoint(1, 1))));
        QVERIFY2(!outer.intersects(boxes),
                 qPrintable(QStringLiteral("(%1, %2) %3 x %4 over the colour boxes")
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())));
        QVERIFY(Screen("wide")->geometry().contains(outer));
        style->close();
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
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "wide", "x": 640, "y": 0, "width": 1280, "height": 800,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placement.moc"
