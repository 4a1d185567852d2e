// The preview window shows the design's colours in its real browser engine: the modern rules
// are added to the view, while the page file keeps exactly the bytes it always had.
#include "FileBytes.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "frmPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using quillmere::ScrollbarPart;

namespace {
constexpr int kBar = 17; // the modern sheet's scrollbar thickness

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

int CountNear(const QImage& image, QRect area, QColor color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Near(image.pixelColor(x, y), color) ? 1 : 0;
    return n;
}

struct Seen {
    bool loaded = false;
    QImage view; // the browser control as the screen shows it
};

// Once the preview window is up: waits (bounded) for its page and for the scrollbar to be
// painted in the face colour, keeps what the screen shows, and closes the window.
void WhenPreviewShown(Seen* seen, QColor face) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* window = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<frmPreview> guard(window);
        QEventLoop waiting;
        QObject::connect(window, &frmPreview::PageLoaded, &waiting, [seen, &waiting](bool ok) {
            seen->loaded = ok;
            waiting.quit();
        });
        QTimer::singleShot(30000, &waiting, &QEventLoop::quit);
        waiting.exec();
        (void)QTest::qWaitFor(
            [&] {
                if (!guard)
                    return true;
                const QPoint at = window->preview->mapToGlobal(QPoint(0, 0));
                seen->view = window->screen()
                                 ->grabWindow(0, at.x(), at.y(), window->preview->width(),
                                              window->preview->height())
                                 .toImage();
                return CountNear(seen->view, QRect(seen->view.width() - kBar, 0, kBar, 100), face) >
                       100;
            },
            10000);
        if (guard)
            guard->reject();
    });
    poll->start();
}
} // namespace

class TestPreviewColours : public QObject {
    Q_OBJECT
private slots:
    void theViewShowsTheDesignWhileThePageFileStaysAsWritten() {
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Typed texts drive the rules; the arrow's stays the starting black.
        main.txtHTML[0]->selectAll();
        QTest::keyClicks(main.txtHTML[0], QStringLiteral("2060A0"));
        main.txtHTML[6]->selectAll();
        QTest::keyClicks(main.txtHTML[6], QStringLiteral("E0C060"));
        const QColor face(QStringLiteral("#2060A0")), track(QStringLiteral("#E0C060"));

        Seen seen;
        WhenPreviewShown(&seen, face);
        main.mnuPreviewWindow_Click();
        QVERIFY2(seen.loaded, "the page did not load");
        QVERIFY(!seen.view.isNull());

        // The vertical bar of the page: up button, thumb from its top, track below.
        const QImage& v = seen.view;
        const int left = v.width() - kBar, mid = v.width() - 9;
        QVERIFY2(Near(v.pixelColor(mid, kBar + 8), face),
                 qPrintable("thumb is " + v.pixelColor(mid, kBar + 8).name()));
        QVERIFY2(Near(v.pixelColor(mid, v.height() - kBar - 4), track),
                 qPrintable("track is " + v.pixelColor(mid, v.height() - kBar - 4).name()));
        QVERIFY2(CountNear(v, QRect(left, 0, kBar, kBar), Qt::black) >= 6, "no arrow");
        QVERIFY2(Near(v.pixelColor(v.width() - 1, kBar + 8), Qt::black), "no dark shadow edge");

        const QString page = QCoreApplication::applicationDirPath() + "/Preview/qmx_preview.htm";
        QCOMPARE(Slurp(page), quillmere::GeneratePreviewPage(main.Design()));
        quillmere::modModified::DesignChanged = false;
    }
};

int main(int argc, char** argv) {
    // The page is drawn by a real browser on a real screen: without an X server, skip.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 77;
    // Chromium refuses to run as root with its sandbox; build machines run tests as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TestPreviewColours test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_previewColours.moc"
