// Yardstick: a bare Qt Widgets program with an empty 583 x 568 main window. It never draws text,
// so it skips the font set-up that any real window pays.
#include "FirstFrame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ReportFirstFrame(app);
    QMainWindow window;
    window.resize(583, 568);
    window.show();
    return QApplication::exec();
}
