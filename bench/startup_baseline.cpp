// The yardstick for start-up: a bare Qt Widgets program with an empty 583 x 568 main window,
// ending at the window's first paint.
#include <QApplication>
#include <QMainWindow>
#include <QPaintEvent>

namespace {
class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(583, 568);
    window.show();
    return QApplication::exec();
}
