/*
 * Parses qmxc's command line into Options and sends the request down one of three paths: fix::Run
 * mends pages in place, many::Run reads several inputs or a folder, and otherwise the one input is
 * read up to kReadLimit bytes and tried as a design file. ReadAsPage then decides, from the name,
 * the read status and the chosen form, whether that input is a style sheet or page instead, whose
 * scrollbar rules ConvertPage renders through oldpages. Parse settles every form that other
 * options imply before Run looks at the form. Every fault goes to standard error after "qmxc: "
 * through Fail, and each path ends in an exit code. The text goes to the file named by -o, which
 * is refused when it is the input itself, or to standard output.
 */
#include "qmxc.h"

#include "fix.h"
#include "many.h"
#include "oldpages.h"
#include "quillmere/core.h"
#include "sitewalk.h"
#include "styleoptions.h"
#include "walk.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace qmxc {

using namespace quillmere;

namespace {
// The text --help prints; the exit codes and the *.qmx rule it states are the ones Run,
// NamedAsDesign and ReadFault apply, so a change to one side belongs on the other.
constexpr const char* kHelp =
    "Usage: qmxc [--css | --html | --page | --modern [STYLE]] [-o OUT] FILE.qmx\n"
    "       qmxc [--list | --json | --modern [STYLE]] [-o OUT] PAGE\n"
    "       qmxc [--list | --json] [--ext LIST] [--threads N] PAGE|FOLDER...\n"
    "       qmxc --fix [--dry-run] [STYLE] [--ext LIST] PAGE|FOLDER...\n"
    "Writes the scrollbar design in a Quillmere design file to standard output, or the\n"
    "scrollbar colours (scrollbar-face-color and its siblings) that an old style sheet or page\n"
    "sets. A file named *.qmx (in any case) is always read as a design file, so an empty or\n"
    "damaged one ends with exit code 4 or 5; any other file is read as a design file when it\n"
    "begins with \"qmx\", and as a style sheet or page otherwise.\n"
    "\n"
    "  --css       the style sheet, as the designer exports it (the default)\n"
    "  --html      the HTML style block, as the designer's code window shows it\n"
    "  --page      the minimal HTML page, as the designer exports it\n"
    "  --modern    the modern style sheet for today's browsers, as the designer exports it;\n"
    "              for a page, one sheet for all its rules, each scoped to its selector\n"
    "  --variables the modern style sheet of a design file with its colours, width and radius\n"
    "              as CSS custom properties (--qm-scrollbar-...) on :root, which a site's\n"
    "              theme can change; implies --modern\n"
    "  --list      the page's rules: selector, line, colours and notes (the page's default)\n"
    "  --json      the page's rules as one JSON object, for scripts: each colour as declared\n"
    "              (parts) and as #RRGGBB (colors)\n"
    "  --fix       mend the pages in place: the modern rules (drawn in STYLE) put right after\n"
    "              each rule that sets the old colours, scrollbar-color added to each style\n"
    "              attribute that sets them; every other byte, the encoding and the line\n"
    "              ends stay as they were, and a second run replaces what the first added\n"
    "              unless it was edited by hand since; mode, owner, ACL and extended\n"
    "              attributes are kept, and a file whose owner cannot be kept or that has\n"
    "              several hard links is reported and left as it was\n"
    "  --dry-run   with --fix: write nothing; print for each page what diff -u prints for\n"
    "              its bytes before and after (patch -p0 applies it)\n"
    "  --threads N read several pages with N threads (by default one a core); the output\n"
    "              is the same for any N\n"
    "  --ext LIST  the extensions read below a folder, separated by commas; by default\n"
    "              css, scss, less, html, php, jsp, asp, vue and every other page and\n"
    "              template type the designer's Import reads (see qmxc(1))\n"
    "  -o OUT      write the file OUT instead of standard output\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "STYLE: how --modern draws the colours, each over the design file's own style (any of\n"
    "them alone implies --modern):\n"
    "  --look classic|flat      the raised 3D bar, or a flat rounded thumb on the track\n"
    "  --width auto|thin|PIXELS the classic 17 pixels, 8 pixels, or 4 to 40 pixels\n"
    "  --radius PIXELS          the flat thumb's corner radius, 0 to 20\n"
    "  --arrows, --no-arrows    arrow buttons in the flat look (the classic look has them)\n"
    "  --states, --no-states    the thumb's colours under the pointer and while dragged; by\n"
    "                           default on in the flat look and off in the classic\n"
    "  --hover RRGGBB|derived   the thumb under the pointer (derived from the face: derived)\n"
    "  --pressed RRGGBB|derived the thumb while dragged\n"
    "  --dark RRGGBB|none       the dark colour scheme's track, or no dark variant\n"
    "  --dark-thumb RRGGBB|derived\n"
    "                           the dark scheme's thumb (derived: a clear step lighter)\n"
    "  --gutter auto|stable|both\n"
    "                           room kept for the bar while nothing scrolls (both: both sides)\n"
    "\n"
    "Several inputs, or a folder, are read page by page: folders recursively (hidden folders\n"
    "and links passed over, files that are no text skipped), --list lines beginning FILE:LINE:,\n"
    "--json one object a line for each file read (valid JSON: bytes that are no UTF-8 as\n"
    "U+FFFD, with the exact bytes as file_bytes or selector_bytes), and a summary on standard\n"
    "error.\n"
    "\n"
    "Exit codes: 0 done, 2 bad usage, 3 file cannot be read (with several, after the rest was\n"
    "read), 4 not a design file, 5 damaged design file, 6 output cannot be written, 7 no\n"
    "scrollbar colours in the page (with several, in none of them).\n";

// A design file's fields and style; a page longer than this is read whole afterwards.
constexpr std::size_t kReadLimit = kDesignFileReadLimit;

// The output asked for. Css stays the default when no form option is given, and after the argument
// loop Parse may switch it to Fix or Modern.
enum class Form { Css, Html, Page, Modern, List, Json, Fix };

// Filled by Parse and read by Run. formOption keeps the spelling of the form option that set form,
// so faults can name it, and it stays empty when no form option was given.
struct Options {
    Form form = Form::Css;
    std::optional<std::string> formOption;
    // Set only when exactly one input was given; with none or several it stays empty, and only the
    // single-file path reads it.
    std::string file;               // the one input, when there is one
    std::vector<std::string> files; // every input
    // A comma-separated list, kept as text and parsed by walk::ParseExtensions when fix or many
    // runs; Parse checks that it names at least one extension.
    std::string extensions = walk::DefaultExtensions();
    std::optional<std::string> output;
    StyleOptions style;
    // The name of the first style option met, so a form that rules styles out can name the option
    // that conflicts with it.
    std::string firstStyleOption;
    bool help = false;
    bool version = false;
    bool dryRun = false;
    unsigned threads = 0;   // 0: one a core
    bool variables = false; // the modern sheet on custom properties
};

// A file named as a design is one, whatever it holds: an empty or damaged design must end with
// the design file's own faults (4, 5), which scripts check, never be read as a page without
// colours. Desktops match the design files' *.qmx in any case, and so does this.
bool NamedAsDesign(const std::string& file) {
    constexpr std::string_view kExtension = ".qmx";
    // A name shorter than the extension, such as "qmx" alone, cannot end in it.
    if (file.size() < kExtension.size())
        return false;
    const std::string_view end = std::string_view(file).substr(file.size() - kExtension.size());
    // Each byte of the name's end is lowered and compared with the lower-case extension, so
    // "PAGE.QMX" and "a.Qmx" match while "a.qmxl" does not; the cast to unsigned char keeps
    // tolower defined for bytes above 0x7F.
    return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Maps an output option to its Form; any other argument gives nullopt, so Parse goes on to its
// next case.
std::optional<Form> FormOf(const std::string& arg) {
    if (arg == "--css")
        return Form::Css;
    if (arg == "--html")
        return Form::Html;
    if (arg == "--page")
        return Form::Page;
    if (arg == "--modern")
        return Form::Modern;
    if (arg == "--list")
        return Form::List;
    if (arg == "--json")
        return Form::Json;
    if (arg == "--fix")
        return Form::Fix;
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    return QuotedName(text);
}

// Empty text on success; otherwise the fault, for a usage line.
std::string Parse(const std::vector<std::string>& args, Options& options) {
    // After "--", every argument is an input, even one that begins with "-".
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!filesOnly && arg == "--") {
            filesOnly = true;
        } else if (!filesOnly && arg == "--help") {
            options.help = true;
        } else if (!filesOnly && arg == "--version") {
            options.version = true;
        } else if (!filesOnly && arg == "--dry-run") {
            options.dryRun = true;
        } else if (!filesOnly && arg == "--variables") {
            options.variables = true;
        } else if (!filesOnly && arg == "-o") {
            // An empty name counts as missing, as does -o at the end of the arguments.
            if (i + 1 == args.size() || args[i + 1].empty())
                return "-o needs the name of the file to write";
            // A second -o is refused instead of replacing the first.
            if (options.output)
                return "-o given more than once";
            options.output = args[++i];
        } else if (!filesOnly && (arg == "--threads" || arg.rfind("--threads=", 0) == 0)) {
            // With --threads as its own argument the value is the next argument; --threads=N
            // carries it after the sign, and the ten characters of "--threads=" are dropped.
            if (arg == "--threads" && i + 1 == args.size())
                return "--threads needs a number";
            const std::string value = arg == "--threads" ? args[++i] : arg.substr(10);
            // Allowing at most four digits keeps stoul from overflowing. Any other value becomes
            // 0, which the range check rejects: "--threads=abc", "--threads=0" and "--threads
            // 99999" all fail, while "--threads=8" gives 8.
            const bool digits = !value.empty() && value.size() <= 4 &&
                                std::all_of(value.begin(), value.end(), [](char c) {
                                    return std::isdigit(static_cast<unsigned char>(c));
                                });
            options.threads = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
            if (options.threads < 1 || options.threads > 1024)
                return "--threads takes a number from 1 to 1024, not " + Quoted(value);
        } else if (!filesOnly && (arg == "--ext" || arg.rfind("--ext=", 0) == 0)) {
            if (arg == "--ext" && i + 1 == args.size())
                return "--ext needs a list of extensions";
            // "--ext=css,html" keeps "css,html" after the six characters of "--ext=" are dropped;
            // a later --ext replaces an earlier one.
            options.extensions = arg == "--ext" ? args[++i] : arg.substr(6);
            // A list that yields no extension is refused here, before any walk begins.
            if (walk::ParseExtensions(options.extensions).empty())
                return "--ext names no extension";
        } else if (const std::string name = arg.substr(0, arg.find('='));
                   !filesOnly && IsStyleOption(name)) {
            std::string value;
            // A value comes after "=" or as the next argument; an option that takes no value
            // rejects any "=".
            if (StyleOptionTakesValue(name)) {
                if (name.size() < arg.size())
                    value = arg.substr(name.size() + 1);
                else if (i + 1 < args.size())
                    value = args[++i];
                else
                    return name + " needs a value";
            } else if (name.size() < arg.size()) {
                return name + " takes no value";
            }
            if (std::string fault = ParseStyleOption(name, value, options.style); !fault.empty())
                return fault;
            // Only the first style option is recorded, so a conflict fault names the earliest one
            // given.
            if (options.firstStyleOption.empty())
                options.firstStyleOption = name;
        } else if (const auto form = filesOnly ? std::nullopt : FormOf(arg)) {
            if (options.formOption && *options.formOption != arg)
                return "choose one of --css, --html, --page, --modern, --list, --json and --fix, "
                       "not " +
                       *options.formOption + " and " + arg;
            options.form = *form;
            options.formOption = arg;
        } else if (!filesOnly && arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + Quoted(arg);
        } else if (arg.empty()) {
            return "the design file name is empty";
        } else {
            options.files.push_back(arg);
        }
    }
    // With several inputs, file stays empty and only files is used.
    if (options.files.size() == 1)
        options.file = options.files.front();
    // Implied forms are settled after the loop, so their order on the command line does not
    // matter: "--dry-run --list" and "--list --dry-run" both fail.
    if (options.dryRun) {
        if (options.formOption && options.form != Form::Fix)
            return "--dry-run is for --fix, not " + *options.formOption;
        options.form = Form::Fix;
        options.formOption = "--fix";
    }
    // --variables implies --modern and conflicts with any other explicit form.
    if (options.variables) {
        if (options.formOption && options.form != Form::Modern)
            return "--variables is for --modern, not " + *options.formOption;
        options.form = Form::Modern;
        options.formOption = "--modern";
    }
    // Style options also shape the modern rules that --fix writes, so with --fix they leave the
    // form alone; otherwise they imply --modern.
    if (options.style.Any() && options.form != Form::Fix) {
        if (options.formOption && options.form != Form::Modern)
            return options.firstStyleOption + " is for --modern, not " + *options.formOption;
        options.form = Form::Modern;
        options.formOption = "--modern";
    }
    // --help and --version run without an input; every other request needs at least one.
    if (!options.help && !options.version && options.files.empty())
        return "no design file given";
    return {};
}

// Several inputs, or a folder, are read as pages, each on its own.
bool ManyPages(const Options& options) {
    // More than one input always takes the many-pages path, whatever the names are.
    if (options.files.size() > 1)
        return true;
    struct stat st {};
    // A single input goes there only when stat finds a folder and the name is not *.qmx. A path
    // that stat cannot reach stays on the single-file path, where reading it reports the error.
    return options.files.size() == 1 && !NamedAsDesign(options.file) &&
           ::stat(options.file.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empty when the options suit several pages; otherwise the fault, for a usage line.
std::string ManyFault(const Options& options) {
    // Any *.qmx name among several inputs is refused rather than read as a page.
    for (const std::string& file : options.files)
        if (NamedAsDesign(file))
            return "one design file at a time, and only alone: " + Quoted(file);
    // Any form option other than --list or --json is refused; with none given, many::Run writes
    // lists.
    if (options.formOption && options.form != Form::List && options.form != Form::Json)
        return *options.formOption + " takes one file; several files and folders take --list "
                                     "or --json";
    // -o is refused because the many-pages path writes only to the out stream it is given.
    if (options.output)
        return "-o takes one input; send the output of several to a file with >";
    return {};
}

// Names the colour field where a partial read stopped: "base" in base mode, otherwise the CSS word
// of the part at index colorsApplied, which is the count of colours already read.
std::string_view ColorFieldName(const DesignReadResult& result, bool baseMode) {
    return baseMode ? "base"
                    : CssWord(kAllParts.at(static_cast<std::size_t>(result.colorsApplied)));
}

// Describes why a read did not complete; empty when it did.
std::string ReadFault(std::string_view content, const DesignReadResult& result, bool baseMode,
                      int& code) {
    // Sets code only when it returns a message: NotDesignFile for an empty file or one that does
    // not begin with "qmx", and Damaged for a file that ends early or holds a bad colour field.
    switch (result.status) {
    case DesignReadStatus::Complete:
        return {};
    case DesignReadStatus::Empty:
        code = NotDesignFile;
        return "is not a Quillmere design file: it is empty";
    case DesignReadStatus::NotDesignFile:
        code = NotDesignFile;
        return "is not a Quillmere design file: it does not begin with \"qmx\"";
    case DesignReadStatus::EndedEarly:
        code = Damaged;
        // Without the mode word the expected size is unknown, so the message gives the length read
        // and no total.
        if (!result.modeSet)
            return "is a damaged design file: it ends after " + std::to_string(content.size()) +
                   " characters, inside the mode word";
        // Once the mode is known, the total is kBaseFileSize in base mode and kPerPartFileSize for
        // one colour a part.
        return "is a damaged design file: it ends after " + std::to_string(content.size()) +
               " of " + std::to_string(baseMode ? kBaseFileSize : kPerPartFileSize) +
               " characters, before the end of the " +
               std::string(ColorFieldName(result, baseMode)) + " colour";
    case DesignReadStatus::BadColorField: {
        code = Damaged;
        // The offset grows by 12 for each colour already applied: with two applied it is 13 + 24 =
        // 37, and the six characters from there are quoted in the message.
        const std::size_t offset = 13 + 12 * static_cast<std::size_t>(result.colorsApplied);
        return "is a damaged design file: the " + std::string(ColorFieldName(result, baseMode)) +
               " colour field " + Quoted(content.substr(offset, 6)) + " at offset " +
               std::to_string(offset) + " is not hexadecimal";
    }
    }
    // Reached only for a status the switch does not list; the read is then treated as complete.
    return {};
}

// The designer's own outputs: its export types and the code window's text.
std::string Convert(const ScrollbarDesign& design, const Options& options) {
    // List, Json and Fix have no design-file form and give empty text. Run refuses List and Json
    // for design files before calling this, and Fix never reaches it.
    switch (options.form) {
    case Form::Css:
        return ExportContent(design, ExportType::StyleSheet);
    case Form::Html:
        return GenerateHTMLCode(design);
    case Form::Page:
        return ExportContent(design, ExportType::HtmlPage);
    case Form::Modern:
        // --variables picks the sheet whose colours, width and radius are custom properties.
        return ExportContent(design, options.variables ? ExportType::ModernVariablesSheet
                                                       : ExportType::ModernStyleSheet);
    case Form::List:
    case Form::Json:
    case Form::Fix:
        break;
    }
    return {};
}

// Any other file that is not a design file is read as a style sheet or page, unless a design
// file's own form was asked for.
bool ReadAsPage(const Options& options, DesignReadStatus status) {
    // A *.qmx name is never a page, so an empty or foreign one ends with exit code 4 instead of
    // being read for colours.
    if (NamedAsDesign(options.file))
        return false;
    // Any status other than NotDesignFile or Empty means the file begins like a design file,
    // damaged or not, and it stays one.
    const bool designFile =
        status != DesignReadStatus::NotDesignFile && status != DesignReadStatus::Empty;
    // A file that is not a design file is a page only with no form option, --modern, --list or
    // --json; with --css, --html or --page it falls to ReadFault and ends with NotDesignFile.
    return !designFile && (!options.formOption || options.form == Form::Modern ||
                           options.form == Form::List || options.form == Form::Json);
}

// The page's rules in the form asked for; on a fault, the exit code and its message.
std::string ConvertPage(const Options& options, std::string& content, int& code, std::string& fault,
                        std::string& warnings) {
    // A prefix exactly kReadLimit long may have been cut short, so the whole file is read into
    // content before its rules are looked for; a shorter prefix is already the whole file.
    if (content.size() == kReadLimit)
        if (fault = oldpages::ReadWhole(options.file, content); !fault.empty()) {
            code = Unreadable;
            return {};
        }
    std::vector<std::string> leftOut;
    const auto rules = ReadScrollbarRules(content, options.file, &leftOut);
    // What the reader left out is told, never taken for a page without colours.
    for (const std::string& why : leftOut)
        warnings.append("qmxc: ").append(Quoted(options.file)).append(": ").append(why) += '\n';
    // Finding no rules ends with NoColors, and the message tells a page that sets no colours apart
    // from one whose every colour rule was left out.
    if (rules.empty()) {
        code = NoColors;
        fault = leftOut.empty()
                    ? Quoted(options.file) + " sets no scrollbar colours: no rule in it sets "
                                             "scrollbar-face-color or its siblings"
                    : Quoted(options.file) + " sets scrollbar colours only in rules "
                                             "left out, so there is nothing to show";
        return {};
    }
    // Modern gives the modern sheet and Json the JSON object. Anything else, including the default
    // Css when no form option was given, gives the list.
    const oldpages::Form form = options.form == Form::Modern ? oldpages::Form::Modern
                                : options.form == Form::Json ? oldpages::Form::Json
                                                             : oldpages::Form::List;
    // Style options are applied over a default-built style, since a page carries none of its own.
    return oldpages::Convert(rules, form, options.style.Apply({}), leftOut);
}

// By device and inode, so a link, a second name or another spelling of the path is caught too.
bool SameFile(const std::string& a, const std::string& b) {
    // A path that stat cannot reach, such as an output not yet created, counts as a different
    // file, so the write goes ahead.
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Prints the message after "qmxc: " on err and hands back the code, so callers can end with return
// Fail(...).
int Fail(std::FILE* err, int code, const std::string& message) {
    std::fprintf(err, "qmxc: %s\n", message.c_str());
    return code;
}
} // namespace

// Runs one command line and returns its exit code; nothing is written to out when Parse fails.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Options options;
    if (const std::string fault = Parse(args, options); !fault.empty())
        return Fail(err, Usage, fault + " (see qmxc --help)");
    // --help wins over --version and over any inputs, which are then ignored.
    if (options.help) {
        std::fputs(kHelp, out);
        // A failed flush turns into CannotWrite instead of Done.
        return std::fflush(out) == 0 ? Done : Fail(err, CannotWrite, "cannot write the help");
    }
    if (options.version) {
        // QMXC_VERSION is joined to the surrounding literals at compile time, so it must be a
        // string literal.
        std::fputs("qmxc " QMXC_VERSION "\n", out);
        return std::fflush(out) == 0 ? Done : Fail(err, CannotWrite, "cannot write the version");
    }

    // --fix is routed before the many-pages test, so even a single file is mended in place; design
    // files and -o are refused first.
    if (options.form == Form::Fix) {
        for (const std::string& file : options.files)
            if (NamedAsDesign(file))
                return Fail(err, Usage,
                            "--fix mends style sheets and pages, not design files: " +
                                Quoted(file) + " (see qmxc --help)");
        if (options.output)
            return Fail(err, Usage, "--fix writes the pages themselves, not -o (see qmxc --help)");
        // The request carries the inputs, the parsed extensions, the style applied over a default,
        // and whether to write nothing.
        return fix::Run({options.files, walk::ParseExtensions(options.extensions),
                         options.style.Apply({}), options.dryRun},
                        out, err);
    }
    // Several inputs or a folder go to many::Run, with one thread per core unless --threads was
    // given.
    if (ManyPages(options)) {
        if (const std::string fault = ManyFault(options); !fault.empty())
            return Fail(err, Usage, fault + " (see qmxc --help)");
        return many::Run({options.files, walk::ParseExtensions(options.extensions),
                          options.form == Form::Json,
                          options.threads ? options.threads : walk::Cores()},
                         out, err);
    }

    // Only the first kReadLimit bytes are read at first. That is enough for a design file, and
    // ConvertPage reads the rest of a longer page.
    std::string content;
    // A file that cannot be opened or read ends with Unreadable and the reader's own message.
    if (const FileResult read = ReadFilePrefix(options.file, kReadLimit, content); !read)
        return Fail(err, Unreadable, read.error);

    ScrollbarDesign design;
    // The design reader runs on every single input first, and its status then chooses between the
    // page path and the design path.
    const DesignReadResult result = ReadDesignFile(content, design);
    int code = Done;
    std::string text;
    if (ReadAsPage(options, result.status)) {
        // A page's rules each have their own selector; the variables live on the page's root.
        if (options.variables)
            return Fail(err, Usage,
                        Quoted(options.file) +
                            " is a style sheet or page: --variables writes a design file's sheet "
                            "(see qmxc --help)");
        // Warnings about rules that were left out are kept apart from the fault, so both can be
        // shown.
        std::string fault, warnings;
        text = ConvertPage(options, content, code, fault, warnings);
        // Warnings go to err before any fault, whether or not rules were found.
        std::fputs(warnings.c_str(), err);
        if (code != Done)
            return Fail(err, code, fault);
    } else {
        // A design file that read incompletely fails here with 4 or 5, its quoted name placed
        // before the reason.
        if (const std::string fault = ReadFault(content, result, design.BaseMode(), code);
            !fault.empty())
            return Fail(err, code, Quoted(options.file) + " " + fault);
        // --list and --json read only pages, so asking them of a design file is a usage fault.
        if (options.form == Form::List || options.form == Form::Json)
            return Fail(err, Usage,
                        Quoted(options.file) + " is a Quillmere design file: " +
                            *options.formOption + " reads style sheets and pages");
        // Style options are laid over the design's own style before the text is made.
        design.SetStyle(options.style.Apply(design.Style()));
        text = Convert(design, options);
    }
    if (options.output) {
        // Using the input as the output is refused, so -o never replaces the file just read.
        if (SameFile(options.file, *options.output))
            return Fail(err, CannotWrite,
                        Quoted(*options.output) + " is the file being read: nothing written");
        // A failed write ends with CannotWrite and the writer's message.
        if (const FileResult written = WriteFileReplacing(*options.output, text); !written)
            return Fail(err, CannotWrite, written.error);
        return Done;
    }
    // A short fwrite and a failed flush both count as failure, and errno supplies the cause in the
    // message.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fflush(out) != 0 || !written)
        return Fail(err, CannotWrite,
                    std::string("cannot write to standard output: ") + std::strerror(errno));
    return Done;
}

} // namespace qmxc
