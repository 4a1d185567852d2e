// The modern-style window as the user meets it. Cold: from the menu command to the window's first
// frame and to its sample page loaded (the first view of the run loads the browser engine). Live:
// with the window open and the engine warm, from a face colour typed in the main window to the
// moment the screen shows it on the page's own scrollbar, read from the X screen pixel by pixel.
// Prints one line: cold_shown_ms cold_loaded_ms live_ms... (one figure per change)
// Given a page file, the live changes are timed on that page instead, shown with Open Page, and
// read from the scrollbar of its first box, at (OwnPageThumb) in the view: the line then has
// "own" in place of the two cold figures.
#include "BrowserArea.h"
#include "FirstPaint.h"
#include "WindowLook.h"
#include "frmMain.h"
#include "frmModernStyle.h"
#include "modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int kChanges = 21;
// A point in the first box's vertical thumb on bench/modern_style.sh's page, in the view.
constexpr QPoint kOwnPageThumb(319, 45);

// One pixel of the X screen.
QRgb ScreenPixel(QPoint at) {
    return QGuiApplication::primaryScreen()
               ->grabWindow(0, at.x(), at.y(), 1, 1)
               .toImage()
               .pixel(0, 0) &
           0xFFFFFF;
}

// Calls done(ms) once the screen shows the colour at the point, polling as fast as the event
// loop turns; -1 after ten seconds.
void WhenOnScreen(QPoint at, QRgb colour, const QElapsedTimer& clock,
                  std::function<void(qint64)> done) {
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [=, &clock] {
        const bool there = ScreenPixel(at) == colour;
        if (!there && clock.elapsed() < 10000)
            return;
        poll->stop();
        poll->deleteLater();
        done(there ? clock.elapsed() : -1);
    });
    poll->start();
}
} // namespace

int main(int argc, char** argv) {
    WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    const auto started = modMain::StartUp();
    frmMain& main = *started;
    QElapsedTimer clock;
    qint64 shown = -1;
    std::string line;
    bench::FirstPaint<frmModernStyle> painted(clock, &shown);
    int change = 0;
    const QString ownPage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // Types the next face colour in the main window and times it to the screen.
    std::function<void()> next = [&] {
        if (change == kChanges) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            std::_Exit(0); // the engine's teardown is no part of any figure
        }
        const QRgb colour = change % 2 ? 0x2060A0 : 0xA06020;
        ++change;
        QWidget* view = main.ModernStyleWindow()->view;
        const QPoint at =
            view->mapToGlobal(ownPage.isEmpty() ? QPoint(view->width() - 9, 40) : kOwnPageThumb);
        clock.start();
        main.txtHTML[0]->setText(
            QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper());
        main.txtHTML_Change(0);
        WhenOnScreen(at, colour, clock, [&](qint64 ms) {
            line.append(" ").append(std::to_string(ms));
            QTimer::singleShot(150, next);
        });
    };

    QTimer::singleShot(500, [&] {
        QApplication::instance()->installEventFilter(&painted);
        clock.start();
        main.mnuPreviewModernStyle_Click();
        frmModernStyle* window = main.ModernStyleWindow();
        QObject::connect(window, &frmModernStyle::PageLoaded, [&, window](bool ok) {
            if (line.empty()) {
                line = std::to_string(shown);
                line.append(" ").append(std::to_string(ok ? clock.elapsed() : -1));
                QApplication::instance()->removeEventFilter(&painted);
                if (!ownPage.isEmpty()) {
                    line = "own";
                    window->ShowOwnPage(ownPage);
                    return;
                }
            }
            // The view shows itself once loaded; the changes start once it is on the screen.
            QTimer::singleShot(300, next);
        });
    });
    QTimer::singleShot(60000, [] { std::_Exit(1); });
    return QApplication::exec();
}
