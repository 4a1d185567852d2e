// The program's entry point: reads the command line (a design file, --help, --version) before
// anything asks for a display, checks that there is one, then starts the designer.
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "WindowLook.h"
#include "frmMain.h"
#include "modMain.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Request request = CommandLine::Read(arguments);
    if (request.exitCode)
        return *request.exitCode;
    if (!DisplayCheck::Found(request.platform, request.display)) {
        std::fprintf(stderr, "%s\n", qPrintable(DisplayCheck::Message()));
        return DisplayCheck::kNoDisplay;
    }

    WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    const auto window = modMain::StartUp();
    // Once the window shows, so that a message about the file stands over it.
    if (!request.file.isEmpty())
        QTimer::singleShot(0, window.get(),
                           [&window, &request] { window->OpenDesignFile(request.file); });
    return QApplication::exec();
}
