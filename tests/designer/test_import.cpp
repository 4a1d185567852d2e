// The Import command of the designer: one rule, several, none, with every dialog answered by a
// script and the list window answered by the test.
#include "DesignerWindow.h"
#include "Modal.h"
#include "QFileBytes.h"
#include "ScrollbarMockup.h"
#include "btn.h"
#include "frmImport.h"
#include "frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace quillmere;
using quillmere::modModified::DesignChanged;

namespace {
// Answers the list window once it is up: picks a row (or none) and presses a button.
[[nodiscard]] ModalWatch AnswerList(int row, bool import, QStringList* seen = nullptr) {
    // WhenModal runs the lambda once an frmImport goes modal; the returned watch must be kept
    // alive across the trigger that opens the list, which is why it is nodiscard and callers hold
    // it in a local.
    return WhenModal<frmImport>([=](frmImport& list) {
        // Rows are recorded as "selector|line|colours" only when the caller passes a list; line is
        // the rule's line in the file, as the expected ".box|3" after a blank line shows.
        if (seen)
            for (int i = 0; i < list.lstRules->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list.lstRules->topLevelItem(i);
                *seen << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
            }
        // A row past the end yields a null item, so no row is current.
        list.lstRules->setCurrentItem(list.lstRules->topLevelItem(row));
        // Only a press is sent; the test relies on the button acting on the press.
        QTest::mousePress(import ? list.btnImport : list.btnCancel, Qt::LeftButton);
    });
}
} // namespace

// Each slot gets a freshly opened designer from init and closes it in cleanup; the temporary
// folder lives as long as the test object, so files named alike in different slots overwrite each
// other.
class TestImport : public QObject, DesignerWindow {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes the content to a file of that name in the temporary folder and returns its full path
    // for the scripted file dialog to answer with.
    QString Page(const char* name, const std::string& content) {
        const QString path = dir.filePath(name);
        Spit(path, content);
        return path;
    }

private slots:
    void init() {
        OpenDesigner();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup() { CloseDesigner(); }

    // In the File menu after the design-file commands, on a key no other command uses.
    void commandSitsInTheFileMenu() {
        QCOMPARE(w->mnuFileImport->text(), QString("&Import Style Sheet or Page..."));
        QCOMPARE(w->mnuFileImport->shortcut(), QKeySequence("Ctrl+I"));
        const QList<QAction*> items = w->mnuFile->actions();
        // The command must come after Export and before Generate Code in the File menu's order.
        QVERIFY(items.indexOf(w->mnuFileImport) > items.indexOf(w->mnuFileExport));
        QVERIFY(items.indexOf(w->mnuFileImport) < items.indexOf(w->mnuFileGenerateCode));
        QList<QKeySequence> keys;
        for (QAction* a : w->findChildren<QAction*>())
            if (!a->shortcut().isEmpty())
                keys << a->shortcut();
        QCOMPARE(keys.count(QKeySequence("Ctrl+I")), 1);
        // No toolbar action carries the "import" data, so Import is reachable from the menu and
        // its key only.
        for (QAction* a : w->Tool->actions())
            QVERIFY(a->data().toString() != "import");
    }

    void oneRuleBecomesTheDesign() {
        const QString page =
            Page("forum.tpl", "<html><head><style>\n<!--\nBODY { SCROLLBAR-FACE-COLOR: #DEE3E7;"
                              " SCROLLBAR-TRACK-COLOR: #EFEFEF }\n-->\n</style></head></html>");
        // The scripted file dialog answers the next open request with this page's path.
        dialogs->fileAnswers = {page};
        // Here the command is reached by its shortcut; the other slots trigger the menu action.
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(dialogs->fileAsks.size(), 1u);
        QCOMPARE(dialogs->fileAsks[0].kind, QString("open"));
        QCOMPARE(dialogs->fileAsks[0].title, QString("Import Style Sheet or Page"));
        QVERIFY(dialogs->fileAsks[0].filter.startsWith("Style Sheets and Pages (*.css *.scss *.sass *.less *.htm "));
        QVERIFY(dialogs->fileAsks[0].filter.endsWith(";;All Files (*)"));
        // Box 0 is the face and box 6 the track; the boxes hold the hex digits without the leading
        // hash.
        QCOMPARE(w->txtHTML[0]->text(), QString("DEE3E7"));
        QCOMPARE(w->txtHTML[6]->text(), QString("EFEFEF"));
        QCOMPARE(w->txtHTML[1]->text(), QString("000000")); // unset: the classic colour
        // Pieces 12 and 20 belong to the face and track parts, so the mock-up repaints as soon as
        // the import fills the boxes.
        QCOMPARE(w->Frame1->PieceColor(12), QColor(0xDE, 0xE3, 0xE7));
        QCOMPARE(w->Frame1->PieceColor(20), QColor(0xEF, 0xEF, 0xEF));
        // The design is saved nowhere yet: closing will ask.
        QVERIFY(DesignChanged);
        QVERIFY(dialogs->messageAsks.empty());
        // An imported design has no file name of its own, so a later save has to ask for one.
        QVERIFY(w->dlgOpenDialog.FileName.isEmpty());
    }

    void aBaseAloneSwitchesToBaseMode() {
        // A rule that sets only the base colour switches the designer into base mode.
        dialogs->fileAnswers = {Page("base.css", "html { scrollbar-base-color: #336699 }")};
        w->mnuFileImport->trigger();
        QVERIFY(w->chkBaseColor->isChecked());
        QCOMPARE(w->txtHTMLBase->text(), QString("336699"));
        // In base mode the part boxes are disabled.
        QVERIFY(!w->txtHTML[0]->isEnabled());
        QVERIFY(DesignChanged);
    }

    // In base mode the part boxes are hidden behind the base: a rule of parts is the design
    // now, so base mode ends and its parts show.
    void aRuleOfPartsEndsBaseMode() {
        // Base mode is entered first so the import has to leave it.
        w->chkBaseColor->click();
        QVERIFY(w->Design().BaseMode());
        dialogs->fileAnswers = {Page("parts.css", "body { scrollbar-face-color: #DEE3E7 }")};
        w->mnuFileImport->trigger();
        QVERIFY(!w->Design().BaseMode());
        QVERIFY(!w->chkBaseColor->isChecked());
        QVERIFY(w->txtHTML[0]->isEnabled());
        QCOMPARE(w->txtHTML[0]->text(), QString("DEE3E7"));
        // Leaving base mode disables the base box again.
        QVERIFY(!w->txtHTMLBase->isEnabled());
    }

    // Each rule's colours as swatches, face to track and then the base, in the colours the rule
    // sets; a rule is taken by Return, the keypad's Enter or a double-click as by Import.
    void theListShowsTheColoursAndTakesARuleAsImportDoes_data() {
        // Each row repeats the same slot with one way of taking a rule from the list.
        QTest::addColumn<QString>("how");
        for (const char* how : {"Return", "keypad Enter", "double-click"})
            QTest::newRow(how) << QString(how);
    }
    void theListShowsTheColoursAndTakesARuleAsImportDoes() {
        QFETCH(QString, how);
        dialogs->fileAnswers = {Page("two.css", "a { scrollbar-face-color: #FF8000;"
                                                " scrollbar-track-color: #0000FF }\n"
                                                "b { scrollbar-face-color: #00FF00 }")};
        QImage swatches;
        // The lambda captures by reference because it writes the swatch image read after the
        // trigger returns.
        const auto answer = WhenModal<frmImport>([&](frmImport& list) {
            const QTreeWidgetItem* first = list.lstRules->topLevelItem(0);
            // Column 2's icon is rendered at the list's icon size so its pixels can be tested
            // after the list closes.
            swatches = first->icon(2).pixmap(list.lstRules->iconSize()).toImage();
            QTreeWidgetItem* second = list.lstRules->topLevelItem(1);
            // The second rule is made current first so the key or double-click takes it and not
            // the first.
            list.lstRules->setCurrentItem(second);
            if (how == "double-click") {
                // As the window system delivers one: a click, then the second press.
                const QPoint at = list.lstRules->visualItemRect(second).center();
                // The lone click before the double-click mirrors the event order a window system
                // produces.
                QTest::mouseClick(list.lstRules->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list.lstRules->viewport(), Qt::LeftButton, {}, at);
            } else if (how == "Return")
                QTest::keyClick(list.lstRules, Qt::Key_Return);
            else
                QTest::keyClick(list.lstRules, Qt::Key_Enter, Qt::KeypadModifier);
        });
        w->mnuFileImport->trigger();
        // The second rule's face colour is in the design, so the key or double-click took the
        // current row.
        QCOMPARE(w->txtHTML[0]->text(), QString("00FF00"));
        // The middle of each 12-pixel square; they stand 14 pixels apart.
        const auto swatch = [&](int i) { return swatches.pixelColor(i * 14 + 6, 7); };
        QCOMPARE(swatch(0), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(swatch(6), QColor(0x00, 0x00, 0xFF));
    }

    void severalRulesAreListedAndTheChosenOneTaken() {
        // Colour names in the file appear as written in the list but are turned into hex in the
        // boxes: navy becomes 000080.
        dialogs->fileAnswers = {Page("two.css", "body { scrollbar-face-color: red }\n"
                                                "\n.box { scrollbar-face-color: #00FF00;"
                                                " scrollbar-base-color: navy }")};
        QStringList seen;
        const auto answer = AnswerList(1, true, &seen);
        w->mnuFileImport->trigger();
        QCOMPARE(seen, QStringList({"body|1|face red", ".box|3|face #00FF00, base navy"}));
        QCOMPARE(w->txtHTML[0]->text(), QString("00FF00"));
        // A rule that sets parts and a base stays in parts mode; the base box is still filled.
        QVERIFY(!w->chkBaseColor->isChecked());
        QCOMPARE(w->txtHTMLBase->text(), QString("000080"));
        QVERIFY(DesignChanged);
    }

    // A page that declares its encoding lists its selectors in their own characters.
    void aPageInGbkListsItsSelectorsInTheirOwnCharacters() {
        // The page declares gb2312; its selectors are raw bytes in that charset, and the expected
        // rows give them as UTF-8, so the list must decode by the declared charset.
        dialogs->fileAnswers = {Page("gbk.html", "<meta http-equiv=\"Content-Type\" "
                                                 "content=\"text/html; charset=gb2312\">\n<style>\n"
                                                 ".\xB9\xF6\xB6\xAF { scrollbar-face-color: red }\n"
                                                 "#\xC4\xE3 { scrollbar-face-color: #00FF00 }\n"
                                                 "</style>")};
        QStringList seen;
        const auto answer = AnswerList(1, true, &seen);
        w->mnuFileImport->trigger();
        QCOMPARE(seen, QStringList({QString::fromUtf8(".\xE6\xBB\x9A\xE5\x8A\xA8|3|face red"),
                                    QString::fromUtf8("#\xE4\xBD\xA0|4|face #00FF00")}));
        QCOMPARE(w->txtHTML[0]->text(), QString("00FF00"));
    }

    void cancellingTheListChangesNothing() {
        // With no newline between them the two rules share one line and are still listed as two.
        dialogs->fileAnswers = {Page("two.css", "a { scrollbar-face-color: red }"
                                                "b { scrollbar-face-color: blue }")};
        // A row is chosen but Cancel is pressed, so the chosen rule must not be applied.
        const auto answer = AnswerList(1, false);
        w->mnuFileImport->trigger();
        // The design stays equal to a default-built one and the changed flag stays clear.
        QCOMPARE(w->Design(), ScrollbarDesign{});
        QVERIFY(!DesignChanged);
    }

    void noRuleSaysSoAndChangesNothing() {
        // An inline style with no scrollbar property gives a file with no rules to list.
        dialogs->fileAnswers = {Page("plain.html", "<html><body style=\"color: red\">"
                                                   "</body></html>")};
        w->mnuFileImport->trigger();
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        // The message quotes the file's name only, not its folder.
        QCOMPARE(dialogs->messageAsks[0].text,
                 QString("The file \"plain.html\" sets no scrollbar colours."));
        QCOMPARE(dialogs->messageAsks[0].icon, QMessageBox::Information);
        QCOMPARE(w->Design(), ScrollbarDesign{});
        QVERIFY(!DesignChanged);
    }

    void cancelAndFoldersChangeNothing() {
        // With no scripted answer the file dialog returns nothing, which counts as cancelled: no
        // message follows.
        w->mnuFileImport->trigger(); // the file dialog is cancelled
        QVERIFY(dialogs->messageAsks.empty());
        // Answering with the temporary folder's path gives a path that is no regular file, which
        // draws one message and changes nothing.
        dialogs->fileAnswers = {dir.path()};
        w->mnuFileImport->trigger();
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        QVERIFY(dialogs->messageAsks[0].text.endsWith("it is not a regular file."));
        QCOMPARE(w->Design(), ScrollbarDesign{});
        QVERIFY(!DesignChanged);
    }
};

QTEST_MAIN(TestImport)
#include "test_import.moc"
