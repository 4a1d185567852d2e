// Design files that reach the designer without its Load dialog: named on the command line or
// dropped on the window. The command line is also run as the real program, without a display.
#include "DesignerWindow.h"
#include "QFileBytes.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace quillmere;
using quillmere::modModified::DesignChanged;

namespace {
const QString kNotDesign = QStringLiteral("The file is not a valid Quillmere file");

// A red face, the rest of the starting design.
const std::string kRedFace = "qmxnoneFF00000000FF000000000000FFFFFFFFFFFFC0C0C0C0C0C0808080808080"
                             "000000000000E0E0E0E0E0E0";

std::unique_ptr<QMimeData> Files(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    // File managers offer the path as text too, which a text box would take as typing.
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

// Drags the data over the widget and drops it there, as the window system delivers a drop.
bool Drop(QWidget* target, const QMimeData* data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

struct Run {
    int code;
    QString out, err;
};

// The program itself, with no display at all: the answers that end it must not need one. The
// environment's "NAME=value" entries are set over that, and a "NAME=" entry takes NAME away.
Run Program(const QStringList& arguments, const QStringList& environment = {}, int waitMs = 20000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const QString& entry : environment) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString value = entry.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLMERE_PATH), arguments);
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, QStringLiteral("did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
} // namespace

class TestOpenFiles : public QObject, DesignerWindow {
    Q_OBJECT
    QTemporaryDir dir;

    QString File(const char* name, const std::string& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        Spit(path, bytes);
        return path;
    }

private slots:
    void init() {
        OpenDesigner();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup() { CloseDesigner(); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: "
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "[FILE]"
                            << "";
        QTest::newRow("--help-all")
            << QStringList{"--help-all"} << 0 << "Qt's own options are accepted as well"
            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "quillmere 1.0\n"
                                   << "";
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << ""
                                        << "Unknown option 'colour'";
        QTest::newRow("two files") << QStringList{"a.qmx", "b.qmx"} << 2 << ""
                                   << "one design file at a time";
        // Qt's own options belong to the toolkit, not to the usage fault.
        QTest::newRow("toolkit option")
            << QStringList{"-style", "fusion", "--version"} << 0 << "quillmere 1.0\n"
            << "";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = Program(arguments);
        QVERIFY2(run.code == code,
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(run.code).arg(run.err)));
        if (out.isEmpty())
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        else
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        if (err.isEmpty()) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        } else {
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
            QVERIFY2(run.err.contains(QStringLiteral("Usage: ")), qPrintable(run.err));
        }
    }

    // With no display to show the window on, the program says so in one line and ends with
    // status 1, where Qt would abort with a core dump. A display that is named but gone counts
    // as none. The folder of Wayland's sockets is the test's own and empty.
    void withoutADisplayOneLineAndStatus1_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        const QString gone = dir.filePath(QStringLiteral("wayland-gone"));
        QTest::newRow("no platform named") << QStringList{} << QStringList{"QT_QPA_PLATFORM="};
        QTest::newRow("X11 named, a file to open") << QStringList{"design.qmx"} << QStringList{};
        QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << QStringList{};
        QTest::newRow("Wayland named") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland"};
        QTest::newRow("either, in Qt's list form")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb"};
        QTest::newRow("an X display that is gone")
            << QStringList{} << QStringList{"DISPLAY=127.0.0.1:4999"};
        QTest::newRow("-display of one that is gone")
            << QStringList{"-display", "127.0.0.1:4999"} << QStringList{};
        QTest::newRow("a Wayland socket that is gone")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + gone};
    }
    void withoutADisplayOneLineAndStatus1() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        Spit(dir.filePath(QStringLiteral("wayland-gone")), "not a socket");
        const Run run = Program(arguments, environment << "XDG_RUNTIME_DIR=" + dir.path());
        QVERIFY2(run.code == 1,
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(run.code).arg(run.err)));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("quillmere: no display found (neither X11 nor Wayland): "
                                         "start it in a desktop session, or set DISPLAY or "
                                         "WAYLAND_DISPLAY\n"));
    }

    // A platform that needs no display server is Qt's to start: the program runs until it is
    // ended here.
    void aPlatformWithoutADisplayStillStarts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("QT_QPA_PLATFORM=offscreen")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"};
        QTest::newRow("-platform offscreen")
            << QStringList{"-platform", "offscreen"} << QStringList{};
    }
    void aPlatformWithoutADisplayStillStarts() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        const Run run = Program(arguments, environment << "XDG_RUNTIME_DIR=" + dir.path(), 1500);
        QVERIFY2(run.err == QStringLiteral("did not end"),
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(run.code).arg(run.err)));
    }

    // The road of a file named on the command line, once the window shows.
    void openDesignFileLoadsAsLoadDoes() {
        DesignChanged = true;
        w->OpenDesignFile(File("red.qmx", kRedFace));
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));
        QCOMPARE(w->Design().PartColor(ScrollbarPart::Face), ColorValue(0x0000FF));
        QVERIFY(!DesignChanged);
        QVERIFY(dialogs->fileAsks.empty()); // no dialog: the name is given
        QVERIFY(dialogs->messageAsks.empty());

        w->OpenDesignFile(File("notes.txt", "hello"));
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        QCOMPARE(dialogs->messageAsks[0].text, kNotDesign);
        QCOMPARE(dialogs->messageAsks[0].title, QString("Quillmere"));
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));

        // A missing file ends silently, as Load does with a file it cannot open.
        w->OpenDesignFile(dir.filePath("missing.qmx"));
        QCOMPARE(dialogs->messageAsks.size(), 1u);
    }

    void dropLoadsOneFile() {
        const QString red = File("red.qmx", kRedFace);
        const auto one = Files({red});
        QVERIFY(Drop(w, one.get()));
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));

        // Several files, or a file that is not a design: the first is refused, the second
        // says what Load says.
        w->mnuFileNew_Click();
        const auto two = Files({red, red});
        QVERIFY(!Drop(w, two.get()));
        QCOMPARE(w->txtHTML[0]->text(), QString("C0C0C0"));
        const auto notes = Files({File("notes.txt", "hello")});
        QVERIFY(Drop(w, notes.get()));
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        QCOMPARE(dialogs->messageAsks[0].text, kNotDesign);
    }

    // A style sheet or page dropped on the window is imported as Import takes it: its rule
    // becomes the design, kept with the window's style; one without colours says so.
    void dropImportsAPage() {
        const auto page = Files({File("skin.CSS", "body { scrollbar-face-color: #336699 }")});
        QVERIFY(Drop(w, page.get()));
        QCOMPARE(w->txtHTML[0]->text(), QString("336699"));
        QVERIFY(DesignChanged);
        QVERIFY(dialogs->messageAsks.empty());
        QVERIFY(dialogs->fileAsks.empty());

        const auto plain = Files({File("index.php", "<p>nothing to see</p>")});
        QVERIFY(Drop(w, plain.get()));
        QCOMPARE(dialogs->messageAsks.size(), 1u);
        QCOMPARE(dialogs->messageAsks[0].text,
                 QString("The file \"index.php\" sets no scrollbar colours."));
        QCOMPARE(w->txtHTML[0]->text(), QString("336699"));
    }

    // A text box would paste the file's path as its text; the file is the window's, over a
    // part's box and over the base colour's alike.
    void dropOnTextBoxLoadsTheFile_data() {
        QTest::addColumn<bool>("baseBox");
        QTest::newRow("part box") << false;
        QTest::newRow("base box") << true;
    }
    void dropOnTextBoxLoadsTheFile() {
        QFETCH(bool, baseBox);
        if (baseBox)
            w->chkBaseColor->click(); // the base box takes input in base mode only
        QLineEdit* box = baseBox ? w->txtHTMLBase : w->txtHTML[3];
        const auto one = Files({File("red.qmx", kRedFace)});
        QVERIFY(Drop(box, one.get()));
        QCOMPARE(w->txtHTML[0]->text(), QString("FF0000"));
        QCOMPARE(w->txtHTML[3]->text(), QString("C0C0C0"));
        QVERIFY2(!box->text().contains(QLatin1String("red.qmx")), qPrintable(box->text()));

        // Plain text still drops into a box as the box would take it.
        if (baseBox && !w->chkBaseColor->isChecked())
            w->chkBaseColor->click();
        QMimeData text;
        text.setText(QStringLiteral("123456"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
    }
};

QTEST_MAIN(TestOpenFiles)
#include "test_openFiles.moc"
