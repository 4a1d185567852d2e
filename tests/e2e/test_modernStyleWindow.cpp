// The modern-style window with the real browser engine, under an X server: the sample page's own
// scrollbar on the screen follows a colour typed in the main window and the look and width
// chosen in the window, in place, without the page being loaded again; a page of the user's own
// shows the design over its own rules, runs its scripts and reaches nothing on the network; and
// the engine draws the sheet on custom properties as it draws the plain one.
#include "BrowserArea.h"
#include "BrowserEngine.h"
#include "BrowserEngineLoader.h"
#include "PixelMatch.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "Shots.h"
#include "TestDesigns.h"
#include "TestMain.h"
#include "btn.h"
#include "frmMain.h"
#include "frmModernStyle.h"
#include "quillmere/modern.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QColor kFace(QStringLiteral("#2060A0"));
const QColor kTrack(QStringLiteral("#E0C060"));

void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

void Choose(QComboBox* list, int index) {
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// The page's own bar, at the right edge of the view: how many pixels of the track colour a row
// below the thumb has, counting in from the edge, and the colour in the middle of a row of the
// thumb.
struct PageBar {
    int trackWidth = 0;
    QColor thumbMiddle;
    QColor thumbEdge; // the thumb's row at the bar's outermost pixel
};

void Press(btn* b) {
    QTest::mousePress(b, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(b, Qt::LeftButton, {}, {10, 10});
}

// Waits (30 s at most) for the next page the window loads; whether it loaded.
bool NextPage(frmModernStyle& window) {
    QSignalSpy loads(&window, &frmModernStyle::PageLoaded);
    return loads.wait(30000) && loads.at(0).at(0).toBool();
}

// A page of a site: its own red thumb, a sheet its script adds at the very end after the
// design's was put there, a background its script paints, and a picture, a request and a
// WebSocket to a server on this machine, none of which may reach it.
std::string OwnPage(quint16 port) {
    const std::string server = "127.0.0.1:" + std::to_string(port);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
           "::-webkit-scrollbar{width:17px}::-webkit-scrollbar-thumb{background:#FF0000}"
           "body{margin:0}</style></head><body><img src=\"http://" +
           server +
           "/picture.png\"><div style=\"height:3000px\"></div><script>"
           "document.body.style.background='#C0FFEE';"
           "fetch('http://" +
           server +
           "/data').catch(function(){});"
           "try{new WebSocket('ws://" +
           server +
           "/socket');}catch(e){}"
           "setTimeout(function(){var s=document.createElement('style');"
           "s.textContent='::-webkit-scrollbar-thumb{background:#00FF00}';"
           "document.documentElement.appendChild(s);},500);"
           "</script></body></html>\r\n";
}

PageBar ReadPageBar(QWidget& view, int width) {
    const QImage shot = ScreenShotOf(view, view.rect());
    PageBar bar;
    const int below = shot.height() - 60;
    for (int x = shot.width() - 1; x >= 0 && NearColor(shot.pixelColor(x, below), kTrack); --x)
        ++bar.trackWidth;
    // The flat look has no arrow buttons: the thumb starts at the top; the classic one below its
    // button. Either way a row 40 pixels down is inside the thumb.
    bar.thumbMiddle = shot.pixelColor(shot.width() - 1 - width / 2, 40);
    bar.thumbEdge = shot.pixelColor(shot.width() - 1, 40);
    return bar;
}
} // namespace

class TestModernStyleWindow : public QObject {
    Q_OBJECT
private slots:
    void followsTheDesignAndItsControlsOnTheScreen() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Type(main.txtHTML[6], kTrack.name().mid(1).toUpper());

        main.mnuPreviewModernStyle_Click();
        frmModernStyle* window = main.ModernStyleWindow();
        QVERIFY(window);
        QSignalSpy loads(window, &frmModernStyle::PageLoaded);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(loads.wait(30000), "the sample page did not load");
        QVERIFY(window->Browser());
        QVERIFY(loads.at(0).at(0).toBool());
        QWidget& view = *window->view->View();
        QTRY_VERIFY_WITH_TIMEOUT(view.isVisible(), 5000);

        // The classic bar, 17 pixels of the typed track; then the face typed in the main window.
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 17).trackWidth, 17, 5000);
        Type(main.txtHTML[0], kFace.name().mid(1).toUpper());
        QTRY_VERIFY_WITH_TIMEOUT(NearColor(ReadPageBar(view, 17).thumbMiddle, kFace), 5000);

        // Flat and thin, chosen in the window: 8 pixels, and the thumb inset from the edge.
        window->cboLook->setFocus();
        Choose(window->cboLook, 1);
        Choose(window->cboWidth, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 8).trackWidth, 8, 5000);
        const PageBar flat = ReadPageBar(view, 8);
        QVERIFY2(NearColor(flat.thumbMiddle, kFace), qPrintable(flat.thumbMiddle.name()));
        QVERIFY2(NearColor(flat.thumbEdge, kTrack), qPrintable(flat.thumbEdge.name()));

        // A number of pixels.
        Choose(window->cboWidth, 2);
        window->spnWidth->setValue(24);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPageBar(view, 24).trackWidth, 24, 5000);

        // Every change was made in place: the page loaded once.
        QCOMPARE(loads.count(), 1);
        window->close();
    }

    // A page of the user's own, opened and then dropped on the view: the design's sheet wins
    // over the page's rules (even those its script adds later), follows a colour typed in the
    // main window, the page's scripts run, nothing of it reaches the network, and the file is
    // left as it was. Sample Page goes back.
    void ownPageOnTheScreen() {
        const QScopedValueRollback designChanged(quillmere::modModified::DesignChanged);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->close();
            }
        });
        QTemporaryDir dir;
        const QString page = dir.filePath("site page.html");
        const std::string bytes = OwnPage(server.serverPort());
        QVERIFY(Spit(page, bytes));

        ScriptedDialogs dialogs;
        frmMain main(dialogs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Type(main.txtHTML[0], kFace.name().mid(1).toUpper());
        Type(main.txtHTML[6], kTrack.name().mid(1).toUpper());
        main.mnuPreviewModernStyle_Click();
        frmModernStyle& window = *main.ModernStyleWindow();
        QVERIFY2(NextPage(window), "the sample page did not load");
        QWidget& view = *window.view->View();
        QTRY_VERIFY_WITH_TIMEOUT(view.isVisible(), 5000);

        dialogs.fileAnswers = {page};
        Press(window.btnOpenPage);
        QVERIFY2(NextPage(window), "the page did not load");
        // Its script painted its background, and the sheet it added later lost to the design's.
        QTRY_VERIFY_WITH_TIMEOUT(NearColor(ScreenPixelOf(view, {20, 200}), QColor("#C0FFEE")),
                                 5000);
        QTest::qWait(1000);
        QVERIFY(NearColor(ReadPageBar(view, 17).thumbMiddle, kFace));
        QCOMPARE(ReadPageBar(view, 17).trackWidth, 17);

        const QColor typed("#A02060");
        Type(main.txtHTML[0], typed.name().mid(1).toUpper());
        QTRY_VERIFY_WITH_TIMEOUT(NearColor(ReadPageBar(view, 17).thumbMiddle, typed), 5000);

        Press(window.btnSamplePage);
        QVERIFY2(NextPage(window), "the sample did not load again");
        QTRY_VERIFY_WITH_TIMEOUT(!NearColor(ScreenPixelOf(view, {20, 200}), QColor("#C0FFEE")),
                                 5000);

        // Dropped on the view, the page is shown again.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(page)});
        QDragEnterEvent enter({20, 20}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop({20, 20}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &drop);
        QVERIFY2(NextPage(window), "the dropped page did not load");
        QCOMPARE(window.OwnPage(), page);
        QTRY_VERIFY_WITH_TIMEOUT(NearColor(ScreenPixelOf(view, {20, 200}), QColor("#C0FFEE")),
                                 5000);

        QTest::qWait(1000);
        QCOMPARE(connections, 0);
        QCOMPARE(Slurp(page), bytes);
        window.close();
    }

    // Qt WebEngine (Chromium 102) draws the sheet on custom properties, widths and radius read
    // through var(), exactly as it draws the plain sheet.
    void theEngineDrawsTheVariablesFormAsThePlainForm() {
        using namespace quillmere;
        BrowserEngine* engine = BrowserEngineLoader::Engine();
        QVERIFY(engine);
        QWidget host;
        host.resize(300, 200);
        BrowserView* view = engine->CreateOwnView(&host);
        QVERIFY(view);
        view->Widget()->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const ScrollbarDesign design = Styled(SevenColours(), [](ModernStyle& s) {
            s.look = ScrollbarLook::Flat;
            s.width = ScrollbarWidth::Pixels;
            s.pixels = 24;
            s.radius = 6;
            s.arrows = true;
        });
        QImage shots[2];
        for (int form = 0; form < 2; ++form) {
            const std::string sheet =
                form ? GenerateModernCSSWithVariables(design) : GenerateModernCSSCode(design);
            bool loaded = false;
            view->SetLoadFinished([&](bool ok) { loaded = ok; });
            view->ShowHtml(QString::fromStdString(
                "<!DOCTYPE html><html><head><style>" + sheet +
                "</style></head><body style=\"margin:0;background:#FFFFFF\"><div "
                "style=\"width:600px;height:600px\"></div></body></html>"));
            QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);
            const QColor face(QStringLiteral("#") + kSevenColourTexts[0]);
            QTRY_VERIFY_WITH_TIMEOUT(CountNearColor(ScreenShotOf(host, host.rect()),
                                                    QRect(276, 24, 24, 100), face) > 200,
                                     5000);
            QTest::qWait(300);
            shots[form] = ScreenShotOf(host, host.rect());
        }
        QCOMPARE(shots[1], shots[0]);
    }
};

int main(int argc, char** argv) {
    // Started as an installed program is: the engine module itself must cope with root.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    return ExecOnDisplay<TestModernStyleWindow>(DisplayServer::X11, argc, argv);
}

#include "test_modernStyleWindow.moc"
