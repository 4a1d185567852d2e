// The designer window driven as a user drives it, with every dialog answered by a script.
#include "BrowserEngineLoader.h"
#include "CaptionInk.h"
#include "DesignerWindow.h"
#include "Modal.h"
#include "QFileBytes.h"
#include "ScrollbarMockup.h"
#include "btn.h"
#include "frmCode.h"
#include "frmMain.h"
#include "frmMessageBox.h"
#include "frmModernStyle.h"
#include "modMsgBox.h"
#include "pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillmere;
using quillmere::modModified::DesignChanged;

namespace {
// kRest is the text colour every part label has at rest and kRed the colour of the one label lit
// by hovering; kRed is also the colour the scripted dialogs answer with in several tests.
const QColor kRest(0, 0, 255), kRed(255, 0, 0);

// Takes the colour from the palette's current group, so a disabled label reports its disabled
// colour.
QColor LabelColor(QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

// WCAG contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is scaled to 0..1 and made linear (straight division below
    // 0.03928, power curve above), then weighted 0.2126, 0.7152 and 0.0722 for red, green and
    // blue.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance always goes on top, so the ratio is at least 1 whatever the argument
    // order, and the 0.05 offset keeps black finite: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Matches the caption exactly, "&" included, and skips hidden buttons; returns nullptr when no
// visible button has that caption.
btn* ButtonCaptioned(QWidget* window, const QString& caption) {
    for (btn* b : window->findChildren<btn*>())
        if (b->Caption() == caption && b->isVisible())
            return b;
    return nullptr;
}
} // namespace

// QTest runs every private slot on this one object, so dir and its files last for the whole run,
// while init and cleanup give each slot a new window and new ScriptedDialogs with no queued
// answers and no recorded asks.
class TestFrmMain : public QObject, DesignerWindow {
    Q_OBJECT
    QTemporaryDir dir;

    // Only builds a path inside the temporary directory; the file need not exist.
    QString File(const char* name) const { return dir.filePath(name); }

private slots:
    // The window must be exposed before the geometry, grab and key tests can rely on its layout.
    void init() {
        OpenDesigner();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // CloseDesigner clears DesignChanged before deleting, so a test that leaves the design changed
    // cannot bring up a save question during teardown.
    void cleanup() { CloseDesigner(); }

    // A fresh window shows the default colour of each part row, a white base colour, base mode off
    // and nothing changed.
    void loadState() {
        QCOMPARE(w->windowTitle(), QString("Quillmere"));
        QCOMPARE(w->client->size(), QSize(575, 514));
        // One expected hex text per row, in row order; row 6's E0E0E0 is the colour piece 20 of
        // the drawing shows below.
        const char* texts[] = {"C0C0C0", "000000", "FFFFFF", "C0C0C0",
                               "808080", "000000", "E0E0E0"};
        for (int i = 0; i < kPartCount; ++i) {
            QCOMPARE(w->txtHTML[i]->text(), QString(texts[i]));
            QCOMPARE(w->scpart[i]->text(), QString(LabelCaption(kAllParts[i]).data()));
            QCOMPARE(LabelColor(w->scpart[i]), kRest);
        }
        QCOMPARE(DesignChanged, false);
        QCOMPARE(w->txtHTMLBase->text(), QString("FFFFFF"));
        QVERIFY(!w->chkBaseColor->isChecked());
        QCOMPARE(w->chkBaseColor->toolTip(), QString("Keep Transparent"));
        QCOMPARE(w->Frame1->PieceColor(20), QColor(0xE0, 0xE0, 0xE0));
        // The caption keeps its "&" and its trailing space.
        QCOMPARE(w->btnShowPreviewWindow->Caption(), QString("Show &Preview Window "));
    }

    // These are the fixed positions in a 575 by 514 client: the status bar's top at 495 is 514 -
    // 19. Frame1 and picQMX share one rectangle and only one of them is shown at a time. Because
    // geometry() is relative to the parent, the rows from chkBaseColor to btnCaptureBaseColor are
    // placed inside their own parent.
    void layoutPlacesEveryControl() {
        const struct {
            QWidget* control;
            QRect geometry;
        } cases[] = {
            {w->Tool, {0, 0, 575, 40}},
            {w->StatusBar, {0, 495, 575, 19}},
            {w->Frame1, {8, 44, 192, 447}},
            {w->picQMX, {8, 44, 192, 447}},
            {w->scpart[0], {208, 50, 97, 17}},
            {w->scpart[5], {208, 250, 108, 17}},
            {w->scpart[6], {207, 290, 97, 17}},
            {w->lblHex[3], {317, 170, 7, 13}},
            {w->txtHTML[2], {328, 128, 65, 19}},
            {w->btnSelectColor[4], {400, 208, 80, 20}},
            {w->btnCaptureColor[5], {488, 248, 80, 20}},
            {w->btnCaptureColor[6], {487, 288, 80, 20}},
            {w->Frame2, {203, 328, 369, 65}},
            {w->chkBaseColor, {5, 29, 14, 14}},
            {w->lblBaseColor, {24, 16, 53, 41}},
            {w->picColor, {80, 18, 33, 33}},
            {w->txtHTMLBase, {128, 24, 65, 19}},
            {w->btnCaptureBaseColor, {287, 24, 80, 20}},
            {w->btnLoad, {208, 416, 170, 27}},
            {w->btnGenerateCode, {400, 456, 170, 27}},
        };
        // QCOMPARE returns from the slot at the first mismatch, so later cases go unchecked once
        // one fails.
        for (const auto& c : cases)
            QCOMPARE(c.control->geometry(), c.geometry);
    }

    // The large buttons and the menu bar show "&" as the underline of the access key.
    void captionsUnderlineTheirAccessKeys() {
        // Each large button must hold exactly one "&", and CheckMarker must find it drawn as an
        // underline; the failure message carries the caption and the check's own report.
        for (btn* b : {w->btnLoad, w->btnSave, w->btnShowPreviewWindow, w->btnGenerateCode}) {
            QVERIFY2(b->Caption().count('&') == 1, qPrintable(b->Caption()));
            const MarkerCheck check = CheckMarker(*b);
            QVERIFY2(check.ShownAsUnderline(),
                     qPrintable(b->Caption() + ": " + QDebug::toString(check)));
        }
        // The menu bar's top-level titles must come in this order, each with its access key
        // marked.
        QStringList titles;
        for (QAction* a : w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Preview", "&Help"}));
    }

    // An empty QKeySequence means the item must have no shortcut at all.
    void menusAndToolbar() {
        const struct {
            QAction* item;
            const char* caption;
            QKeySequence key;
        } items[] = {
            {w->mnuFileNew, "&New Scrollbar Design", QKeySequence("Ctrl+N")},
            {w->mnuFileOpen, "&Load Scrollbar Design", QKeySequence("Ctrl+L")},
            {w->mnuFileSave, "&Save Scrollbar Design", QKeySequence("Ctrl+S")},
            {w->mnuFileExport, "&Export Scrollbar Design", QKeySequence("Ctrl+E")},
            {w->mnuFileGenerateCode, "&Generate Code", QKeySequence("Ctrl+G")},
            {w->mnuFileExit, "E&xit", QKeySequence("Ctrl+Q")},
            {w->mnuPreviewWindow, "Show &Preview Window", QKeySequence("Ctrl+P")},
            {w->mnuPreviewModernStyle, "&Modern Style...", QKeySequence("Ctrl+M")},
            {w->mnuPreviewInDefaultBrowser, "&Default Browser", QKeySequence()},
            {w->mnuPreviewInInternetExplorer, "Internet Explorer", QKeySequence()},
            {w->mnuHelpContents, "&Contents", QKeySequence("F1")},
            {w->mnuHelpVisit, "Visit Our Internet &Website", QKeySequence()},
            {w->mnuHelpAbout, "&About Quillmere...", QKeySequence()},
        };
        for (const auto& i : items) {
            QCOMPARE(i.item->text(), QString(i.caption));
            QCOMPARE(i.item->shortcut(), i.key);
        }
        // Toolbar actions are told apart by the key in their data; separators carry "phNN" keys
        // and are recorded as "-" among the tips, so tip indices line up with key indices (8 is
        // "explorer", 13 is "exit").
        QStringList keys, tips;
        for (QAction* a : w->Tool->actions()) {
            keys << a->data().toString();
            tips << (a->isSeparator() ? QString("-") : a->toolTip());
        }
        QCOMPARE(keys,
                 QStringList({"new", "load", "save", "export", "generate", "ph01", "show",
                              "default", "explorer", "ph02", "visit", "about", "ph03", "exit"}));
        QCOMPARE(tips.at(0), QString("New Scrollbar Design"));
        QCOMPARE(tips.at(8), QString("Preview In Internet Explorer"));
        QCOMPARE(tips.at(13), QString("Exit Quillmere"));
        QCOMPARE(w->Tool->iconSize(), QSize(32, 32));
    }

    // The colour buttons react to a press of any mouse button, not only to a full left click.
    void choosingAPartColour() {
        dialogs->colorAnswers = {QColor(255, 0, 0)};
        QTest::mousePress(w->btnSelectColor[1], Qt::RightButton); // any mouse button
        // Row 1 drives pieces 16 to 18 of the drawing, while piece 4 keeps row 0's C0C0C0.
        QCOMPARE(w->txtHTML[1]->text(), QString("FF0000"));
        for (int p : {16, 17, 18})
            QCOMPARE(w->Frame1->PieceColor(p), kRed);
        QCOMPARE(w->Frame1->PieceColor(4), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(DesignChanged);
        // Red, chosen as 255,0,0, is stored as 0x0000FF: the red byte is the lowest byte of the
        // stored value.
        QCOMPARE(w->Design().PartColor(ScrollbarPart::Arrow), 0x0000FFu);

        // The first selection of a run preselects black; the next preselects the last colour.
        QCOMPARE(dialogs->colorAsks.at(0).initial, QColor(Qt::black));
        // The first ask of a run opens preselected and expanded, starting from black.
        QVERIFY(dialogs->colorAsks.at(0).preselect && dialogs->colorAsks.at(0).expanded);
        // No answer is queued for this press, so the dialog counts as cancelled, yet it still
        // opens starting from the red just chosen.
        QTest::mousePress(w->btnSelectColor[0], Qt::LeftButton); // cancelled
        QCOMPARE(dialogs->colorAsks.at(1).initial, kRed);
        QCOMPARE(w->txtHTML[0]->text(), QString("C0C0C0"));
        QCOMPARE(w->Frame1->PieceColor(12), QColor(0xC0, 0xC0, 0xC0));
    }

    // With no answer queued the one dialog is cancelled, and the text, the drawing and
    // DesignChanged all stay as they were.
    void cancellingChangesNothing() {
        QTest::mousePress(w->btnSelectColor[2], Qt::LeftButton);
        QCOMPARE(dialogs->colorAsks.size(), 1u);
        QCOMPARE(w->txtHTML[2]->text(), QString("FFFFFF"));
        QVERIFY(!DesignChanged);
    }

    // Base mode on before any part selection: the base dialog then opens neither preselected nor
    // expanded.
    void baseColourDialogFormFollowsTheFirstPartSelection() {
        w->chkBaseColor->click();
        dialogs->colorAnswers = {QColor(0, 128, 255)};
        QTest::mousePress(w->btnSelectBaseColor, Qt::LeftButton);
        QVERIFY(!dialogs->colorAsks.at(0).preselect && !dialogs->colorAsks.at(0).expanded);
        QCOMPARE(w->txtHTMLBase->text(), QString("0080FF"));
        QCOMPARE(w->picColor->palette().color(QPalette::Window), QColor(0, 128, 255));
        QVERIFY(DesignChanged);

        // Back to part mode so the row button is enabled; its press goes unanswered and is
        // cancelled, but it still counts as the first part selection of the run.
        w->chkBaseColor->click();
        QTest::mousePress(w->btnSelectColor[0], Qt::LeftButton);
        w->chkBaseColor->click();
        QTest::mousePress(w->btnSelectBaseColor, Qt::LeftButton);
        // Ask 2 is the second base ask: after that part selection it opens preselected and
        // expanded, starting from the last base colour.
        QVERIFY(dialogs->colorAsks.at(2).preselect && dialogs->colorAsks.at(2).expanded);
        QCOMPARE(dialogs->colorAsks.at(2).initial, QColor(0, 128, 255));
    }

    // The list holds five flags per row, then eight for the base group and the drawing. In part
    // mode only the row flags and the check box are true, so the count is 5 * kPartCount + 1.
    void modeSwitchRestoresEveryControlState() {
        auto states = [this] {
            QList<bool> s;
            for (int i = 0; i < kPartCount; ++i)
                s << w->scpart[i]->isEnabled() << w->lblHex[i]->isEnabled()
                  << w->txtHTML[i]->isEnabled() << w->btnSelectColor[i]->Enabled()
                  << w->btnCaptureColor[i]->Enabled();
            // picQMX and picColor have to be hidden in part mode for the count above to hold, and
            // shown in base mode for the flip check below.
            s << w->picQMX->isVisible() << w->picColor->isVisible() << w->lblBaseColor->isEnabled()
              << w->lblHexBase->isEnabled() << w->txtHTMLBase->isEnabled()
              << w->btnSelectBaseColor->Enabled() << w->btnCaptureBaseColor->Enabled()
              << w->chkBaseColor->isEnabled();
            return s;
        };
        const QList<bool> off = states();
        QVERIFY(off.count(true) == 5 * kPartCount + 1); // part rows and the check box only
        // setText followed by an explicit textEdited stands in for typing, since setText alone
        // does not emit textEdited.
        w->txtHTML[3]->setText("typed");
        emit w->txtHTML[3]->textEdited("typed");
        const ScrollbarDesign before = w->Design();

        QTest::mouseClick(w->chkBaseColor, Qt::LeftButton);
        QVERIFY(w->Design().BaseMode());
        const QList<bool> on = states();
        // Every entry flips except the last, the check box, which stays enabled in both modes.
        for (int k = 0; k < off.size() - 1; ++k)
            QCOMPARE(on.at(k), !off.at(k));
        // The base swatch shows the default base text FFFFFF.
        QCOMPARE(w->picColor->palette().color(QPalette::Window), QColor(Qt::white));

        // Switching back restores every state, the whole design and the typed text, and the switch
        // back and forth leaves DesignChanged false.
        QTest::mouseClick(w->chkBaseColor, Qt::LeftButton);
        QCOMPARE(states(), off);
        QCOMPARE(w->Design(), before);
        QCOMPARE(w->txtHTML[3]->text(), QString("typed"));
        QVERIFY(!DesignChanged);
    }

    // Typing stores the text as it stands but leaves the colour value and the drawing at C0C0C0,
    // and it never sets DesignChanged.
    void typingChangesOnlyTheText() {
        w->txtHTML[0]->selectAll();
        QTest::keyClicks(w->txtHTML[0], "red");
        QCOMPARE(w->Design().PartText(ScrollbarPart::Face), std::string("red"));
        QCOMPARE(w->Design().PartColor(ScrollbarPart::Face), 0xC0C0C0u);
        QCOMPARE(w->Frame1->PieceColor(4), QColor(0xC0, 0xC0, 0xC0));
        w->chkBaseColor->click();
        w->txtHTMLBase->selectAll();
        QTest::keyClicks(w->txtHTMLBase, "abc");
        QCOMPARE(w->Design().BaseText(), std::string("abc"));
        QVERIFY(!DesignChanged);
        // Neither New nor closing asks after mere typing.
        w->mnuFileNew->trigger();
        QVERIFY(dialogs->messageAsks.empty());
    }

    // An unchanged design renews without a question.
    void newAsksOnlyAfterAChangeAndKeepsTheBase() {
        w->mnuFileNew->trigger();
        QVERIFY(dialogs->messageAsks.empty());

        w->chkBaseColor->click();
        // Answers are used in order: the base dialog takes 1,2,3 and the row 6 dialog takes red.
        dialogs->colorAnswers = {QColor(1, 2, 3), QColor(255, 0, 0)};
        QTest::mousePress(w->btnSelectBaseColor, Qt::LeftButton);
        w->chkBaseColor->click();
        QTest::mousePress(w->btnSelectColor[6], Qt::LeftButton);
        w->chkBaseColor->click(); // New leaves base mode on
        dialogs->messageAnswers = {QMessageBox::No};
        // No discards the changes without a save dialog; row 6 goes back to E0E0E0, but base mode
        // and the base colour 010203 stay.
        w->ToolButton("new")->trigger();
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        const auto& ask = dialogs->messageAsks.at(0);
        QCOMPARE(ask.title, QString("Quillmere"));
        QCOMPARE(ask.text, QString("You have made changes in the current scrollbar design. Would "
                                   "you like to save it before existing?"));
        QCOMPARE(ask.icon, QMessageBox::Information);
        QCOMPARE(ask.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(dialogs->fileAsks.empty());
        QCOMPARE(w->txtHTML[6]->text(), QString("E0E0E0"));
        QCOMPARE(w->Frame1->PieceColor(20), QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(w->Design().BaseMode() && w->chkBaseColor->isChecked() && w->picQMX->isVisible());
        QCOMPARE(w->txtHTMLBase->text(), QString("010203"));
        QVERIFY(!DesignChanged);

        // Yes saves first, and New goes on even when that save is cancelled.
        DesignChanged = true;
        // Yes asks for a file first; no file answer is queued, so the save is cancelled, yet New
        // still goes on and clears DesignChanged.
        dialogs->messageAnswers = {QMessageBox::Yes};
        w->mnuFileNew->trigger();
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QCOMPARE(dialogs->fileAsks.at(0).title, QString("Save Scrollbar Design"));
        QVERIFY(!DesignChanged);
    }

    // The modern-style window follows what is chosen and typed here, its style is the design's,
    // and New puts the classic style back.
    void modernStyleWindowFollowsTheDesignAndNewResetsTheStyle() {
        // The browser engine loader is pointed at a path that does not exist in the temporary
        // directory, and it is reset to an empty path at the end.
        BrowserEngineLoader::SetModuleFile(File("no-engine-here.so"));
        w->mnuPreviewModernStyle->trigger();
        frmModernStyle* style = w->ModernStyleWindow();
        QVERIFY(style && style->isVisible());
        dialogs->colorAnswers = {QColor(255, 0, 0)};
        QTest::mousePress(w->btnSelectColor[0], Qt::LeftButton);
        // The modern-style window updates its rules after the design changes rather than at once,
        // hence QTRY_.
        QTRY_VERIFY(style->ShownRules().contains("background-color: #FF0000;"));
        w->txtHTML[6]->selectAll();
        QTest::keyClicks(w->txtHTML[6], "123456");
        QTRY_VERIFY(style->ShownRules().contains("background-color: #123456;"));

        DesignChanged = false;
        style->cboLook->setFocus();
        // Down moves the look box from index 0 to index 1, which this test shows to be Flat;
        // changing the look marks the design changed.
        QTest::keyClick(style->cboLook, Qt::Key_Down);
        QCOMPARE(w->Design().Style().look, ScrollbarLook::Flat);
        QVERIFY(DesignChanged);
        const QString path = File("flat.qmx");
        dialogs->fileAnswers = {path};
        w->mnuFileSave->trigger();
        QVERIFY(!DesignChanged);
        w->mnuFileNew->trigger();
        // New puts back a default-built ModernStyle, and the window's box returns to index 0.
        QCOMPARE(w->Design().Style(), ModernStyle{});
        QTRY_COMPARE(style->cboLook->currentIndex(), 0);
        QVERIFY(style->ShownRules().contains("the full 3D look"));
        // Loaded again, the file gives the flat style back, shown in the window.
        w->OpenDesignFile(path);
        QCOMPARE(w->Design().Style().look, ScrollbarLook::Flat);
        QTRY_COMPARE(style->cboLook->currentIndex(), 1);

        // The command again shows the same window.
        w->mnuPreviewModernStyle->trigger();
        QCOMPARE(w->ModernStyleWindow(), style);
        BrowserEngineLoader::SetModuleFile(QString());
    }

    // Each change of the record is told once, however many controls show it: a loaded file is
    // one change, not one per part.
    void aChangeOfTheDesignIsToldOnce() {
        // The spy counts DesignEdited emissions; each step must emit exactly one, however many
        // rows and controls it updates.
        QSignalSpy told(w, &frmMain::DesignEdited);
        const QString path = File("told.qmx");
        // The file to load holds a default-built design, written in the program's own format.
        QVERIFY(Spit(path, WriteDesignFile(ScrollbarDesign{})));
        const struct Step {
            const char* what;
            std::function<void()> act;
        } steps[] = {
            {"a colour chosen",
             [&] {
                 dialogs->colorAnswers = {QColor(255, 0, 0)};
                 QTest::mousePress(w->btnSelectColor[0], Qt::LeftButton);
             }},
            {"a file loaded", [&] { w->OpenDesignFile(path); }},
            {"base mode", [&] { w->chkBaseColor->click(); }},
            {"a base colour typed", [&] { QTest::keyClick(w->txtHTMLBase, Qt::Key_A); }},
            {"New", [&] { w->mnuFileNew->trigger(); }},
        };
        // The steps run in order on one window, so each acts on the state left by the one before
        // it.
        for (const Step& step : steps) {
            told.clear();
            step.act();
            QVERIFY2(
                told.count() == 1,
                qPrintable(
                    QString("%1: told %2 times").arg(QLatin1String(step.what)).arg(told.count())));
        }
        // Showing the design is no change of it.
        told.clear();
        // No file answer is queued, so the open dialog is cancelled and nothing is emitted.
        w->mnuFileOpen->trigger(); // cancelled
        QCOMPARE(told.count(), 0);
    }

    // The saved bytes must equal WriteDesignFile of the design exactly, and a successful write
    // clears the remembered file name.
    void saveAndLoadRoundTripTheExactBytes() {
        dialogs->colorAnswers = {QColor(255, 0, 0)};
        QTest::mousePress(w->btnSelectColor[0], Qt::LeftButton);
        const QString path = File("design.qmx");
        dialogs->fileAnswers = {path};
        w->mnuFileSave->trigger();
        const auto& save = dialogs->fileAsks.at(0);
        QCOMPARE(save.kind, QString("save"));
        QCOMPARE(save.filter, QString("Quillmere Files (*.qmx)"));
        QCOMPARE(Slurp(path), WriteDesignFile(w->Design()));
        // Seven characters of mode word come first, so the twelve characters from offset 7 are the
        // first field, here row 0's red.
        QCOMPARE(Slurp(path).substr(7, 12), std::string("FF00000000FF"));
        QVERIFY(!DesignChanged);
        QVERIFY(w->dlgOpenDialog.FileName.isEmpty());

        w->mnuFileNew->trigger();
        dialogs->fileAnswers = {path};
        // Load answers a middle-button press too, and opens with no name suggested.
        QTest::mousePress(w->btnLoad, Qt::MiddleButton);
        const auto& load = dialogs->fileAsks.at(1);
        QCOMPARE(load.kind, QString("open"));
        QCOMPARE(load.title, QString("Select a file to open"));
        QCOMPARE(load.name, QString()); // the name was cleared once the file was written
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));
        QCOMPARE(w->Frame1->PieceColor(4), kRed);
        QVERIFY(!DesignChanged);

        // A base file switches the window into base mode and leaves the parts alone.
        Spit(path, "qmxbaseFF80000080FF");
        dialogs->fileAnswers = {path};
        w->mnuFileOpen->trigger();
        QVERIFY(w->chkBaseColor->isChecked() && w->picQMX->isVisible());
        QCOMPARE(w->txtHTMLBase->text(), QString("FF8000"));
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));
    }

    // The existing file's contents are only a marker to check whether it was overwritten.
    void replacingAsksAndNoKeepsTheOldFile() {
        const QString path = File("keep.qmx");
        Spit(path, "old");
        DesignChanged = true;
        dialogs->fileAnswers = {path};
        // No keeps the old file and DesignChanged, and the chosen name stays remembered for the
        // next dialog.
        dialogs->messageAnswers = {QMessageBox::No};
        w->mnuFileSave->trigger();
        QCOMPARE(dialogs->messageAsks.at(0).text,
                 QString("The file already exists. Would you like to replace it?"));
        QCOMPARE(dialogs->messageAsks.at(0).title, QString("Quillmere"));
        QCOMPARE(dialogs->messageAsks.at(0).icon, QMessageBox::Warning);
        QCOMPARE(Slurp(path), std::string("old"));
        QVERIFY(DesignChanged);
        QCOMPARE(w->dlgOpenDialog.FileName, path); // offered again next time

        // Yes to the same question overwrites the file with the current design.
        dialogs->fileAnswers = {path};
        dialogs->messageAnswers = {QMessageBox::Yes};
        w->mnuFileSave->trigger();
        QCOMPARE(Slurp(path), WriteDesignFile(w->Design()));
        QVERIFY(!DesignChanged);
    }

    // The folder does not exist, so writing fails; the message adds the path and the system's
    // error text, no file is made, and the design still counts as changed.
    void aFailedSaveSaysSoAndStillCountsAsChanged() {
        DesignChanged = true;
        dialogs->fileAnswers = {File("no-such-folder/x.qmx")};
        w->mnuFileSave->trigger();
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        QCOMPARE(dialogs->messageAsks.at(0).title, QString("Quillmere"));
        QCOMPARE(dialogs->messageAsks.at(0).text,
                 "The scrollbar design could not be saved.\n\nCannot create a file beside \"" +
                     File("no-such-folder/x.qmx") + "\": No such file or directory");
        QVERIFY(DesignChanged);
        QVERIFY(!QFile::exists(File("no-such-folder/x.qmx")));
    }

    // Each case gives the file contents, the flag before loading, whether a warning is shown and
    // the flag afterwards. A wrong mode word warns and leaves the flag as it was; an empty file
    // changes nothing; truncated or malformed bodies load silently.
    void loadingFaultyFiles() {
        const struct {
            const char* name;
            std::string bytes;
            bool startChanged;
            bool message;
            bool changedAfter;
        } cases[] = {
            {"not a design file", "<html>", true, true, true},
            {"not a design file, unchanged", "xy", false, true, false},
            {"empty", "", true, false, true},
            {"ends early", "qmxnoneFF00000000FF0000", false, false, true},
            {"ends before any colour", "qmxnoneFF0000", false, false, false},
            {"bad colour field", "qmxnone00FF00FF00000000000GG000", false, false, true},
            {"ends after the mode word", "qmxnone", false, false, false},
        };
        for (const auto& c : cases) {
            // All cases reuse one path, overwritten each round; messageAsks is cleared each time
            // so the size check sees only this load.
            const QString path = File("faulty.qmx");
            Spit(path, c.bytes);
            DesignChanged = c.startChanged;
            dialogs->messageAsks.clear();
            dialogs->fileAnswers = {path};
            w->mnuFileOpen->trigger();
            QVERIFY2(dialogs->messageAsks.size() == (c.message ? 1u : 0u), c.name);
            if (c.message) {
                QCOMPARE(dialogs->messageAsks.at(0).text,
                         QString("The file is not a valid Quillmere file"));
                QCOMPARE(dialogs->messageAsks.at(0).title, QString("Quillmere"));
                QCOMPARE(dialogs->messageAsks.at(0).icon, QMessageBox::Warning);
            }
            QVERIFY2(DesignChanged == c.changedAfter, c.name);
        }
        // A file that cannot be opened changes nothing, silently.
        DesignChanged = true;
        dialogs->messageAsks.clear();
        dialogs->fileAnswers = {File("missing.qmx")};
        w->mnuFileOpen->trigger();
        QVERIFY(dialogs->messageAsks.empty() && DesignChanged);
        QVERIFY(!QFile::exists(File("missing.qmx")));
        QCOMPARE(w->dlgOpenDialog.FileName, File("missing.qmx"));
    }

    // Opening a pipe for reading waits for a writer: Load must refuse it unopened, with a
    // message, instead of freezing the window. A helper releases a stuck reader so that a
    // fault fails the test instead of hanging it.
    void loadingAPipeOrADeviceIsRefusedAtOnce() {
        // The FIFO sits in the temporary directory; with no writer, opening it for reading would
        // block.
        const QString fifo = File("pipe.qmx");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        std::promise<void> loaded;
        // The helper waits five seconds for the loads to finish; on timeout it opens the FIFO for
        // writing without blocking and closes it at once, so a stuck reader returns and the test
        // fails rather than hangs.
        auto release = std::async(std::launch::async, [&fifo, done = loaded.get_future()] {
            if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout)
                ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
        });
        // /dev/zero is a character device; it and the FIFO must both be refused with the same
        // message before anything is read.
        for (const QString& path : {fifo, QString("/dev/zero")}) {
            DesignChanged = true;
            dialogs->messageAsks.clear();
            dialogs->fileAnswers = {path};
            const ScrollbarDesign before = w->Design();
            w->mnuFileOpen->trigger();
            QCOMPARE(dialogs->messageAsks.size(), 1u);
            QCOMPARE(dialogs->messageAsks.at(0).text,
                     "Cannot load \"" + path + "\": it is not a regular file.");
            QCOMPARE(dialogs->messageAsks.at(0).title, QString("Quillmere"));
            QVERIFY(w->Design() == before && DesignChanged);
            QCOMPARE(w->dlgOpenDialog.FileName, path); // nothing was opened
        }
        // If a check returns early, set_value is never reached; the helper then runs into its
        // timeout, and the std::async future's destructor waits for it at the end of the slot.
        loaded.set_value();
    }

    // One mouse click and one Alt+S must each ask for a file exactly once.
    void onePressSavesOnceAndSoDoesAltS() {
        QTest::mouseClick(w->btnSave, Qt::LeftButton);
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(dialogs->fileAsks.size(), 2u);
    }

    // Each underlined letter runs its button's command once, with the pressed look.
    void accessKeysRunTheirCommandOnce() {
        QTest::keyClick(w, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QCOMPARE(dialogs->fileAsks.at(0).kind, QString("open"));
        // After its access key, the load button is left showing its pressed look.
        QCOMPARE(w->btnLoad->State(), ButtonState::Pressed);
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(dialogs->fileAsks.size(), 2u);
        QCOMPARE(dialogs->fileAsks.at(1).kind, QString("save"));

        // Alt+G opens the code window once; there Alt+A copies and Alt+C closes.
        int opened = 0;
        QString copied;
        bool copyPressed = false, stayedOpen = false;
        // The callback runs once the code window comes up as a modal; the scope guard rejects it
        // whatever happens, so a failing check cannot leave the test waiting on it.
        const auto answered = WhenModal([&](QWidget* modal) {
            ++opened;
            auto* code = qobject_cast<frmCode*>(modal);
            QVERIFY(code);
            // Whatever fails below, the window goes, so the test cannot hang on it.
            const auto closeAnyway = qScopeGuard([code] { code->reject(); });
            code->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == code);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(code, Qt::Key_A, Qt::AltModifier);
            copied = QGuiApplication::clipboard()->text();
            copyPressed = code->btnCopy->State() == ButtonState::Pressed;
            stayedOpen = code->isVisible();
            // Alt+A copies and leaves the window open; Alt+C closes it, so no modal widget remains
            // afterwards.
            QTest::keyClick(code, Qt::Key_C, Qt::AltModifier);
        });
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(opened, 1);
        QVERIFY(stayedOpen);
        QVERIFY(copied.contains("scrollbar"));
        QVERIFY(copyPressed);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(copied.contains("scrollbar-face-color: #C0C0C0;"));
        // Alt+G asks for no file: the count stays at the two asks from Alt+L and Alt+S.
        QCOMPARE(dialogs->fileAsks.size(), 2u);
    }

    // The toolbar and status bar stretch to the new client width and the status bar stays on the
    // bottom edge, while the other controls keep their fixed positions.
    void resizingKeepsTheBarsAtTheEdgesAndTheBackgroundBlue() {
        w->resize(760, 700);
        QTRY_COMPARE(w->client->width(), 760);
        const QSize client = w->client->size();
        QCOMPARE(w->Tool->geometry(), QRect(0, 0, client.width(), 40));
        QCOMPARE(w->StatusBar->geometry(), QRect(0, client.height() - 19, client.width(), 19));
        QCOMPARE(w->btnLoad->geometry(), QRect(208, 416, 170, 27));
        QCOMPARE(w->Frame2->geometry(), QRect(203, 328, 369, 65));
        const QImage shot = w->client->grab().toImage();
        // Both points lie on bare background outside every control, so they must show the
        // background blue 9A C0 ED.
        QCOMPARE(shot.pixelColor(700, 300), QColor(0x9A, 0xC0, 0xED));
        QCOMPARE(shot.pixelColor(300, client.height() - 40), QColor(0x9A, 0xC0, 0xED));
        // The status bar's right end moves with the edge: its last panel ends near it.
        QVERIFY(w->StatusPanel[2]->geometry().right() > client.width() - 8);
    }

    // Disabled labels must keep a contrast of at least 3 against the blue background, while
    // disabled line edits keep the platform's own disabled text colour.
    void disabledRowsReadAsDisabled() {
        const QColor blue(0x9A, 0xC0, 0xED);
        const QColor platformDisabled =
            QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        // At start the base group is disabled; in base mode the part rows are.
        QVERIFY(Contrast(w->lblBaseColor->palette().color(QPalette::Disabled, QPalette::WindowText),
                         blue) >= 3.0);
        QCOMPARE(w->txtHTMLBase->palette().color(QPalette::Disabled, QPalette::Text),
                 platformDisabled);
        w->chkBaseColor->click();
        for (int i = 0; i < kPartCount; ++i) {
            QVERIFY(!w->txtHTML[i]->isEnabled());
            QCOMPARE(w->txtHTML[i]->palette().color(QPalette::Disabled, QPalette::Text),
                     platformDisabled);
            for (QLabel* label : {w->scpart[i], w->lblHex[i]}) {
                // foregroundRole with the current group gives what a disabled label actually
                // shows; it must differ from kRest and still stand out from the background.
                const QColor shown =
                    label->palette().color(label->foregroundRole()); // the current group
                QVERIFY2(Contrast(shown, blue) >= 3.0, qPrintable(label->text()));
                QVERIFY(shown != kRest);
            }
        }
        // Enabled again, the rows show their own colours.
        w->chkBaseColor->click();
        QCOMPARE(LabelColor(w->scpart[0]), kRest);
        // Once enabled again, a row's text colour matches the palette's ButtonText.
        QCOMPARE(w->txtHTML[0]->palette().color(QPalette::Text),
                 w->txtHTML[0]->palette().color(QPalette::ButtonText));
    }

    // Alt+P opens the preview menu, and once it is hidden the button is back to its normal look.
    void altPOpensThePreviewMenu() {
        QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(w->mnuPreview->isVisible());
        w->mnuPreview->hide();
        QCOMPARE(w->btnShowPreviewWindow->State(), ButtonState::Normal);
    }

    void toolbarButtonsDoWhatTheirMenuItemsDo() {
        // No file answers are queued, so both dialogs are cancelled after being recorded.
        dialogs->fileAnswers = {};
        w->ToolButton("load")->trigger();
        w->ToolButton("save")->trigger();
        QCOMPARE(dialogs->fileAsks.size(), 2u);
        QCOMPARE(dialogs->fileAsks.at(0).kind, QString("open"));
        QCOMPARE(dialogs->fileAsks.at(1).kind, QString("save"));
        w->Tool_ButtonClick("ph01"); // separators and unknown keys do nothing
        w->Tool_ButtonClick("NEW");
        QCOMPARE(dialogs->fileAsks.size(), 2u);
    }

    // Each case pairs a drawing piece with the row label it lights: piece 6 lights row 5, 17 row
    // 1, 4 row 0, 20 row 6, and 0 row 3.
    void hoverHighlightsThePartsLabel() {
        const struct {
            int piece;
            int label;
        } cases[] = {{6, 5}, {17, 1}, {4, 0}, {20, 6}, {0, 3}};
        for (const auto& c : cases) {
            emit w->Frame1->scrollbar_MouseMove(c.piece);
            for (int j = 0; j < kPartCount; ++j)
                QCOMPARE(LabelColor(w->scpart[j]), j == c.label ? kRed : kRest);
        }
        // Over a control the highlight stays; over the bare background it goes.
        QTest::mouseMove(w->txtHTML[0]);
        QCOMPARE(LabelColor(w->scpart[3]), kRed);
        w->Form_MouseMove(QPoint(204, 20 + 40 + 400)); // empty background
        QCOMPARE(LabelColor(w->scpart[3]), kRest);
    }

    void generateCodeShowsAndCopiesTheCode() {
        w->txtHTML[0]->setText("123456");
        emit w->txtHTML[0]->textEdited("123456");
        QString shown;
        // The callback records the code as shown, appends a line and copies, pressing the button
        // with the right mouse button, then closes the window.
        const auto answered = WhenModal([&shown](QWidget* modal) {
            auto* code = qobject_cast<frmCode*>(modal);
            QVERIFY(code);
            QCOMPARE(code->windowTitle(), QString("Quillmere - HTML Code"));
            shown = code->txtHTMLCode->toPlainText();
            code->txtHTMLCode->appendPlainText("edited");
            QTest::mousePress(code->btnCopy, Qt::RightButton);
            QTest::mousePress(code->btnClose, Qt::LeftButton);
        });
        QTest::mousePress(w->btnGenerateCode, Qt::LeftButton);
        QString expected = QString::fromStdString(GenerateHTMLCode(w->Design()));
        // The generated code uses CRLF line ends, but the text box gives back plain "\n", so the
        // expected text is converted before the comparison.
        expected.replace("\r\n", "\n");
        QCOMPARE(shown, expected);
        QVERIFY(shown.contains("   scrollbar-face-color: #123456;"));
        // The clipboard holds the edited contents of the box, so Copy copies what is shown rather
        // than the generated string.
        QCOMPARE(QGuiApplication::clipboard()->text(), expected + "\nedited");
    }

    // With DesignChanged set, closing asks through frmMessageBox; pressing "&Yes" records 1 as the
    // last result.
    void closingAsksThroughTheProgramsOwnBox() {
        DesignChanged = true;
        QString heading;
        const auto answered = WhenModal([&heading](QWidget* box) {
            if (auto* msg = qobject_cast<frmMessageBox*>(box))
                heading = msg->lblInfo->text();
            QTest::mouseClick(ButtonCaptioned(box, "&Yes"), Qt::LeftButton);
        });
        w->close();
        QCOMPARE(heading, QString("Save Changes ??"));
        QCOMPARE(modMsgBox::LastMsgResult, short(1));
        // Yes opens the save dialog, which no queued answer fills, and the window still closes.
        QCOMPARE(dialogs->fileAsks.size(), 1u); // Yes saves; the cancelled save ends nothing
        QVERIFY(!w->isVisible());
    }

    // Lights 1, 2 and 4 are held as grey, green and red; panel 1 is green and panel 2 grey while
    // no message box is open.
    void statusLightsFollowTheMessageBox() {
        const auto grey = pictures::Light(1).toImage(), green = pictures::Light(2).toImage(),
                   red = pictures::Light(4).toImage();
        QCOMPARE(w->StatusPanel[1]->pixmap().toImage(), green);
        QCOMPARE(w->StatusPanel[2]->pixmap().toImage(), grey);
        // An opening box turns panel 1 grey and panel 2 red; closing it turns panel 1 green again,
        // and panel 2 is not checked then.
        emit modMsgBox::Notifier()->Opened();
        QCOMPARE(w->StatusPanel[1]->pixmap().toImage(), grey);
        QCOMPARE(w->StatusPanel[2]->pixmap().toImage(), red);
        emit modMsgBox::Notifier()->Closed();
        QCOMPARE(w->StatusPanel[1]->pixmap().toImage(), green);
    }
};

// QTEST_MAIN builds the application and runs each private slot with init and cleanup around it;
// the moc file is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFrmMain)
#include "test_frmMain.moc"
