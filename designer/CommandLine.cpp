#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace CommandLine {

namespace {
// Options that Qt's application objects and the X11 platform read for themselves, hidden from
// the help. Without them a user's "-style fusion" would be refused as unknown.
void AddToolkitOptions(QCommandLineParser& parser) {
    const char* const withValue[] = {"platform",      "platformpluginpath",
                                     "platformtheme", "plugin",
                                     "qmljsdebugger", "qwindowgeometry",
                                     "qwindowicon",   "qwindowtitle",
                                     "session",       "display",
                                     "geometry",      "style",
                                     "stylesheet",    "name",
                                     "title",         "visual",
                                     "ncols",         "im"};
    const char* const flags[] = {"reverse", "widgetcount", "cmap", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

Request Read(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform offscreen"), so ours read the same way.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Designs coloured scrollbars for web pages.\n"
                       "With FILE, opens that design as Load Scrollbar Design does."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A Quillmere design file (.qmx) to open."),
                                 QStringLiteral("[FILE]"));
    AddToolkitOptions(parser);

    // The help text names the program by the application object's first argument; a core
    // application, made only when the help is shown, needs no display.
    QByteArray program = arguments.value(0, QStringLiteral("quillmere")).toLocal8Bit();
    int argc = 1;
    char* argv[] = {program.data(), nullptr};
    std::optional<QCoreApplication> core;
    const auto helpText = [&] {
        if (!QCoreApplication::instance())
            core.emplace(argc, argv);
        return parser.helpText();
    };

    Request request;
    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("quillmere: %1\n").arg(parser.errorText()) + helpText());
        request.exitCode = kUsageFault;
    } else if (parser.isSet(help)) {
        Print(stdout, helpText());
        request.exitCode = 0;
    } else if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("quillmere %1\n").arg(QStringLiteral(QUILLMERE_VERSION)));
        request.exitCode = 0;
    } else if (parser.positionalArguments().size() > 1) {
        Print(stderr, QStringLiteral("quillmere: one design file at a time\n") + helpText());
        request.exitCode = kUsageFault;
    } else {
        request.file = parser.positionalArguments().value(0);
    }
    return request;
}

} // namespace CommandLine
