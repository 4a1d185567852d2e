// The export window driven as a user drives it, with every file dialog and message answered by
// the test.
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "Unprivileged.h"
#include "btn.h"
#include "frmExport.h"
#include "modCenter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

namespace {
// Press and release are sent separately at (10, 10), and the mouse button can be chosen, so tests
// can show which buttons run a command.
void Press(btn* b, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(b, button, {}, {10, 10});
    QTest::mouseRelease(b, button, {}, {10, 10});
}

} // namespace

class TestFrmExport : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    // A default design, reset in init; the expected file contents are computed from this same
    // object.
    ScrollbarDesign design;
    // Replaced in init, so each test writes into an empty folder of its own.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<frmExport> w;

    // A path inside this test's folder.
    QString File(const QString& name) const { return folder->filePath(name); }

    // Replaces any window open before with a new one over the same design and dialogs; the
    // scripted answers and recorded asks carry over.
    void Open() {
        w = std::make_unique<frmExport>(design, dialogs);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Save As answered with this name, then Export.
    void SaveAsThenExport(const QString& name) {
        // Save As consumes this answer; Export then writes under the name it gave.
        dialogs.fileAnswers.push_back(name);
        Press(w->btnSaveAs);
        Press(w->btnExport);
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        // Reachable by the ordinary user a test switches to, so only the folders it locks
        // stop that user.
        QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther);
        // Clears the answers and recorded asks of the previous test.
        dialogs = ScriptedDialogs{};
        design = ScrollbarDesign{};
        Open();
    }
    // The window goes before the next init replaces the folder.
    void cleanup() { w.reset(); }

    void loadsWithTheTypeListAndAnEmptyDisabledName() {
        QCOMPARE(w->windowTitle(), QString("Export Design"));
        // The window's size plus the typical frame gives the outer size 298 × 170.
        QCOMPARE(w->size() + modCenter::kTypicalFrame, QSize(298, 170));
        QCOMPARE(w->Label1->text(), QString("Choose type of the exported Quillmere file"));
        QCOMPARE(w->filetype->count(), kExportTypeCount);
        QCOMPARE(w->filetype->itemText(0), QString("Cascading Style Sheet (*.css)"));
        QCOMPARE(w->filetype->itemText(1), QString("HTML Files (*.html)"));
        QCOMPARE(w->filetype->itemText(2), QString("Modern CSS (*.css)"));
        QCOMPARE(w->filetype->currentIndex(), 0);
        QVERIFY(!w->filetype->isEditable());
        QVERIFY(!w->txtExportFileName->isEnabled());
        QVERIFY(w->txtExportFileName->text().isEmpty());
        QCOMPARE(w->btnSaveAs->Caption(), QString("Save &AS"));
        QCOMPARE(w->btnExport->Caption(), QString("&Export"));
        QCOMPARE(w->btnCancel->Caption(), QString("&Cancel"));
        QCOMPARE(w->txtExportFileName->geometry(), QRect(16, 72, 169, 25));
        QCOMPARE(w->btnCancel->geometry(), QRect(152, 104, 121, 25));
    }

    void saveAsAsksWithTheSelectedTypesFilterAndNoTitle() {
        // The second answer, an empty string, stands for the cancelled Save As further down.
        dialogs.fileAnswers = {File("page"), QString()};
        w->filetype->setCurrentIndex(1);
        Press(w->btnSaveAs, Qt::RightButton); // any mouse button runs it
        QCOMPARE(dialogs.fileAsks.size(), 1u);
        QCOMPARE(dialogs.fileAsks[0].kind, QString("save"));
        QCOMPARE(dialogs.fileAsks[0].filter, QString("HTML Files (*.html)"));
        QVERIFY(dialogs.fileAsks[0].title.isEmpty());
        QVERIFY(w->txtExportFileName->isEnabled());
        // The box shows the name with the selected type's extension added.
        QCOMPARE(w->txtExportFileName->text(), File("page.html"));

        // A cancelled Save As changes nothing and keeps the name chosen before.
        w->filetype->setCurrentIndex(0);
        Press(w->btnSaveAs);
        QCOMPARE(dialogs.fileAsks[1].filter, QString("Cascading Style Sheet (*.css)"));
        QCOMPARE(w->txtExportFileName->text(), File("page.html"));
        // ChosenName keeps the bare name, without extension, after the cancel.
        QCOMPARE(w->ChosenName(), File("page"));

        w->filetype->setCurrentIndex(2);
        dialogs.fileAnswers = {File("bars")};
        Press(w->btnSaveAs);
        QCOMPARE(dialogs.fileAsks[2].filter, QString("Modern CSS (*.css)"));
        // Modern CSS also adds .css.
        QCOMPARE(w->txtExportFileName->text(), File("bars.css"));
    }

    // Each type in both modes writes exactly the content of that type, and closes the window.
    void exportWritesEachTypeInBothModes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("base");
        // Lines are counted by CRLF separators.
        QTest::addColumn<int>("lines");
        QTest::newRow("css per-part") << 0 << false << 9;
        QTest::newRow("css base") << 0 << true << 3;
        QTest::newRow("html per-part") << 1 << false << 28;
        QTest::newRow("html base") << 1 << true << 22;
        // The modern sheet ends on its forced-colours section (13 lines).
        QTest::newRow("modern per-part") << 2 << false << 61;
        QTest::newRow("modern base") << 2 << true << 61;
        // This type is checked only in per-part mode.
        QTest::newRow("variables per-part") << 3 << false << 75;
    }
    void exportWritesEachTypeInBothModes() {
        QFETCH(int, type);
        QFETCH(bool, base);
        QFETCH(int, lines);
        // The mode is set after init opened the window; ExportContent reads the same design, so
        // both sides see the mode the row names.
        design.SetBaseMode(base);
        w->filetype->setCurrentIndex(type);
        SaveAsThenExport(File("out"));
        // Only type 1 writes .html; every other type writes .css.
        const QString path = File(type == 1 ? "out.html" : "out.css");
        const std::string written = Slurp(path);
        QCOMPARE(written, ExportContent(design, static_cast<ExportType>(type)));
        QCOMPARE(CrLfLineCount(written), lines);
        // The text either has no line break at all or uses CRLF; together with the next check, it
        // has no final break.
        QVERIFY(written.find('\n') == std::string::npos ||
                written.find("\r\n") != std::string::npos);
        QVERIFY(!written.ends_with("\n"));
        // A successful export accepts the window, clears the chosen name and shows no message.
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(w->ChosenName().isEmpty());
        QVERIFY(dialogs.messageAsks.empty());
    }

    void startingDesignStyleSheetIsTheNineLineRule() {
        SaveAsThenExport(File("start"));
        // Nine CRLF-separated lines, as in the "css per-part" row: "body{", seven colour rules,
        // "}".
        QCOMPARE(Slurp(File("start.css")), std::string("body{\r\nscrollbar-face-color: #C0C0C0;\r\n"
                                                       "scrollbar-arrow-color: #000000;\r\n"
                                                       "scrollbar-highlight-color: #FFFFFF;\r\n"
                                                       "scrollbar-3dlight-color: #C0C0C0;\r\n"
                                                       "scrollbar-shadow-color: #808080;\r\n"
                                                       "scrollbar-darkshadow-color: #000000;\r\n"
                                                       "scrollbar-track-color: #E0E0E0;\r\n}"));
    }

    void theExtensionIsAlwaysThatOfTheTypeSelectedNow() {
        // A name that already ends in the extension gets it again.
        SaveAsThenExport(File("sheet.css"));
        // "sheet.css" with .css appended again; no file exists under the name as typed.
        QVERIFY(QFile::exists(File("sheet.css.css")));
        QVERIFY(!QFile::exists(File("sheet.css")));

        // The type changed after Save As: the box keeps the old extension, the file takes the new.
        Open();
        w->filetype->setCurrentIndex(1);
        dialogs.fileAnswers.push_back(File("page"));
        Press(w->btnSaveAs);
        QCOMPARE(w->txtExportFileName->text(), File("page.html"));
        w->filetype->setCurrentIndex(0);
        Press(w->btnExport);
        // The extension comes from the type selected at Export, not from the one at Save As,
        // though the box still reads page.html.
        QCOMPARE(Slurp(File("page.css")), GenerateCSSCode(design));
        QVERIFY(!QFile::exists(File("page.html")));
    }

    void exportReplacesAnExistingFileWithoutAsking() {
        Spit(File("old.css"), "something much longer than the new style sheet will be, twice over "
                              "something much longer than the new style sheet will be");
        SaveAsThenExport(File("old"));
        // The file matches the new sheet exactly, so none of the longer old text is left at its
        // end.
        QCOMPARE(Slurp(File("old.css")), GenerateCSSCode(design));
        QVERIFY(dialogs.messageAsks.empty());
    }

    void exportBeforeSaveAsAsksForANameAndWritesNothing() {
        Press(w->btnExport);
        QCOMPARE(dialogs.messageAsks.size(), 1u);
        QVERIFY(dialogs.messageAsks[0].text.contains("Save As"));
        // The one message asks for Save As on a single line; the window stays open and the folder
        // stays empty.
        QVERIFY(!dialogs.messageAsks[0].text.contains('\n'));
        QVERIFY(w->isVisible());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    void cancelAndTheCloseBoxWriteNothing() {
        dialogs.fileAnswers.push_back(File("kept"));
        Press(w->btnSaveAs);
        // Cancel after a Save As hides the window with Rejected and writes nothing.
        Press(w->btnCancel);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));

        Open();
        dialogs.fileAnswers.push_back(File("kept"));
        Press(w->btnSaveAs);
        // Closing the window also writes nothing.
        w->close();
        QVERIFY(!w->isVisible());

        // The access key of a button runs its command, as a press of the button does.
        Open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Alt+C matches the '&C' of "&Cancel".
        QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!w->isVisible());
        // Across all three ways of leaving, no file was ever written.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    // A folder that cannot be written: the user is told which file and why, the window stays
    // open for another name, and the file already there is left as it was.
    void aFailedWriteKeepsTheOldFileAndTheWindow() {
        QDir().mkdir(File("locked"));
        const QString old = File("locked/design.html");
        Spit(old, "the old page");
        // Everyone keeps read and search rights, but no one may write into the folder.
        QFile::setPermissions(File("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther);
        w->filetype->setCurrentIndex(1);
        dialogs.fileAnswers.push_back(File("locked/design"));
        Press(w->btnSaveAs);
        QVERIFY(AsOrdinaryUser([&] { Press(w->btnExport); }));
        // Gives the owner write access back, without which removing the temporary folder could not
        // delete the file inside.
        QFile::setPermissions(File("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(dialogs.messageAsks.size(), 1u);
        // The message names the full path, extension included, and the system's reason.
        QVERIFY2(dialogs.messageAsks[0].text.contains(old),
                 qPrintable(dialogs.messageAsks[0].text));
        QVERIFY(dialogs.messageAsks[0].text.contains("Permission denied"));
        QCOMPARE(Slurp(old), std::string("the old page"));
        QVERIFY(w->isVisible());
        // The name survives the failure, so the window is ready for another try.
        QCOMPARE(w->ChosenName(), File("locked/design"));

        // Another name then works from the same window.
        dialogs.fileAnswers.push_back(File("design"));
        Press(w->btnSaveAs);
        Press(w->btnExport);
        // Save As then Export again, with a writable name, produces the HTML page.
        QCOMPARE(Slurp(File("design.html")), GenerateHtmlPage(design));
    }
};

// QTEST_MAIN provides main, which creates the application object and runs every slot of
// TestFrmExport.
QTEST_MAIN(TestFrmExport)
#include "test_frmExport.moc"
