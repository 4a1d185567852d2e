// The preview window with the real browser engine, under an X server: the page loads, its text
// is on the screen, a second preview shows (and leaves in the file) the latest design, and the
// scrollbar shows the design's colours.
#include "BrowserArea.h"
#include "Modal.h"
#include "PixelMatch.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "Shots.h"
#include "TestMain.h"
#include "btn.h"
#include "frmMain.h"
#include "frmPreview.h"
#include "modCenter.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {
constexpr int kModernBar = 17; // the modern sheet's scrollbar thickness

// Pixels of the page's dark-blue heading (#000080) in a screenshot.
int HeadingPixels(const QImage& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.red() < 40 && c.green() < 40 && c.blue() > 100 && c.blue() < 170;
        }
    return count;
}

struct Seen {
    bool loaded = false;
    bool ok = false;
    int heading = 0;
    QSize size;
    QRect preview;
    QImage view; // the page as the screen shows it
};

// Once the preview window is up: waits (bounded) for its page, reads the screen where the page
// is, then closes the window with its Close button. A window still open is closed anyway.
// With a face colour given, it also waits for the page's scrollbar to show that colour: the
// modern rules apply once the document is ready, just after the first paint.
[[nodiscard]] ModalWatch WhenPreviewShown(Seen* seen, QColor face = QColor()) {
    return WhenModal<frmPreview>([=](frmPreview& window) {
        QPointer<frmPreview> guard(&window);
        seen->size = window.size();
        seen->preview = window.preview->geometry();
        // A plain event loop: the engine's messages come through it, and polling with sleeps
        // in between would slow the page down many times over.
        QEventLoop waiting;
        QObject::connect(&window, &frmPreview::PageLoaded, &waiting, [seen, &waiting](bool ok) {
            seen->loaded = true;
            seen->ok = ok;
            waiting.quit();
        });
        QTimer::singleShot(30000, &waiting, &QEventLoop::quit);
        waiting.exec();
        (void)QTest::qWaitFor(
            [&] {
                const QImage shot = ScreenShotOf(*window.preview, window.preview->rect());
                seen->heading = HeadingPixels(shot);
                seen->view = shot;
                const QRect bar(shot.width() - kModernBar, 0, kModernBar, 100);
                return seen->heading > 20 &&
                       (!face.isValid() || CountNearColor(shot, bar, face) > 100);
            },
            5000);
        if (guard)
            QTest::mousePress(window.btnClose, Qt::LeftButton, {}, {10, 10});
        if (guard)
            guard->reject();
    });
}

void TypeFaceColor(frmMain& main, const QString& text) {
    QLineEdit* box = main.txtHTML[0];
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Shows the window and waits (30 s at most) for its page: whether it loaded.
bool ShowAndWaitForPage(frmPreview& window) {
    QEventLoop waiting;
    bool loaded = false;
    QObject::connect(&window, &frmPreview::PageLoaded, &waiting, [&](bool ok) {
        loaded = ok;
        waiting.quit();
    });
    QTimer::singleShot(30000, &waiting, &QEventLoop::quit);
    window.show();
    waiting.exec();
    return loaded;
}

} // namespace

class TestPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    // The first preview as root: the program survives it and the page shows; an ordinary user
    // keeps the engine's sandbox.
    void theFirstPreviewKeepsTheProgramAliveAsRootOrNot() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Seen seen;
        const auto answered = WhenPreviewShown(&seen);
        main.mnuPreviewWindow_Click();
        QVERIFY2(seen.loaded && seen.ok, "the page did not load");
        QVERIFY(main.isVisible());
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), geteuid() == 0);
    }

    void showsTheLatestDesignEachTime() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QString page = QCoreApplication::applicationDirPath() + "/Preview/qmx_preview.htm";

        for (const QString& face : {QStringLiteral("12AB34"), QStringLiteral("56CD78")}) {
            TypeFaceColor(main, face);
            Seen seen;
            const auto answered = WhenPreviewShown(&seen);
            main.mnuPreviewWindow_Click();
            QVERIFY2(seen.loaded && seen.ok, "the page did not load");
            QCOMPARE(seen.size + modCenter::kTypicalFrame, QSize(327, 286));
            QCOMPARE(seen.preview, QRect(16, 16, 281, 193));
            QVERIFY2(seen.heading > 20, "the page's heading is not on the screen");
            const std::string written = Slurp(page);
            QCOMPARE(written, quillmere::GeneratePreviewPage(main.Design()));
            QVERIFY(written.find("scrollbar-face-color: #" + face.toStdString()) !=
                    std::string::npos);
        }
    }

    // Extra rules given to the window apply to the page, whatever characters they hold.
    void takesAUserStyleSheet() {
        const QString page = QCoreApplication::applicationDirPath() + "/Preview/qmx_preview.htm";
        QVERIFY(quillmere::WritePreviewPage(quillmere::ScrollbarDesign{},
                                            QCoreApplication::applicationDirPath().toStdString()));
        frmPreview window(page, "/* `${no}` \\ </style> */ html, body { background: #00FF00; }");
        const bool loaded = ShowAndWaitForPage(window);
        QVERIFY(window.Browser());
        QVERIFY(loaded);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(ScreenPixelOf(*window.preview, {100, 180}) == QColor(0, 255, 0),
                                 5000);
    }

    // The engine draws the page in software: no OpenGL driver is loaded for it, and the switch
    // that keeps Qt's OpenGL integration out is not left for programs started later.
    void showsThePageWithoutLoadingOpenGL() {
        const QString page = QCoreApplication::applicationDirPath() + "/Preview/qmx_preview.htm";
        QVERIFY(quillmere::WritePreviewPage(quillmere::ScrollbarDesign{},
                                            QCoreApplication::applicationDirPath().toStdString()));
        frmPreview window(page);
        const bool loaded = ShowAndWaitForPage(window);
        QVERIFY(loaded);
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("_dri.so"), "an OpenGL driver is loaded");
        QVERIFY2(!mapped.contains("libLLVM"), "the driver's compiler is loaded");
        QVERIFY(!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
    }

    // The view adds the modern rules, so the design's colours show in today's engine, while the
    // page file keeps exactly the bytes it always had.
    void theViewShowsTheDesignWhileThePageFileStaysAsWritten() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Typed texts drive the rules; the arrow's stays the starting black.
        TypeFaceColor(main, QStringLiteral("2060A0"));
        main.txtHTML[6]->selectAll();
        QTest::keyClicks(main.txtHTML[6], QStringLiteral("E0C060"));
        const QColor face(QStringLiteral("#2060A0")), track(QStringLiteral("#E0C060"));

        Seen seen;
        const auto answered = WhenPreviewShown(&seen, face);
        main.mnuPreviewWindow_Click();
        QVERIFY2(seen.loaded && seen.ok, "the page did not load");
        QVERIFY2(seen.heading > 20, "the page is not on the screen");

        // The vertical bar of the page: up button, thumb from its top, track below.
        const QImage& v = seen.view;
        const int left = v.width() - kModernBar, mid = v.width() - 9;
        QVERIFY2(NearColor(v.pixelColor(mid, kModernBar + 8), face),
                 qPrintable("thumb is " + v.pixelColor(mid, kModernBar + 8).name()));
        QVERIFY2(NearColor(v.pixelColor(mid, v.height() - kModernBar - 4), track),
                 qPrintable("track is " + v.pixelColor(mid, v.height() - kModernBar - 4).name()));
        QVERIFY2(CountNearColor(v, QRect(left, 0, kModernBar, kModernBar), Qt::black) >= 6,
                 "no arrow");
        QVERIFY2(NearColor(v.pixelColor(v.width() - 1, kModernBar + 8), Qt::black),
                 "no dark shadow edge");

        const QString page = QCoreApplication::applicationDirPath() + "/Preview/qmx_preview.htm";
        QCOMPARE(Slurp(page), quillmere::GeneratePreviewPage(main.Design()));
    }
};

int main(int argc, char** argv) {
    // Started as an installed program is: the engine module itself must cope with root (CI
    // runs as root), where Chromium with its sandbox on would end this whole process.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The page is drawn by a real browser on a real screen: without an X server, skip.
    return ExecOnDisplay<TestPreviewWindow>(DisplayServer::X11, argc, argv);
}

#include "test_previewWindow.moc"
