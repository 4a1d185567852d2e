// Yardstick: the bare main window with one label, the least a window showing text can cost.
#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ReportFirstFrame(app);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Quillmere")));
    window.resize(583, 568);
    window.show();
    return QApplication::exec();
}
