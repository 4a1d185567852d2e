// Yardstick of the modern-style window's live view: a bare Qt program with a browser view showing
// the same sample page with the design's sheet, which swaps that one style sheet for another
// (the face colour changed) and waits for the screen to show it, as the floor of what any
// program showing the change in this engine can take. Prints one line: the milliseconds of each
// swap. Given a page file, it shows that page instead, with a style element of its own put last
// in the document, and reads the first box's thumb as bench_modern_style does.
#include "ModernSample.h"
#include "quillmere/core.h"
#include "quillmere/modern.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
constexpr int kChanges = 21;

QString Sheet(QRgb face, bool ownPage) {
    quillmere::ScrollbarDesign design;
    design.SetPartText(
        quillmere::ScrollbarPart::Face,
        QStringLiteral("%1").arg(face, 6, 16, QLatin1Char('0')).toUpper().toStdString());
    QString css = QString::fromStdString(ownPage ? quillmere::GenerateModernCSSCode(design)
                                                 : ModernSample::Rules(design));
    return css.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('`'), QLatin1String("\\`"));
}

QRgb ScreenPixel(QPoint at) {
    return QGuiApplication::primaryScreen()
               ->grabWindow(0, at.x(), at.y(), 1, 1)
               .toImage()
               .pixel(0, 0) &
           0xFFFFFF;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString ownPage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWebEngineView view;
    view.resize(360, 344);
    view.show();
    std::string line;
    int change = 0;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(0);
    QRgb wanted = 0;
    QPoint at;

    std::function<void()> next = [&] {
        if (change == kChanges) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            std::_Exit(0);
        }
        wanted = change % 2 ? 0x2060A0 : 0xA06020;
        ++change;
        at = view.mapToGlobal(ownPage.isEmpty() ? QPoint(view.width() - 9, 40) : QPoint(319, 45));
        clock.start();
        view.page()->runJavaScript(QStringLiteral("document.getElementById('s').textContent=`%1`;")
                                       .arg(Sheet(wanted, !ownPage.isEmpty())));
        poll.start();
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool there = ScreenPixel(at) == wanted;
        if (!there && clock.elapsed() < 10000)
            return;
        poll.stop();
        line.append(" ").append(std::to_string(there ? clock.elapsed() : -1));
        QTimer::singleShot(150, next);
    });
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
        if (!ownPage.isEmpty())
            view.page()->runJavaScript(
                QStringLiteral("var s=document.createElement('style');s.id='s';"
                               "document.documentElement.appendChild(s);"));
        QTimer::singleShot(300, next);
    });
    if (ownPage.isEmpty()) {
        std::string page = ModernSample::Page();
        page.insert(page.find("</head>"), "<style id=\"s\"></style>");
        view.setHtml(QString::fromStdString(page));
    } else {
        view.load(QUrl::fromLocalFile(ownPage));
    }
    QTimer::singleShot(60000, [] { std::_Exit(1); });
    return QApplication::exec();
}
