// Yardstick of the cold preview: a bare Qt program that links Qt WebEngine from the start (so the
// engine's libraries and its shared OpenGL context are ready before main() runs its loop), shows
// a main window, and half a second later opens a dialog of the preview window's size with a
// browser view showing the same page the designer writes. It measures from the moment it starts
// to create the view, the least a first page can take here.
// Prints one line: loaded_ms shown_ms (to loadFinished; to the dialog's first frame)
#include "quillmere/core.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>

namespace {
// The moment a window's first paint has been handed to the window system.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { at = clock_.elapsed(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    bool painted_ = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Quillmere")));
    window.resize(583, 568);
    window.show();

    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    if (!quillmere::WritePreviewPage(quillmere::ScrollbarDesign{}, folder)) {
        std::fprintf(stderr, "cannot write the page in %s\n", folder.c_str());
        return 1;
    }
    const QString page = QString::fromStdString(quillmere::PreviewPagePath(folder));

    QElapsedTimer clock;
    FirstPaint shown(clock);
    QTimer::singleShot(500, [&] {
        clock.start();
        auto* dialog = new QDialog(&window);
        dialog->installEventFilter(&shown);
        dialog->resize(321, 254);
        auto* view = new QWebEngineView(dialog);
        view->setGeometry(16, 16, 281, 193);
        QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) {
            std::printf("%lld %lld\n", ok ? static_cast<long long>(clock.elapsed()) : -1LL,
                        static_cast<long long>(shown.at));
            std::fflush(stdout);
            // The engine's teardown is no part of the figure.
            std::_Exit(0);
        });
        view->load(QUrl::fromLocalFile(page));
        dialog->show();
    });
    QTimer::singleShot(30000, [] { std::_Exit(1); });
    return QApplication::exec();
}
