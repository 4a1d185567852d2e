// Opening documents through the desktop, and the once-only visual-style preparation.
#include "LinuxDesktop.h"
#include "modShellExecute.h"
#include "modXpThemeSupport.h"

#include "quillmere/core.h"

#include <QTest>

namespace {
class FakeDesktop : public modShellExecute::Desktop {
public:
    bool hasApplication = true;
    QString chosenProgram;
    QStringList log;
    QStringList startedArguments;
    QString startedDirectory;

    bool HasApplicationFor(const QString& target) override {
        log << "has " + target;
        return hasApplication;
    }
    bool Open(const QString& target) override {
        log << "open " + target;
        return true;
    }
    void ShowNoApplication() override { log << "message"; }
    QString ChooseApplication(const QString& target) override {
        log << "choose " + target;
        return chosenProgram;
    }
    bool Start(const QString& program, const QStringList& arguments,
               const QString& directory) override {
        log << "start " + program;
        startedArguments = arguments;
        startedDirectory = directory;
        return true;
    }
};
} // namespace

class TestServices : public QObject {
    Q_OBJECT
    FakeDesktop fake;
private slots:
    void init() {
        fake = FakeDesktop{};
        modShellExecute::SetDesktop(&fake);
    }
    void cleanup() { modShellExecute::SetDesktop(nullptr); }

    void opensWithTheAssociatedApplication() {
        modShellExecute::ShellOpenDocument("OPEN", ".\\Preview\\qmx_preview.htm", "", "/opt/qm", 1);
        QCOMPARE(fake.log, QStringList({"has /opt/qm/Preview/qmx_preview.htm",
                                        "open /opt/qm/Preview/qmx_preview.htm"}));

        fake.log.clear();
        const QString site = QString::fromStdString(std::string(quillmere::kMakerAddress));
        modShellExecute::ShellOpenDocument("Open", site, "", "", 1);
        QCOMPARE(fake.log, QStringList({"has " + site, "open " + site}));
    }

    // A hostile file name stays one argument: nothing is ever glued into a command line.
    void noApplicationTellsThenLetsTheUserChoose() {
        fake.hasApplication = false;
        fake.chosenProgram = "/usr/bin/viewer";
        const QString file = "/tmp/a b; rm -rf ~ $(x).qmx";
        modShellExecute::ShellOpenDocument("Open", file, "", "/tmp", 1);
        QCOMPARE(fake.log, QStringList({"has " + file, "message", "choose " + file,
                                        "start /usr/bin/viewer"}));
        QCOMPARE(fake.startedArguments, QStringList{file});
        QCOMPARE(fake.startedDirectory, QString("/tmp"));

        fake.log.clear();
        fake.chosenProgram.clear(); // the user cancels the choice
        modShellExecute::ShellOpenDocument("Open", file, "", "/tmp", 1);
        QCOMPARE(fake.log, QStringList({"has " + file, "message", "choose " + file}));
    }

    void associationKeys() {
        using modShellExecute::LinuxDesktop;
        QCOMPARE(LinuxDesktop::AssociationKey("https://www.quillmere.example/"),
                 QString("x-scheme-handler/https"));
        QCOMPARE(LinuxDesktop::AssociationKey("/tmp/page.htm"), QString("text/html"));
        QCOMPARE(LinuxDesktop::AssociationKey("/tmp/style.css"), QString("text/css"));
    }

    void visualStylesArePreparedOnce() {
        QCOMPARE(modXpThemeSupport::InitDone, false);
        modXpThemeSupport::InitVisualStyles();
        QVERIFY(modXpThemeSupport::InitDone);
        QCOMPARE(modXpThemeSupport::StylesChecked, -1);
        modXpThemeSupport::StylesChecked = 1; // a cached answer is never checked again
        modXpThemeSupport::InitVisualStyles();
        QVERIFY(!modXpThemeSupport::VisualStylesActive());
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
