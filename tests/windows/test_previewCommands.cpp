// The three preview commands up to the point where a browser takes over: the page they write,
// where they write it, what they hand to the desktop, and what they say when they cannot.
#include "BrowserArea.h"
#include "BrowserEngineLoader.h"
#include "Guards.h"
#include "Modal.h"
#include "PreviewCommands.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "Unprivileged.h"
#include "btn.h"
#include "frmMain.h"
#include "frmMessageBox.h"
#include "frmPreview.h"
#include "modCenter.h"
#include "modShellExecute.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quillmere;

namespace {
// Owner may read, write and enter; others may read and enter; the group gets nothing. Folders are
// set to this so the test can lay out the program directory and open a locked folder again.
constexpr QFile::Permissions kOpen =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
// kOpen without WriteOwner: the folder can still be listed and entered but not written, which is
// how a program folder installed for all users looks to an ordinary user.
constexpr QFile::Permissions kLocked =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

// One call to the ShellOpen callback, with its arguments as passed, kept in the order of the
// calls.
struct Opened {
    QString verb, document, directory;
};

// The next message box of the program is read, then answered with OK.
[[nodiscard]] ModalWatch WhenMessageShown(QString* text, QString* heading) {
    // The pointers are copied into the lambda, so the strings they name must still exist when the
    // box appears; each test keeps them and the returned watch in the same scope as the command it
    // runs.
    return WhenModal<frmMessageBox>([=](frmMessageBox& box) {
        *text = box.lblMessage->text();
        *heading = box.lblInfo->text();
        // The first button answers the box, so the modal loop ends and the command goes on.
        QTest::mouseClick(box.btnButton[0], Qt::LeftButton, {}, {20, 10});
    });
}

// Desktop that notes each target it is asked to open and reports it opened, starting nothing; the
// other calls do nothing or return an empty choice or a fixed text.
class RecordingDesktop : public modShellExecute::Desktop {
public:
    QStringList opened;
    // done is called before Open returns, so a menu command has finished by the time trigger()
    // returns and the test can read opened at once.
    void Open(const QString& target, OpenDone done) override {
        opened << target;
        done(modShellExecute::OpenOutcome::Opened, {});
    }
    void ShowNoApplication() override {}
    void ShowFailure(const QString&, const QString&) override {}
    QString ChooseApplication(const QString&) override { return {}; }
    QString Start(const QString&, const QStringList&, const QString&) override {
        return QStringLiteral("not started");
    }
};
} // namespace

// Each test gets a new temporary folder holding a program directory with Preview/handanim.gif. The
// commands get open as their shell, so what they would hand the desktop is recorded, and dialogs
// holds the messages they report.
class TestPreviewCommands : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    // Made anew in init, so the folder of the previous test is deleted as it is replaced.
    std::unique_ptr<QTemporaryDir> folder;
    QString program; // a program directory laid out as installed
    std::vector<Opened> opened;
    // Records instead of opening; the tests compare the verb, the document as a relative path, and
    // the directory it is relative to.
    PreviewCommands::ShellOpen open = [this](const QString& verb, const QString& document,
                                             const QString& directory) {
        opened.push_back({verb, document, directory});
    };

    // For base /x the page is /x/Preview/qmx_preview.htm, both where the commands write it and
    // where the tests read it back.
    QString Page(const QString& base) const { return base + "/Preview/qmx_preview.htm"; }

private slots:
    // Permissions are set explicitly so that every test starts from a writable program folder; the
    // picture is the file that the read-only cases expect copied beside the page.
    void init() {
        dialogs = ScriptedDialogs{};
        opened.clear();
        folder = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(folder->path(), kOpen);
        program = folder->filePath("program");
        QDir().mkpath(program + "/Preview");
        QFile::setPermissions(program, kOpen);
        QFile::setPermissions(program + "/Preview", kOpen);
        Spit(program + "/Preview/handanim.gif", "GIF89a picture");
    }

    void defaultBrowserGetsTheFreshPageRelativeToTheProgramDirectory() {
        ScrollbarDesign design;
        // An empty text is written as it stands: the face line comes out as "#;" with nothing
        // between.
        design.SetPartText(ScrollbarPart::Face, ""); // written unchanged, even when empty
        PreviewCommands::PreviewInDefaultBrowser(nullptr, dialogs, design, program, open);
        const std::string page = Slurp(Page(program));
        QCOMPARE(page, GeneratePreviewPage(design));
        // The default design gives 42 CRLF lines; in base mode the same page has 36, so the count
        // shows which form was written.
        QCOMPARE(CrLfLineCount(page), 42);
        QVERIFY(page.find("   scrollbar-face-color: #;\r\n") != std::string::npos);
        QCOMPARE(opened.size(), 1u);
        QCOMPARE(opened[0].verb, QString("OPEN"));
        // The document is relative to directory, so the opener resolves it to
        // program/Preview/qmx_preview.htm.
        QCOMPARE(opened[0].document, QString("./Preview/qmx_preview.htm"));
        QCOMPARE(opened[0].directory, program);

        // The next command replaces the page with the design as it is then.
        design.SetBaseMode(true);
        // A colour value holds red in its low byte: 0x123456 is red 56, green 34, blue 12, written
        // 563412, as in the first file, where #123456 is stored as 0x563412.
        design.SetBase(0x123456, "563412");
        PreviewCommands::PreviewInDefaultBrowser(nullptr, dialogs, design, program, open);
        QCOMPARE(Slurp(Page(program)), GeneratePreviewPage(design));
        QCOMPARE(CrLfLineCount(Slurp(Page(program))), 36);
        QVERIFY(dialogs.messageAsks.empty());
    }

    // The page is written before the check for the browser, so it is there even though nothing
    // opens it.
    void internetExplorerIsNeverThereButThePageIsWritten() {
        ScrollbarDesign design;
        design.SetPartText(ScrollbarPart::Track, "ABCDEF");
        QString text, heading = "unset";
        // The message comes through the program's own box, not through dialogs, so it is read by
        // the watch and answered with OK.
        const auto answered = WhenMessageShown(&text, &heading);
        PreviewCommands::PreviewInInternetExplorer(nullptr, dialogs, design, program, open);
        QCOMPARE(text, QString("The file does Not exist, check path in settings"));
        QVERIFY(heading.isEmpty());
        QVERIFY(opened.empty());
        QCOMPARE(Slurp(Page(program)), GeneratePreviewPage(design));
    }

    void aPageThatCannotBeWrittenIsReportedAndGoesNoFurther() {
        // Without the Preview folder the page cannot be created; the message holds the page's path
        // and the system's reason.
        QDir(program + "/Preview").removeRecursively();
        PreviewCommands::PreviewInDefaultBrowser(nullptr, dialogs, ScrollbarDesign{}, program,
                                                 open);
        QVERIFY(opened.empty());
        QCOMPARE(dialogs.messageAsks.size(), 1u);
        const QString text = dialogs.messageAsks[0].text;
        QVERIFY2(text.contains(Page(program)), qPrintable(text));
        QVERIFY2(text.contains("No such file or directory"), qPrintable(text));

        // The Internet Explorer command stops there too: no second message.
        PreviewCommands::PreviewInInternetExplorer(nullptr, dialogs, ScrollbarDesign{}, program,
                                                   open);
        // Its one message is the failed write: no Internet Explorer message follows it.
        QCOMPARE(dialogs.messageAsks.size(), 2u);
    }

    // Installed system-wide, the program's Preview folder is not the user's to write: the page
    // and a copy of its picture go to the user's runtime directory, else a private folder.
    void aReadOnlyProgramFolderSendsThePageToTheRuntimeFolder_data() {
        // Runs the test once with XDG_RUNTIME_DIR pointing at a folder and once with it unset.
        QTest::addColumn<bool>("runtimeSet");
        QTest::newRow("XDG_RUNTIME_DIR") << true;
        QTest::newRow("no runtime directory") << false;
    }
    void aReadOnlyProgramFolderSendsThePageToTheRuntimeFolder() {
        QFETCH(bool, runtimeSet);
        const QString runtime = folder->filePath("runtime");
        QDir().mkdir(runtime);
        // Only the owner may use it, as a runtime directory; run as root, the test gives it to
        // kNobody before the command is run through AsOrdinaryUser.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (RunningAsRoot())
            QCOMPARE(chown(runtime.toLocal8Bit().constData(), kNobody, kNobody), 0);
        // Sets or unsets the variable for this scope only; unset, the page goes to a folder under
        // the temporary path whose name starts with quillmere-.
        const ScopedEnvironment runtimeDirectory(
            "XDG_RUNTIME_DIR",
            runtimeSet ? std::optional(QFile::encodeName(runtime)) : std::nullopt);
        // Locked only around the command and opened again afterwards, so the temporary folder can
        // still be removed.
        QFile::setPermissions(program + "/Preview", kLocked);

        ScrollbarDesign design;
        design.SetPartText(ScrollbarPart::Arrow, "FEDCBA");
        QVERIFY(AsOrdinaryUser([&] {
            PreviewCommands::PreviewInDefaultBrowser(nullptr, dialogs, design, program, open);
        }));
        QFile::setPermissions(program + "/Preview", kOpen);

        QVERIFY(dialogs.messageAsks.empty());
        QCOMPARE(opened.size(), 1u);
        // The folder the command chose is the one it handed to the opener; the page and the copied
        // picture are read from there.
        const QString base = opened[0].directory;
        if (runtimeSet)
            QCOMPARE(base, runtime + "/quillmere");
        else
            QVERIFY2(base.startsWith(QDir::tempPath() + "/quillmere-"), qPrintable(base));
        QCOMPARE(opened[0].document, QString("./Preview/qmx_preview.htm"));
        QCOMPARE(Slurp(Page(base)), GeneratePreviewPage(design));
        QCOMPARE(Slurp(base + "/Preview/handanim.gif"), std::string("GIF89a picture"));
        // The locked program folder gets no page.
        QVERIFY(!QFile::exists(Page(program)));
    }

    // Installed from a package, the program directory is the package manager's even for root:
    // the page goes to the runtime folder with its picture, and the program's folder stays as
    // the package laid it out.
    void aProgramDirectoryOfThePackageManagerIsNeverWritten() {
        using PreviewCommands::OwnedByPackageManager;
        // The path is judged after . and .. are resolved, and /usr/lib must match whole
        // components: /usr2 and /usr/local do not count.
        QVERIFY(OwnedByPackageManager("/usr/lib/quillmere"));
        QVERIFY(OwnedByPackageManager("/usr/lib/../lib/quillmere"));
        QVERIFY(!OwnedByPackageManager("/usr/local/lib/quillmere"));
        QVERIFY(!OwnedByPackageManager("/usr2/lib/quillmere"));
        QVERIFY(!OwnedByPackageManager("/home/ann/.local/lib/quillmere"));
        QVERIFY(!OwnedByPackageManager(program));

        const QString runtime = folder->filePath("runtime");
        QDir().mkdir(runtime);
        // Set and restored by hand around the command, as is the list of system folders, which
        // makes the temporary folder count as the package manager's even to root.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        PreviewCommands::SetSystemFolders({folder->path()});
        ScrollbarDesign design;
        PreviewCommands::PreviewInDefaultBrowser(nullptr, dialogs, design, program, open);
        PreviewCommands::SetSystemFolders({});
        qputenv("XDG_RUNTIME_DIR", saved);

        QVERIFY(dialogs.messageAsks.empty());
        QCOMPARE(opened.size(), 1u);
        QCOMPARE(opened[0].directory, runtime + "/quillmere");
        QCOMPARE(Slurp(Page(runtime + "/quillmere")), GeneratePreviewPage(design));
        QCOMPARE(Slurp(runtime + "/quillmere/Preview/handanim.gif"), std::string("GIF89a picture"));
        // The program's Preview folder holds only the picture it was laid out with.
        QCOMPARE(QDir(program + "/Preview").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"handanim.gif"});
    }

    // The designer's menu commands, with the program directory of this test program.
    void theDesignerCommandsWriteBesideTheProgram() {
        // Installed puts this desktop in place for the test's scope; the page is removed first, so
        // finding it proves this command wrote it.
        RecordingDesktop desktop;
        const Installed installed(modShellExecute::SetDesktop, &desktop);
        frmMain main(dialogs);
        const QString page = Page(QCoreApplication::applicationDirPath());
        QFile::remove(page);
        // The menu command passes the desktop the absolute path of the page beside the test
        // executable.
        main.ToolButton("default")->trigger();
        QCOMPARE(desktop.opened, QStringList{page});
        QCOMPARE(Slurp(page), GeneratePreviewPage(main.Design()));

        QFile::remove(page);
        QString text, heading;
        const auto answered = WhenMessageShown(&text, &heading);
        main.mnuPreviewInInternetExplorer->trigger();
        QCOMPARE(text, QString("The file does Not exist, check path in settings"));
        // Still one: the Internet Explorer command shows its message and opens nothing.
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(Slurp(page), GeneratePreviewPage(main.Design()));
    }

    // A module that is there but will not load: the window is up with a blank page first, and
    // the line takes the page's place once the window has been drawn.
    void anEngineThatFailsToLoadIsToldAfterTheWindowIsUp() {
        // A file with the module's name that is not a library, so loading it fails.
        const QString module = folder->filePath("broken/quillmere_webengine.so");
        QVERIFY(QDir().mkpath(QFileInfo(module).path()));
        QVERIFY(Spit(module, "not a library"));
        const Installed broken(BrowserEngineLoader::SetModuleFile, module);
        // Built but not shown: there is no browser and no view yet; the line comes only once the
        // window is up.
        frmPreview window(Page(program));
        QVERIFY(!window.Browser());
        QVERIFY(!window.preview->View());
        QCOMPARE(window.preview->geometry(), QRect(16, 16, 281, 193));
        window.show();
        // Waits up to five seconds for the line to replace the blank page.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QLabel*>(window.preview->View()) != nullptr, 5000);
        QVERIFY(!window.Browser());
        auto* line = qobject_cast<QLabel*>(window.preview->View());
        QVERIFY(line->text().contains("browser engine"));
        QVERIFY(!line->text().contains('\n'));
        QVERIFY(line->isVisible());
        QCOMPARE(line->geometry(), QRect(0, 0, 281, 193));
        // The label is the area's only child: nothing of the blank page is left.
        QCOMPARE(window.preview->findChildren<QWidget*>().size(), 1);
        window.close();
    }

    // A machine without the engine's module: the window says so in the browser's place.
    void withoutTheEngineThePreviewWindowSaysSo() {
        const Installed missing(BrowserEngineLoader::SetModuleFile,
                                folder->filePath("missing/quillmere_webengine.so"));
        frmPreview window(Page(program));
        QVERIFY(!window.Browser());
        auto* line = qobject_cast<QLabel*>(window.preview->View());
        QVERIFY(line);
        QVERIFY(line->text().contains("browser engine"));
        QVERIFY(!line->text().contains('\n'));
        QCOMPARE(window.preview->geometry(), QRect(16, 16, 281, 193));
        QCOMPARE(window.windowTitle(), QString("Quillmere - Preview"));
        // With the usual frame added, the window's outer size is 327 by 286.
        QCOMPARE(window.size() + modCenter::kTypicalFrame, QSize(327, 286));
        QCOMPARE(window.btnClose->Caption(), QString("&Close"));
        QCOMPARE(window.btnClose->geometry(), QRect(16, 224, 281, 25));
        window.show();
        // A right-button press on Close is enough to hide the window.
        QTest::mousePress(window.btnClose, Qt::RightButton, {}, {10, 10});
        QVERIFY(!window.isVisible());
    }

    // An engine that loads but cannot start here says why, in the same one line. Last: the
    // loaded module stays for the rest of the run.
    void anEngineThatCannotRunSaysWhy() {
        // The fake engine loads but cannot start; its module stays loaded, which is why this test
        // runs last.
        const Installed fake(BrowserEngineLoader::SetModuleFile, QStringLiteral(FAKE_ENGINE));
        frmPreview window(Page(program));
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QLabel*>(window.preview->View()) != nullptr, 5000);
        QVERIFY(!window.Browser());
        auto* line = qobject_cast<QLabel*>(window.preview->View());
        QCOMPARE(line->text(), QString("The browser engine cannot run here: it found no OpenGL to "
                                       "draw with. Use Preview In Browser instead."));
        QCOMPARE(window.preview->geometry(), QRect(16, 16, 281, 193));
        window.close();
    }
};

QTEST_MAIN(TestPreviewCommands)
#include "test_previewCommands.moc"
