// Opening documents through the desktop, and the once-only visual-style preparation.
#include "Guards.h"
#include "LinuxDesktop.h"
#include "Modal.h"
#include "QFileBytes.h"
#include "modShellExecute.h"
#include "modXpThemeSupport.h"

#include "quillmere/core.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using modShellExecute::OpenOutcome;

namespace {
// A name that a shell would split, expand and run: it must stay one argument.
const QString kHostile = "/tmp/a b; touch pwned $(id) 'q\".htm";

// Answers the desktop's dialogs the way a user would and writes down what was shown.
template <typename Base> class ScriptedChoices : public Base {
public:
    // What ChooseApplication answers; left empty it acts as a cancelled choice, and the tests then
    // expect no "start" entry in the log.
    QString chosenProgram;
    // Each dialog shown (and, in FakeDesktop, each open and start) in call order; tests compare
    // the whole list, so an extra or reordered entry fails them.
    QStringList log;
    void ShowNoApplication() override { log << "no application"; }
    void ShowFailure(const QString& target, const QString& why) override {
        log << "failure " + target + ": " + why;
    }
    // Logs the question before answering, so the test sees that the choice was offered even when
    // the answer is empty.
    QString ChooseApplication(const QString& target) override {
        log << "choose " + target;
        return chosenProgram;
    }
};

// A desktop that opens nothing: Open answers with a scripted outcome, Start only records.
class FakeDesktop : public ScriptedChoices<modShellExecute::Desktop> {
public:
    // Handed to Open's callback; with the default Opened, ShellOpenDocument logs nothing after the
    // open, as eachOutcomeOfTheDesktop checks.
    OpenOutcome outcome = OpenOutcome::Opened;
    QString reason;
    // Returned by Start: empty means the program started, and any text is passed to ShowFailure
    // after the target.
    QString startFailure;
    QStringList startedArguments;
    QString startedDirectory;

    // Calls done before returning, so with the fake each ShellOpenDocument call has finished its
    // whole sequence when it returns, and the log can be compared at once without waiting.
    void Open(const QString& target, OpenDone done) override {
        log << "open " + target;
        done(outcome, reason);
    }
    // Keeps the argument list and directory so a test can check that the target arrived unsplit,
    // as the only argument.
    QString Start(const QString& program, const QStringList& arguments,
                  const QString& directory) override {
        log << "start " + program;
        startedArguments = arguments;
        startedDirectory = directory;
        return startFailure;
    }
};

// The real opener and the real start of programs; only the dialogs are answered by the test.
using StubbedDialogsDesktop = ScriptedChoices<modShellExecute::LinuxDesktop>;

// Decodes as UTF-8, chops the newline printf writes after the last argument, then splits; "a\nb\n"
// gives {"a", "b"}. An unopenable file gives an empty list.
QStringList LinesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.chop(1);
    return text.split('\n');
}

// On failure QVERIFY returns only from this helper; the test is marked failed but its caller keeps
// running.
void WriteScript(const QString& path, const QByteArray& body) {
    QVERIFY(SpitExecutable(path, ("#!/bin/sh\n" + body).toStdString()));
}

// Answers the next message box the program shows, recording its title and text.
[[nodiscard]] ModalWatch AnswerMessageBox(QString& title, QString& text) {
    // Captures title and text by reference, so both must outlive the returned watch; clicking Ok
    // ends the box's modal loop so the call that showed it returns.
    return WhenModal<QMessageBox>([&title, &text](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
}
} // namespace

// init installs a fresh FakeDesktop before each test; tests of the real opener install a
// StubbedDialogsDesktop instead, and cleanup clears whichever is installed.
class TestServices : public QObject {
    Q_OBJECT
    FakeDesktop fake;
    // Holds the xdg-open and viewer scripts; its path is put first on PATH for the whole run.
    QTemporaryDir stubs;
    // Restored in cleanupTestCase once every test has run.
    QByteArray originalPath;

    QString Stub(const char* name) const { return stubs.filePath(name); }

private slots:
    void initTestCase() {
        // Stand-ins on PATH: xdg-open records its arguments and answers with the exit status
        // QM_STUB_EXIT, after waiting for the file QM_STUB_HOLD when one is named; the chosen
        // application records its arguments.
        QVERIFY(stubs.isValid());
        // Writes to a .part file and renames it, so once opened.log exists its contents are
        // complete; the tests poll only for its existence. The hold loop waits at most 100 × 0.1 s
        // = 10 s; with QM_STUB_EXIT unset the script exits 0.
        WriteScript(Stub("xdg-open"), R"(printf '%s\n' "$@" > "$QM_STUB_LOG.part"
mv "$QM_STUB_LOG.part" "$QM_STUB_LOG"
i=0
while [ -n "$QM_STUB_HOLD" ] && [ ! -e "$QM_STUB_HOLD" ] && [ $i -lt 100 ]; do
    sleep 0.1; i=$((i+1))
done
exit "${QM_STUB_EXIT:-0}"
)");
        // Uses the same rename, into its own .viewer file, so its arguments can be told apart from
        // xdg-open's.
        WriteScript(Stub("viewer"), R"(printf '%s\n' "$@" > "$QM_STUB_LOG.part"
mv "$QM_STUB_LOG.part" "$QM_STUB_LOG.viewer"
)");
        originalPath = qgetenv("PATH");
        // Prepended, so the scripted xdg-open is found before any installed one.
        qputenv("PATH", QFile::encodeName(stubs.path()) + ":" + originalPath);
    }
    void init() {
        // Reassigning resets outcome, reason, choices and log. The environment lines make the
        // script exit 0 at once, and the log files are removed so waits on their existence see
        // only this test's runs.
        fake = FakeDesktop{};
        modShellExecute::SetDesktop(&fake);
        qputenv("QM_STUB_LOG", QFile::encodeName(Stub("opened.log")));
        qunsetenv("QM_STUB_HOLD");
        qunsetenv("QM_STUB_EXIT");
        QFile::remove(Stub("opened.log"));
        QFile::remove(Stub("opened.log.viewer"));
    }
    void cleanup() { modShellExecute::SetDesktop(nullptr); }
    void cleanupTestCase() { qputenv("PATH", originalPath); }

    void targetsReachOtherProgramsAbsoluteOrAsGiven() {
        using modShellExecute::ResolveTarget;
        const QString site = QString::fromStdString(std::string(quillmere::kMakerAddress));
        // A ".\" path with backslashes is joined to the directory with slashes; an empty directory
        // means the current one; URLs and the maker's address come back unchanged; ".." in an
        // absolute path is resolved.
        QCOMPARE(ResolveTarget(".\\Preview\\qmx_preview.htm", "/opt/qm"),
                 QString("/opt/qm/Preview/qmx_preview.htm"));
        QCOMPARE(ResolveTarget("Preview/p.htm", ""), QDir::current().filePath("Preview/p.htm"));
        QCOMPARE(ResolveTarget("file:///tmp/p.htm", "/opt/qm"), QString("file:///tmp/p.htm"));
        QCOMPARE(ResolveTarget(site, "/opt/qm"), site);
        QCOMPARE(ResolveTarget("/tmp/x/../p.htm", "/opt/qm"), QString("/tmp/p.htm"));
    }

    void eachOutcomeOfTheDesktop() {
        // "page.htm" and "/srv" reach Open as "/srv/page.htm".
        modShellExecute::ShellOpenDocument("Open", "page.htm", "", "/srv", 1);
        QCOMPARE(fake.log, QStringList{"open /srv/page.htm"});

        // A fresh fake, so the log holds only the second call.
        fake = FakeDesktop{};
        fake.outcome = OpenOutcome::Failed;
        fake.reason = "the file does not exist";
        // With Failed, the reason reaches ShowFailure after the target, and no choice is offered.
        modShellExecute::ShellOpenDocument("Open", "/srv/gone.htm", "", "", 1);
        QCOMPARE(fake.log, QStringList({"open /srv/gone.htm",
                                        "failure /srv/gone.htm: the file does not exist"}));
    }

    void noApplicationTellsThenLetsTheUserChoose() {
        fake.outcome = OpenOutcome::NoApplication;
        fake.chosenProgram = "/usr/bin/viewer";
        // NoApplication leads to ShowNoApplication, then ChooseApplication, then Start with the
        // name as its sole argument in the given directory.
        modShellExecute::ShellOpenDocument("Open", kHostile, "", "/tmp", 1);
        QCOMPARE(fake.log, QStringList({"open " + kHostile, "no application", "choose " + kHostile,
                                        "start /usr/bin/viewer"}));
        QCOMPARE(fake.startedArguments, QStringList{kHostile});
        QCOMPARE(fake.startedDirectory, QString("/tmp"));

        fake.log.clear();
        // The start failure text is reported word for word after the target.
        fake.startFailure = "/usr/bin/viewer could not be started: gone";
        modShellExecute::ShellOpenDocument("Open", kHostile, "", "/tmp", 1);
        QCOMPARE(fake.log.last(),
                 "failure " + kHostile + ": /usr/bin/viewer could not be started: gone");

        fake.log.clear();
        fake.chosenProgram.clear(); // the user cancels the choice
        modShellExecute::ShellOpenDocument("Open", kHostile, "", "/tmp", 1);
        QCOMPARE(fake.log,
                 QStringList({"open " + kHostile, "no application", "choose " + kHostile}));
    }

    // The real opener runs as a child process: the window goes on while it works, and its exit
    // status decides what the user is told.
    void theOpenerNeverBlocksTheWindow() {
        StubbedDialogsDesktop desktop;
        const Installed installed(modShellExecute::SetDesktop, &desktop);
        const ScopedEnvironment hold("QM_STUB_HOLD", QFile::encodeName(Stub("release")));
        const ScopedEnvironment exitStatus("QM_STUB_EXIT", "4");
        // The script waits for "release" and then exits 4; the call must return while it waits.
        modShellExecute::ShellOpenDocument("Open", "file:///tmp/p.htm", "", "/srv", 1);
        // The stub is still waiting for its release: had the call waited for it, its answer
        // would be here already.
        QTRY_VERIFY(QFile::exists(Stub("opened.log")));
        // No report yet: the exit status only exists once the release file is made.
        QVERIFY(desktop.log.isEmpty());
        // Opening write-only creates the file; the temporary QFile closes at the end of the
        // statement, letting the script exit.
        QFile(Stub("release")).open(QIODevice::WriteOnly);
        QTRY_COMPARE(desktop.log, QStringList{"failure file:///tmp/p.htm: the application "
                                              "failed to open it"});
        // The URL reached xdg-open as its only argument, not joined to "/srv".
        QCOMPARE(LinesOf(Stub("opened.log")), QStringList{"file:///tmp/p.htm"});
        QFile::remove(Stub("release"));
    }

    // Each exit status xdg-open documents gives its own reason; 3 (no method) is the Open With
    // road above, and an undocumented status is named by its number.
    void eachExitStatusOfTheOpenerGivesItsReason_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("1") << QByteArray("1") << "xdg-open did not understand the request";
        QTest::newRow("2") << QByteArray("2") << "the file does not exist";
        QTest::newRow("4") << QByteArray("4") << "the application failed to open it";
        QTest::newRow("5") << QByteArray("5") << "there is no permission to read the file";
        QTest::newRow("9") << QByteArray("9") << "xdg-open failed with exit code 9";
    }
    void eachExitStatusOfTheOpenerGivesItsReason() {
        QFETCH(QByteArray, status);
        QFETCH(QString, reason);
        // Installed without a guard; cleanup clears the desktop and init unsets QM_STUB_EXIT for
        // the next row.
        StubbedDialogsDesktop desktop;
        modShellExecute::SetDesktop(&desktop);
        qputenv("QM_STUB_EXIT", status);
        modShellExecute::ShellOpenDocument("Open", "/srv/p.htm", "", "", 1);
        // The child process runs asynchronously, so the report is awaited for up to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.log, QStringList{"failure /srv/p.htm: " + reason}, 5000);
    }

    void noMethodStartsTheChosenProgramWithTheNameAsOneArgument() {
        StubbedDialogsDesktop desktop;
        desktop.chosenProgram = Stub("viewer");
        const Installed installed(modShellExecute::SetDesktop, &desktop);
        // Optional so the exit status can be dropped mid-test with reset, letting the second
        // call's script exit 0.
        std::optional<ScopedEnvironment> exitStatus;
        exitStatus.emplace("QM_STUB_EXIT", "3");
        modShellExecute::ShellOpenDocument("Open", kHostile, "", "/tmp", 1);
        QTRY_COMPARE(desktop.log, QStringList({"no application", "choose " + kHostile}));
        QTRY_VERIFY(QFile::exists(Stub("opened.log.viewer")));
        // The viewer and xdg-open each received the whole name as a single line, so as a single
        // argument.
        QCOMPARE(LinesOf(Stub("opened.log.viewer")), QStringList{kHostile});
        QCOMPARE(LinesOf(Stub("opened.log")), QStringList{kHostile});
        QVERIFY(!QFile::exists("/tmp/a b; touch pwned"));

        desktop.log.clear();
        exitStatus.reset();
        modShellExecute::ShellOpenDocument("Open", "/tmp/fine.htm", "", "", 1);
        QTRY_VERIFY(LinesOf(Stub("opened.log")) == QStringList{"/tmp/fine.htm"});
        // A short wait, so that a late report would have arrived before the log is checked as
        // empty.
        QTest::qWait(50);
        QVERIFY(desktop.log.isEmpty()); // success says nothing
    }

    void aMissingOpenerIsReported() {
        StubbedDialogsDesktop desktop;
        const Installed installed(modShellExecute::SetDesktop, &desktop);
        QTemporaryDir empty;
        {
            // PATH is restored when this block ends, right after the call, so the missing opener
            // must be noticed during the call even though its report arrives later.
            const ScopedEnvironment path("PATH", QFile::encodeName(empty.path()));
            modShellExecute::ShellOpenDocument("Open", "/tmp/p.htm", "", "", 1);
        }
        QTRY_COMPARE(desktop.log,
                     QStringList{"failure /tmp/p.htm: xdg-open, which opens files with the "
                                 "desktop's applications, is not installed"});
    }

    void theMessagesTheUserReads() {
        modShellExecute::LinuxDesktop desktop;
        QString title, text;
        // Each watch is set before the call that shows the box; reassigning replaces the previous
        // watch.
        auto answered = AnswerMessageBox(title, text);
        desktop.ShowNoApplication();
        QCOMPARE(title, QString("Quillmere"));
        QCOMPARE(text, QString("Couldn't load the default application"));

        answered = AnswerMessageBox(title, text);
        desktop.ShowFailure("/tmp/p.htm", "the file does not exist");
        QCOMPARE(title, QString("Quillmere"));
        QCOMPARE(text, QString("Cannot open \"/tmp/p.htm\": the file does not exist."));
    }

    void visualStylesArePreparedOnce() {
        // Only holds if nothing earlier in this binary has called InitVisualStyles; the first call
        // sets InitDone and leaves StylesChecked at -1.
        QCOMPARE(modXpThemeSupport::InitDone, false);
        modXpThemeSupport::InitVisualStyles();
        QVERIFY(modXpThemeSupport::InitDone);
        QCOMPARE(modXpThemeSupport::StylesChecked, -1);
        modXpThemeSupport::StylesChecked = 1; // a cached answer is never checked again
        modXpThemeSupport::InitVisualStyles();
        QVERIFY(!modXpThemeSupport::VisualStylesActive());
    }
};

// Creates the application and runs the private slots in their declared order.
QTEST_MAIN(TestServices)
#include "test_services.moc"
