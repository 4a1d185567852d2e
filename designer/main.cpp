// The program's entry point: reads the command line (a design file, --help, --version) before
// anything asks for a display, then starts the designer.
#include "CommandLine.h"
#include "WindowLook.h"
#include "frmMain.h"
#include "modMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request request = CommandLine::Read(arguments);
    if (request.exitCode)
        return *request.exitCode;

    WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    const auto window = modMain::StartUp();
    // Once the window shows, so that a message about the file stands over it.
    if (!request.file.isEmpty())
        QTimer::singleShot(0, window.get(),
                           [&window, &request] { window->OpenDesignFile(request.file); });
    return QApplication::exec();
}
