// The designer started exactly as the program starts it, up to its first frame.
#include "FirstFrame.h"
#include "WindowLook.h"
#include "frmMain.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    bench::ReportFirstFrame(app);
    const auto window = modMain::StartUp();
    return QApplication::exec();
}
