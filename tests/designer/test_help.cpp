// The help: the compiled help file beside the program, the help window's three pages, an index
// keyword and a full-text search, and a missing or damaged help file.
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "frmHelp.h"
#include "frmMain.h"
#include "modHTMLHelp.h"

#include <QApplication>
#include <QDir>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString SystemFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/System");
}

QString PageOf(const frmHelp& help) {
    return help.browser->source().fileName();
}
} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    // The help file must sit at exactly this path and be non-empty; a zero-byte file passes the
    // path check alone, so the size check is what catches a failed copy.
    void helpFileSitsInSystemBesideTheProgram() {
        QCOMPARE(modHTMLHelp::HelpFile(), SystemFolder() + QStringLiteral("/qmx.qch"));
        QVERIFY(QFileInfo(modHTMLHelp::HelpFile()).size() > 0);
    }

    void eachRoutineOpensItsPage() {
        // Slots run in declaration order and share the window held by modHTMLHelp, so this first
        // slot expects none to exist yet; later slots reuse the one opened here until
        // fullTextSearchFindsAWord deletes it.
        QVERIFY(modHTMLHelp::HelpWindow() == nullptr);
        modHTMLHelp::ShowHelpIndex(nullptr);
        frmHelp* help = modHTMLHelp::HelpWindow();
        QVERIFY(help);
        QVERIFY(help->HelpLoaded());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Tab indexes follow the tab texts checked below: 0 Contents, 1 Index, 2 Search.
        QCOMPARE(help->tabs->currentIndex(), 1);
        // Whichever page comes first, the reader starts on the welcome page.
        QCOMPARE(PageOf(*help), QStringLiteral("index.htm"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Quillmere Help - Welcome to Quillmere"));
        QVERIFY(help->browser->toPlainText().contains("designs coloured scrollbars"));

        // A second routine does not make a new window; it switches the existing one to its tab.
        modHTMLHelp::ShowHelpSearch(nullptr);
        QCOMPARE(modHTMLHelp::HelpWindow(), help);
        QCOMPARE(help->tabs->currentIndex(), 2);

        // Closing only hides the window: the next routine hands back the same pointer and shows it
        // again.
        help->close();
        modHTMLHelp::ShowHelpContents(nullptr);
        QCOMPARE(modHTMLHelp::HelpWindow(), help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->tabs->currentIndex(), 0);
        QCOMPARE(help->tabs->tabText(0), QStringLiteral("Contents"));
        QCOMPARE(help->tabs->tabText(1), QStringLiteral("Index"));
        QCOMPARE(help->tabs->tabText(2), QStringLiteral("Search"));
        // The content model fills in the background, so the check polls for up to five seconds
        // until the single top-level entry appears.
        QTRY_VERIFY_WITH_TIMEOUT(help->Engine()->contentModel()->rowCount() == 1, 5000);
    }

    void indexFindsAKeyword() {
        modHTMLHelp::ShowHelpIndex(nullptr);
        frmHelp* help = modHTMLHelp::HelpWindow();
        // The index model also loads in the background; waiting for more than 20 keywords keeps
        // the typed filter from running against an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(help->Engine()->indexModel()->rowCount() > 20, 5000);
        QVERIFY(help->txtIndexFilter->isVisible());
        // The prefix alone narrows the list to the keyword that leads to capture.htm; Return opens
        // that page.
        QTest::keyClicks(help->txtIndexFilter, QStringLiteral("magnif"));
        QTest::keyClick(help->txtIndexFilter, Qt::Key_Return);
        QCOMPARE(PageOf(*help), QStringLiteral("capture.htm"));
        QCOMPARE(help->windowTitle(),
                 QStringLiteral("Quillmere Help - Capturing a colour from the screen"));
        // Back returns to the page read before, Forward comes back again.
        QVERIFY(help->actBack->isEnabled());
        // Back goes to the welcome page the window opened on in the previous slot, so this slot
        // depends on running after eachRoutineOpensItsPage.
        help->actBack->trigger();
        QCOMPARE(PageOf(*help), QStringLiteral("index.htm"));
        QVERIFY(help->actForward->isEnabled());
        help->actForward->trigger();
        QCOMPARE(PageOf(*help), QStringLiteral("capture.htm"));
    }

    void fullTextSearchFindsAWord() {
        modHTMLHelp::ShowHelpContents(nullptr);
        frmHelp* help = modHTMLHelp::HelpWindow();
        QHelpSearchEngine* search = help->Engine()->searchEngine();
        // Both spies are attached before the Search tab is shown, so an indexing signal emitted as
        // soon as that page opens is not missed.
        QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
        QSignalSpy found(search, &QHelpSearchEngine::searchingFinished);
        modHTMLHelp::ShowHelpSearch(nullptr);
        // Building the full-text index may take up to ten seconds; the query is typed only after
        // it finishes.
        QVERIFY(indexed.wait(10000));

        // "orange" is in the text of one page and is no index keyword.
        auto* input = search->queryWidget()->findChild<QLineEdit*>();
        // The query widget has no named field here, so its first QLineEdit child is taken as the
        // input.
        QVERIFY(input);
        QTest::keyClicks(input, QStringLiteral("orange"));
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(found.wait(5000));
        // The first argument of searchingFinished is the hit count; one hit means only parts.htm
        // contains the word.
        QCOMPARE(found.first().first().toInt(), 1);
        QCOMPARE(search->searchResults(0, 1).first().url().fileName(), QStringLiteral("parts.htm"));

        // The index lives in the window's own temporary folder, never beside the program.
        QCOMPARE(
            QDir(SystemFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"qmx.qch"});
        // Deleting the window clears the pointer modHTMLHelp holds, so a later call builds a fresh
        // window.
        delete help;
        QVERIFY(modHTMLHelp::HelpWindow() == nullptr);
    }

    void missingOrDamagedHelpFile() {
        // The temporary folder and everything in it is removed when the loop's cases are done.
        QTemporaryDir dir;
        const QString damaged = dir.filePath(QStringLiteral("qmx.qch"));
        // Plain text bytes under the right file name give a file that exists but cannot be read as
        // help.
        QVERIFY(Spit(damaged, "this is no help file"));
        // A help file of the right name and namespace whose home page is missing would open an
        // empty window: it counts as damaged.
        const QString withoutHome = dir.filePath(QStringLiteral("nohome/qmx.qch"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("nohome"))));
        // QM_HELP_WITHOUT_HOME names a prepared help file that opens but lacks its home page.
        QVERIFY(QFile::copy(QStringLiteral(QM_HELP_WITHOUT_HOME), withoutHome));
        for (const QString& file :
             {dir.filePath(QStringLiteral("missing.qch")), damaged, withoutHome}) {
            // Constructing frmHelp directly with a path bypasses modHTMLHelp, so the shared help
            // window is not touched.
            frmHelp help(file);
            QVERIFY(!help.HelpLoaded());
            // Even when loading failed, showing a page still makes the window visible, with the
            // problem label in place of the help.
            help.ShowPage(frmHelp::Page::Search);
            QVERIFY(help.isVisible());
            QVERIFY(help.lblProblem);
            QVERIFY(help.lblProblem->text().startsWith(
                QStringLiteral("The help file is missing or damaged: ")));
            // The message ends with only the file's name, not its folder, and stays on one line.
            QVERIFY(help.lblProblem->text().endsWith(QFileInfo(file).fileName()));
            QVERIFY(!help.lblProblem->text().contains(QLatin1Char('\n')));
        }
    }

    // The help window opened by F1 is parented to the main window, so it goes when main is
    // destroyed at the end of the slot.
    void f1InTheDesignerOpensTheContents() {
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F1);
        frmHelp* help = modHTMLHelp::HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), &main);
        QCOMPARE(help->tabs->currentIndex(), 0);
        main.mnuHelpIndex->trigger();
        QCOMPARE(help->tabs->currentIndex(), 1);
        main.mnuHelpSearch->trigger();
        QCOMPARE(help->tabs->currentIndex(), 2);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
