// The modern-style window with the real browser engine, under an X server: the sample page's own
// scrollbar on the screen follows a colour typed in the main window and the look and width
// chosen in the window, in place, without the page being loaded again.
#include "PixelMatch.h"
#include "ScriptedDialogs.h"
#include "Shots.h"
#include "TestMain.h"
#include "frmMain.h"
#include "frmModernStyle.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {
const QColor kFace(QStringLiteral("#2060A0"));
const QColor kTrack(QStringLiteral("#E0C060"));

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

void Choose(QComboBox* list, int index) {
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// The page's own bar, at the right edge of the view: how many pixels of the track colour a row
// below the thumb has, counting in from the edge, and the colour in the middle of a row of the
// thumb.
struct PageBar {
    int trackWidth = 0;
    QColor thumbMiddle;
    QColor thumbEdge; // the thumb's row at the bar's outermost pixel
};

PageBar ReadPageBar(QWidget& view, int width) {
    const QImage shot = ScreenShotOf(view, view.rect());
    PageBar bar;
    const int below = shot.height() - 60;
    for (int x = shot.width() - 1; x >= 0 && NearColor(shot.pixelColor(x, below), kTrack); --x)
        ++bar.trackWidth;
    // The flat look has no arrow buttons: the thumb starts at the top; the classic one below its
    // button. Either way a row 40 pixels down is inside the thumb.
    bar.thumbMiddle = shot.pixelColor(shot.width() - 1 - width / 2, 40);
    bar.thumbEdge = shot.pixelColor(shot.width() - 1, 40);
    return bar;
}
} // namespace

class TestModernStyleWindow : public QObject {
    Q_OBJECT
private slots:
    void followsTheDesignAndItsControlsOnTheScreen() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Type(main.txtHTML[6], kTrack.name().mid(1).toUpper());

        main.mnuPreviewModernStyle_Click();
        frmModernStyle* window = main.ModernStyleWindow();
        QVERIFY(window);
        QSignalSpy loads(window, &frmModernStyle::PageLoaded);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(loads.wait(30000), "the sample page did not load");
        QVERIFY(window->Browser());
        QVERIFY(loads.at(0).at(0).toBool());
        QWidget& view = *window->view;
        QTRY_VERIFY_WITH_TIMEOUT(view.isVisible(), 5000);

        // The classic bar, 17 pixels of the typed track; then the face typed in the main window.
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 17).trackWidth, 17, 5000);
        Type(main.txtHTML[0], kFace.name().mid(1).toUpper());
        QTRY_VERIFY_WITH_TIMEOUT(NearColor(ReadPageBar(view, 17).thumbMiddle, kFace), 5000);

        // Flat and thin, chosen in the window: 8 pixels, and the thumb inset from the edge.
        window->cboLook->setFocus();
        Choose(window->cboLook, 1);
        Choose(window->cboWidth, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 8).trackWidth, 8, 5000);
        const PageBar flat = ReadPageBar(view, 8);
        QVERIFY2(NearColor(flat.thumbMiddle, kFace), qPrintable(flat.thumbMiddle.name()));
        QVERIFY2(NearColor(flat.thumbEdge, kTrack), qPrintable(flat.thumbEdge.name()));

        // A number of pixels.
        Choose(window->cboWidth, 2);
        window->spnWidth->setValue(24);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 24).trackWidth, 24, 5000);

        // Every change was made in place: the page loaded once.
        QCOMPARE(loads.count(), 1);
        window->close();
    }
};

int main(int argc, char** argv) {
    // Started as an installed program is: the engine module itself must cope with root.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    return ExecOnDisplay<TestModernStyleWindow>(DisplayServer::X11, argc, argv);
}

#include "test_modernStyleWindow.moc"
