// Every window's flat colours as they reach the screen: the window background, the text boxes,
// the insides of frames and lists. A style paints some controls with gradients and tints of its
// own; the pixels must still be the described colours.
#include "BrowserEngineLoader.h"
#include "FakeScreen.h"
#include "ScriptedDialogs.h"
#include "frmCode.h"
#include "frmColorCapture.h"
#include "frmCredits.h"
#include "frmExport.h"
#include "frmMain.h"
#include "frmMessageBox.h"
#include "frmPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Expected behind controls and inside frames and groups in every window but the credits.
const QColor kWindow(0x9A, 0xC0, 0xED);
// Expected inside text boxes, lists, the code view and the message label.
const QColor kTextBox(0xD9, 0xE7, 0xF5);
// Expected only as the credits window's background.
const QColor kNavy(0x00, 0x00, 0x80);

// A place to look at: a point inside a control (or the window itself), and its colour.
struct Spot {
    // Names the spot in the failure message.
    const char* what;
    // The widget whose coordinates at is given in; when it is the window itself, at is used
    // unmapped.
    QWidget* control;
    QPoint at;
    QColor colour;
};

// Grabs the whole window once and compares each spot, naming every one that differs.
void CheckSpots(QWidget* window, const std::vector<Spot>& spots) {
    // Shown and exposed before the grab, so the style has polished and laid out every control.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // One grab for all spots; each point is mapped into window coordinates.
    const QImage shot = window->grab().toImage();
    QStringList wrong;
    for (const Spot& s : spots) {
        const QPoint p = s.control == window ? s.at : s.control->mapTo(window, s.at);
        const QColor seen = shot.pixelColor(p);
        // Compares rgb() only, so alpha is ignored, and requires an exact match with no tolerance.
        if (seen.rgb() != s.colour.rgb())
            wrong << QStringLiteral("%1 at %2,%3 is %4, not %5")
                         .arg(QLatin1String(s.what))
                         .arg(p.x())
                         .arg(p.y())
                         .arg(seen.name(), s.colour.name());
    }
    // Reports every wrong spot at once rather than stopping at the first.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// A point inset pixels in from the bottom-right corner: a 100 × 20 widget with inset 3 gives (96,
// 16).
QPoint BottomRight(QWidget* w, int inset) {
    return {w->width() - 1 - inset, w->height() - 1 - inset};
}
} // namespace

class TestWindowColours : public QObject {
    Q_OBJECT
private slots:
    void designerWindow() {
        ScriptedDialogs dialogs;
        frmMain w(dialogs);
        CheckSpots(&w, {{"background", w.centralWidget(), {300, 405}, kWindow},
                        {"face box", w.txtHTML[0], {w.txtHTML[0]->width() - 4, 4}, kTextBox},
                        {"base group inside", w.Frame2, {340, 8}, kWindow},
                        {"base group inside, bottom", w.Frame2, {120, 58}, kWindow}});
        // Cleared after the check so a later test in this run starts with the flag false.
        quillmere::modModified::DesignChanged = false;
    }

    void exportWindow() {
        ScriptedDialogs dialogs;
        frmExport w(quillmere::ScrollbarDesign{}, dialogs);
        CheckSpots(&w, {{"background", &w, {5, 5}, kWindow},
                        {"type list, top", w.filetype, {216, 2}, kTextBox},
                        {"type list, bottom", w.filetype, {216, 18}, kTextBox},
                        {"type list, left", w.filetype, {2, 10}, kTextBox},
                        {"file name box, disabled", w.txtExportFileName,
                         BottomRight(w.txtExportFileName, 3), kTextBox}});
    }

    void codeWindow() {
        frmCode w;
        // The spot is given in viewport coordinates, where the text area paints its inside.
        QWidget* view = w.txtHTMLCode->viewport();
        CheckSpots(&w, {{"background", &w, {5, 5}, kWindow},
                        {"code box", view, BottomRight(view, 3), kTextBox}});
    }

    void previewWindow() {
        QTemporaryDir none;
        // Names a file in an empty temporary directory; reset to an empty string at the end so
        // later tests see no module path.
        BrowserEngineLoader::SetModuleFile(none.filePath(QStringLiteral("none.so")));
        frmPreview w(none.filePath(QStringLiteral("page.htm")));
        CheckSpots(&w, {{"background", &w, {5, 5}, kWindow},
                        {"background under the button", &w, BottomRight(&w, 3), kWindow}});
        BrowserEngineLoader::SetModuleFile(QString());
    }

    void messageBox() {
        frmMessageBox w;
        CheckSpots(&w, {{"background", &w, {20, 120}, kWindow},
                        {"message", w.lblMessage, BottomRight(w.lblMessage, 4), kTextBox}});
    }

    void creditsWindow() {
        frmCredits w;
        CheckSpots(&w, {{"background", &w, {5, 5}, kNavy}});
        w.close();
    }

    void captureWindow() {
        FakeScreen screen;
        // The capture window is given a FakeScreen instead of the real screen.
        frmColorCapture w(CaptureTarget::Face, screen);
        CheckSpots(&w, {{"background", &w, {20, 95}, kWindow},
                        {"field frame inside", w.fraColorInfo, {64, 95}, kWindow},
                        {"field frame inside, top", w.fraColorInfo, {100, 6}, kWindow},
                        {"HTML box", w.txtHTML, {w.txtHTML->width() - 4, 4}, kTextBox}});
    }
};

QTEST_MAIN(TestWindowColours)
#include "test_window_colours.moc"
