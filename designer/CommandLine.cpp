/*
 * Reads the designer's arguments with QCommandLineParser into a Request. Help, version and usage
 * faults print their text and set an exit code; otherwise the file, -platform and -display are
 * kept. Qt's own options are registered hidden so that parsing accepts them, and are named only
 * under --help-all. An application object is made only when help text is needed.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace CommandLine {

namespace {
// Options that Qt's application objects and the X11 platform read for themselves, hidden from
// the help. Without them a user's "-style fusion" would be refused as unknown.
const char* const kWithValue[] = {"platform",      "platformpluginpath",
                                  "platformtheme", "plugin",
                                  "qmljsdebugger", "qwindowgeometry",
                                  "qwindowicon",   "qwindowtitle",
                                  "session",       "display",
                                  "geometry",      "style",
                                  "stylesheet",    "name",
                                  "title",         "visual",
                                  "ncols",         "im"};
const char* const kFlags[] = {"reverse", "widgetcount", "cmap", "nograb", "dograb", "sync"};

// Lists Qt's option names for the help text, as "-name VALUE" for those that take a value and
// "-name" for flags.
QStringList ToolkitOptions() {
    QStringList names;
    for (const char* name : kWithValue)
        names << QStringLiteral("-%1 VALUE").arg(QLatin1String(name));
    for (const char* name : kFlags)
        names << QStringLiteral("-%1").arg(QLatin1String(name));
    return names;
}

void AddToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : kWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kFlags) {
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
    // core is declared after program, argc and argv, so it is destroyed before them;
    // QCoreApplication keeps references to argc and argv.
    char* argv[] = {program.data(), nullptr};
    std::optional<QCoreApplication> core;
    const auto helpText = [&] {
        // An existing application object is reused, so no second one is made.
        if (!QCoreApplication::instance())
            core.emplace(argc, argv);
        return parser.helpText();
    };

    Request request;
    // An unknown option, or one missing its value, prints the parser's error and then the full
    // help on standard error, with exit code 2.
    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("quillmere: %1\n").arg(parser.errorText()) + helpText());
        request.exitCode = kUsageFault;
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = helpText();
        if (parser.isSet(QStringLiteral("help-all")))
            text += QStringLiteral("\nQt's own options are accepted as well:\n  ") +
                    ToolkitOptions().join(QStringLiteral(", ")) + QLatin1Char('\n');
        Print(stdout, text);
        request.exitCode = 0;
    } else if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("quillmere %1\n").arg(QStringLiteral(QUILLMERE_VERSION)));
        request.exitCode = 0;
    } else if (parser.positionalArguments().size() > 1) {
        Print(stderr, QStringLiteral("quillmere: one design file at a time\n") + helpText());
        request.exitCode = kUsageFault;
    } else {
        request.file = parser.positionalArguments().value(0);
        // An option that was not given reads as an empty string here.
        request.platform = parser.value(QStringLiteral("platform"));
        request.display = parser.value(QStringLiteral("display"));
    }
    return request;
}

} // namespace CommandLine
