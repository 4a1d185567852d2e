// The program's entry point. The command line is not read.
#include "frmMain.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto window = modMain::StartUp();
    return QApplication::exec();
}
