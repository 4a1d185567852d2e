// modMain: the program's entry point. The command line is not read.
#include <QApplication>

#include "WindowLook.h"
#include "frmMain.h"
#include "modXpThemeSupport.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quillmere.Quillmere"));
    modXpThemeSupport::InitVisualStyles();
    WindowLook::InstallFontSubstitutes();
    QApplication::setFont(WindowLook::DialogFont(8));
    frmMain main;
    main.show();
    return QApplication::exec();
}
