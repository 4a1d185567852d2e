// The designer's command line: a design file to open, and the usual --help and --version. It
// is read before the window system is asked for anything, so that the answers that end the
// program there need no display.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace CommandLine {

struct Request {
    // Set when the program ends at once with this status (help, version, a usage fault).
    std::optional<int> exitCode;
    // The design file to open once the window shows; empty for none.
    QString file;
    // Qt's -platform and -display, for the display check before the application object.
    QString platform;
    QString display;
};

inline constexpr int kUsageFault = 2;

// Reads the arguments (program name first). Help and version go to standard output, a usage
// fault with the usage to standard error. Qt's own options (-platform, -display, -style ...)
// are passed over: the application object takes them.
Request Read(const QStringList& arguments);

} // namespace CommandLine
