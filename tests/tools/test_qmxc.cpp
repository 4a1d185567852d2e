/*
 * Tests the qmxc command-line tool through the Qmxc fixture's Run, which returns the exit code and
 * the standard output and error text of one run. Most tests write a design with DesignFile, or
 * write a page with Spit, and compare the run's bytes with what the quillmere library produces for
 * the same input. The cases map each kind of fault to its exit code: 2 for usage, 3 for reading, 4
 * for a file that is not a design, 5 for a damaged design, 6 for writing, and 7 for a page without
 * scrollbar colours. Tests that change the current directory restore it before they end.
 */
#include "QmxcRun.h"
#include "TestDesigns.h"
#include "quillmere/core.h"
#include "quillmere/modern.h"
#include "quillmere/oldrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
// Builds a design with its own colour on every part. The values array is indexed by PartIndex, so
// it needs one entry for each index that kAllParts yields.
ScrollbarDesign Coloured() {
    ScrollbarDesign d;
    const ColorValue values[] = {0x0080FF, 0x000000, 0xFFFFFF, 0xC0FFC0,
                                 0x404040, 0x000080, 0x80D0F0};
    for (ScrollbarPart part : kAllParts)
        d.SetPartColor(part, values[PartIndex(part)]);
    return d;
}

// Builds a design in base mode that holds only the base colour. Every form must therefore derive
// its part colours from that one colour.
ScrollbarDesign Based() {
    ScrollbarDesign d;
    d.SetBaseMode(true);
    d.SetBaseColor(0x0080FF);
    return d;
}

// Flat, rounded, thin, with a dark variant: a style the file carries in its trailer.
ScrollbarDesign StyledFlat() {
    // Starts from Coloured, so the style sits on top of real part colours. The dark colour goes
    // through the old single-colour field, and the override cases below turn it into darkTrack.
    ScrollbarDesign d = Coloured();
    ModernStyle style;
    style.look = ScrollbarLook::Flat;
    style.width = ScrollbarWidth::Thin;
    style.radius = 6;
    style.states = true;
    style.dark = 0x302B2B;
    d.SetStyle(style);
    return d;
}

// Counts newline characters. A message of one line that ends in '\n' gives 1, and a message with a
// newline inside it gives 2 or more.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
} // namespace

TEST_F(Qmxc, EachFormMatchesTheDesignersOwnOutput) {
    struct Form {
        const char* option;
        std::string (*make)(const ScrollbarDesign&);
    };
    // Pairs each command-line form with the library call that must give the same bytes. The
    // nullptr entry is the run with no form option, which must match the style sheet export.
    const Form forms[] = {
        {nullptr,
         [](const ScrollbarDesign& d) { return ExportContent(d, ExportType::StyleSheet); }},
        {"--css",
         [](const ScrollbarDesign& d) { return ExportContent(d, ExportType::StyleSheet); }},
        {"--html", GenerateHTMLCode},
        {"--page", [](const ScrollbarDesign& d) { return ExportContent(d, ExportType::HtmlPage); }},
        {"--modern",
         [](const ScrollbarDesign& d) { return ExportContent(d, ExportType::ModernStyleSheet); }},
        {"--variables",
         [](const ScrollbarDesign& d) {
             return ExportContent(d, ExportType::ModernVariablesSheet);
         }},
    };
    // name is the const char* and design is the ScrollbarDesign, bound from each pair of the
    // initializer list. Each design gets a file of its own.
    for (const auto& [name, design] : {std::pair{"parts.qmx", Coloured()},
                                       {"base.qmx", Based()},
                                       {"styled.qmx", StyledFlat()}}) {
        const fs::path file = DesignFile(name, design);
        // What the designer holds after loading the file: colours from the colour fields.
        ScrollbarDesign loaded;
        // ASSERT ends the test if the file does not read back completely, because every comparison
        // below uses loaded.
        ASSERT_EQ(ReadDesignFile(Slurp(file), loaded).status, DesignReadStatus::Complete);
        for (const Form& form : forms) {
            std::vector<std::string> args{file.string()};
            // The form option goes before the file name. The default run passes only the file
            // name.
            if (form.option)
                args.insert(args.begin(), form.option);
            const Outcome o = Run(args);
            // Labels any failure with the file and the form, using "(default)" for the run with no
            // option.
            SCOPED_TRACE(std::string(name) + " " + (form.option ? form.option : "(default)"));
            EXPECT_EQ(o.code, 0);
            EXPECT_EQ(o.err, "");
            // The expected text is built from loaded, not from design, so a base-mode design must
            // come out as the designer shows it after reading the file back.
            EXPECT_EQ(o.out, form.make(loaded));
        }
    }
}

TEST_F(Qmxc, StyleOptionsOverrideTheFilesStyleFieldByField) {
    // The file's style is flat and thin, with radius 6, states on and an old-form dark colour.
    // Each case below states only how its options move the tool's style away from that.
    const fs::path file = DesignFile("styled.qmx", StyledFlat());
    struct Case {
        std::vector<std::string> args;
        void (*change)(ModernStyle&);
    };
    // The args of each case go before the file name. change edits a copy of the file's style into
    // the style the tool must use.
    const Case cases[] = {
        {{"--modern"}, [](ModernStyle&) {}},
        {{"--look", "classic"}, [](ModernStyle& s) { s.look = ScrollbarLook::Classic; }},
        {{"--modern", "--width=24"},
         [](ModernStyle& s) {
             s.width = ScrollbarWidth::Pixels;
             s.pixels = 24;
         }},
        {{"--width", "auto", "--radius", "0"},
         [](ModernStyle& s) {
             s.width = ScrollbarWidth::Auto;
             s.radius = 0;
         }},
        {{"--arrows", "--no-states"},
         [](ModernStyle& s) {
             s.arrows = true;
             s.states = false;
         }},
        {{"--hover", "#FF0000", "--pressed", "00ff00"},
         [](ModernStyle& s) {
             // The expected ColorValue holds the option's digit pairs in reverse order, so
             // "#FF0000" becomes 0x0000FF. "00ff00" reads the same either way, and "101820"
             // becomes 0x201810.
             s.hover = 0x0000FF;
             s.pressed = 0x00FF00;
         }},
        {{"--dark", "none"}, [](ModernStyle& s) { s.dark.reset(); }},
        // The file's dark colour is of the old form; an option gives the new one.
        {{"--dark", "101820"},
         [](ModernStyle& s) {
             s.dark.reset();
             s.darkTrack = 0x201810;
         }},
        {{"--dark-thumb", "606068"},
         [](ModernStyle& s) {
             // Giving only --dark-thumb still drops the old-form dark colour. Its value 0x302B2B
             // is carried into darkTrack, and "606068" becomes darkThumb 0x686060.
             s.dark.reset();
             s.darkTrack = 0x302B2B;
             s.darkThumb = 0x686060;
         }},
        {{"--dark", "101820", "--dark-thumb", "derived"},
         [](ModernStyle& s) {
             // With "derived", darkThumb stays unset, so only the darkTrack taken from "101820"
             // differs.
             s.dark.reset();
             s.darkTrack = 0x201810;
         }},
        {{"--gutter", "both"}, [](ModernStyle& s) { s.gutter = ScrollbarGutter::BothEdges; }},
        {{"--modern", "--variables", "--gutter=stable"},
         [](ModernStyle& s) { s.gutter = ScrollbarGutter::Stable; }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(file.string());
        // The expected design is rebuilt from StyledFlat for every case, so no case's change
        // carries into the next.
        ScrollbarDesign expected = StyledFlat();
        ModernStyle style = expected.Style();
        c.change(style);
        expected.SetStyle(style);
        const Outcome o = Run(args);
        // Labels a failure with the case's last option argument, which tells most cases apart.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(o.code, 0) << o.err;
        // Searches the full argument list for --variables. Only the last case has it, and that
        // case must match the variables form.
        const bool variables = std::find(args.begin(), args.end(), "--variables") != args.end();
        EXPECT_EQ(o.out, variables ? GenerateModernCSSWithVariables(expected)
                                   : GenerateModernCSSCode(expected));
    }
    // A page has no style of its own: the options draw each of its rules.
    Spit(Path("old.css"), "body { scrollbar-face-color: #DEE3E7; scrollbar-track-color: #EFEFEF }");
    // old.css is a page, not a design file. The flat look and the 8-pixel width come only from the
    // options, while #DEE3E7 comes from the page's face colour and must appear as a
    // background-color line.
    const Outcome page = Run({"--look", "flat", "--width", "8", Path("old.css").string()});
    EXPECT_EQ(page.code, 0) << page.err;
    EXPECT_NE(page.out.find("/* Chrome, Edge and Safari: the flat look */"), std::string::npos);
    EXPECT_NE(page.out.find("  width: 8px;"), std::string::npos);
    EXPECT_NE(page.out.find("  background-color: #DEE3E7;"), std::string::npos);
}

// The flat look answers the pointer unless told not to, on the command line or in the file;
// the classic look only when asked.
TEST_F(Qmxc, TheFlatLookComesWithItsStatesUnlessToldOtherwise) {
    // Three design files with the same colours. plain leaves states unset, off sets it false and
    // on sets it true.
    const std::string plain = DesignFile("plain.qmx", Coloured()).string();
    const std::string off =
        DesignFile("off.qmx", Styled(Coloured(), [](ModernStyle& s) { s.states = false; }))
            .string();
    const std::string on =
        DesignFile("on.qmx", Styled(Coloured(), [](ModernStyle& s) { s.states = true; })).string();
    // states says whether the output must hold the thumb's :hover rule. --modern alone on plain
    // gives none, and --look flat adds it. --no-states or a file with states false removes it,
    // --states overrides the file, and with classic it appears only when the file or an option
    // asks.
    const struct {
        std::vector<std::string> args;
        bool states;
    } cases[] = {
        {{"--modern", plain}, false},
        {{"--look", "flat", plain}, true},
        {{"--look", "flat", "--no-states", plain}, false},
        {{"--look", "flat", off}, false},
        {{"--look", "flat", "--states", off}, true},
        {{"--look", "classic", on}, true},
        {{"--look", "classic", "--states", plain}, true},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(o.code, 0) << o.err;
        // The presence of the hover selector stands for the states and is compared with the case's
        // bool.
        EXPECT_EQ(o.out.find("::-webkit-scrollbar-thumb:hover") != std::string::npos, c.states);
    }
}

TEST_F(Qmxc, OutputFileHoldsTheSameBytesAndReplacesAnOldOne) {
    const fs::path file = DesignFile("in.qmx", Coloured());
    const fs::path out = Path("out.css");
    // The old contents are written first, so an exact match below shows the file was replaced, not
    // appended to or partly overwritten.
    Spit(out, "old contents that are longer than nothing");
    const Outcome o = Run({"--modern", "-o", out.string(), file.string()});
    EXPECT_EQ(o.code, 0);
    // With -o, standard output and standard error both stay empty on success.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(Slurp(out), GenerateModernCSSCode(Coloured()));
    // Options may follow the file name; "--" lets a file name begin with "-".
    const fs::path dashed = DesignFile("-dash.qmx", Based());
    // Changes to dir_ so the design can be named by its bare relative name "-dash.qmx". The
    // previous directory is restored at the end of the test.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    // After "--", "--css" counts as a second file name, so this run is a usage fault with code 2.
    const Outcome d = Run({"--", "-dash.qmx", "--css"});
    EXPECT_EQ(d.code, 2) << "after --, every argument is a file name";
    const Outcome e = Run({"--page", "--", "-dash.qmx"});
    EXPECT_EQ(e.code, 0) << e.err;
    // Options given before "--" still apply, so --page writes the HTML page for the based design.
    EXPECT_EQ(e.out, GenerateHtmlPage(Based()));
    fs::current_path(before);
}

TEST_F(Qmxc, FaultsGiveOneLineTheirOwnCodeAndWriteNothing) {
    // The text of a default design. ok.qmx uses it whole, and the damaged files cut or alter it.
    const std::string start = WriteDesignFile(ScrollbarDesign{});
    std::string badColour = start;
    // 13 + 12 * 2 is 37, the offset the expected message names. The six characters there are
    // replaced with digits that are not hexadecimal.
    badColour.replace(13 + 12 * 2, 6, "FFGG00"); // the highlight colour field
    Spit(Path("empty.qmx"), "");
    Spit(Path("text.qmx"), "hello, world");
    Spit(Path("short.qmx"), "qm");
    Spit(Path("cut.qmx"), start.substr(0, 50));
    Spit(Path("mode.qmx"), "qmxno");
    Spit(Path("basecut.qmx"), "qmxbaseFF8000");
    Spit(Path("colour.qmx"), badColour);
    Spit(Path("ok.qmx"), start);
    // A folder with a design file's name, which must fail as a read fault with code 3.
    fs::create_directory(Path("folder.qmx"));
    // A file named as a design that holds a page's rule is still a design file that is not one.
    Spit(Path("rules.QMX"), "body { scrollbar-face-color: red }");
    // Files not named .qmx: text.css and empty.htm are read as pages without colours (code 7), and
    // cut.txt is reported as a damaged design (code 5).
    Spit(Path("text.css"), "hello, world");
    Spit(Path("empty.htm"), "");
    Spit(Path("cut.txt"), start.substr(0, 50));

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message; // what the line on standard error must say
    };
    // Paths are absolute under dir_, so the expected messages can quote them whole.
    const std::string p = dir_.string() + "/";
    const Case cases[] = {
        {{p + "missing.qmx"}, 3, "\"" + p + "missing.qmx\": No such file or directory"},
        {{p + "folder.qmx"}, 3, "\"" + p + "folder.qmx\": Is a directory"},
        {{"--css", p + "empty.qmx"},
         4,
         "\"" + p + "empty.qmx\" is not a Quillmere design file: it is empty"},
        {{"--html", p + "text.qmx"}, 4, "\"" + p + "text.qmx\" is not a Quillmere design file"},
        {{"--page", p + "short.qmx"}, 4, "\"" + p + "short.qmx\" is not a Quillmere design file"},
        // A file named *.qmx is a design file in every form, the page's forms too.
        {{p + "empty.qmx"},
         4,
         "\"" + p + "empty.qmx\" is not a Quillmere design file: it is empty"},
        {{p + "text.qmx"}, 4, "\"" + p + "text.qmx\" is not a Quillmere design file"},
        {{"--modern", p + "empty.qmx"}, 4, "is not a Quillmere design file: it is empty"},
        {{"--json", p + "short.qmx"}, 4, "is not a Quillmere design file"},
        {{"--list", p + "rules.QMX"}, 4, "\"" + p + "rules.QMX\" is not a Quillmere design file"},
        {{"--modern", p + "cut.qmx"}, 5, "is a damaged design file"},
        // Any other file is read as a style sheet or page, unless it begins as a design does.
        {{p + "text.css"}, 7, "\"" + p + "text.css\" sets no scrollbar colours"},
        {{"--modern", p + "empty.htm"}, 7, "\"" + p + "empty.htm\" sets no scrollbar colours"},
        {{p + "cut.txt"}, 5, "\"" + p + "cut.txt\" is a damaged design file"},
        {{"--list", p + "ok.qmx"}, 2, "is a Quillmere design file: --list reads style sheets"},
        {{"--json", p + "cut.qmx"}, 5, "is a damaged design file"},
        {{p + "cut.qmx"},
         5,
         "\"" + p + "cut.qmx\" is a damaged design file: it ends after 50 of 91"},
        {{p + "mode.qmx"}, 5, "ends after 5 characters, inside the mode word"},
        {{p + "basecut.qmx"}, 5, "ends after 13 of 19 characters, before the end of the base"},
        {{p + "colour.qmx"},
         5,
         "\"" + p +
             "colour.qmx\" is a damaged design file: the highlight colour field \"FFGG00\" "
             "at offset 37 is not hexadecimal"},
        {{"--svg", p + "ok.qmx"}, 2, "unknown option \"--svg\""},
        {{}, 2, "no design file given"},
        {{p + "ok.qmx", p + "ok.qmx"}, 2, "one design file at a time"},
        {{p + "ok.qmx", "-o"}, 2, "-o needs the name of the file to write"},
        {{"--css", "--modern", p + "ok.qmx"}, 2, "not --css and --modern"},
        {{"--css", "--look", "flat", p + "ok.qmx"}, 2, "--look is for --modern, not --css"},
        {{"--look", "round", p + "ok.qmx"}, 2, "--look takes classic or flat"},
        {{"--width", "41", p + "ok.qmx"}, 2, "--width takes auto, thin or a number of pixels"},
        {{"--radius=-1", p + "ok.qmx"}, 2, "--radius takes a number of pixels from 0 to 20"},
        {{"--hover", "red", p + "ok.qmx"}, 2, "--hover takes six hexadecimal digits"},
        {{"--states=yes", p + "ok.qmx"}, 2, "--states takes no value"},
        {{p + "ok.qmx", "-o", p + "never.css", "--dark"}, 2, "--dark needs a value"},
        {{"--dark-thumb", "none", p + "ok.qmx"}, 2, "--dark-thumb takes six hexadecimal digits"},
        {{"--gutter", "yes", p + "ok.qmx"}, 2, "--gutter takes auto, stable or both"},
        {{"--page", "--variables", p + "ok.qmx"}, 2, "--variables is for --modern, not --page"},
        {{"--variables", "--fix", p + "text.css"}, 2, "--variables is for --modern, not --fix"},
        {{"--variables", p + "text.css"}, 2, "is a style sheet or page: --variables writes"},
        {{p + "ok.qmx", "-o", p + "nofolder/out.css"}, 6, p + "nofolder/out.css"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // True only for the cases that name -o themselves.
        const bool hasOutput = std::find(args.begin(), args.end(), "-o") != args.end();
        if (!hasOutput) {
            // The other cases get an -o after the file name, which also exercises options that
            // follow it. The check below can then show that no fault creates the output file.
            args.push_back("-o");
            args.push_back(p + "never.css");
        }
        const Outcome o = Run(args);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.out, "");
        // rfind at position 0 matches only at the start, so the message must begin with "qmxc: ".
        EXPECT_EQ(o.err.rfind("qmxc: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        // Together with the prefix check, this holds the report to a single line on standard
        // error.
        EXPECT_EQ(Lines(o.err), 1) << o.err;
        // never.css must not exist after any case, including those that fail on an option or on
        // the input.
        EXPECT_FALSE(fs::exists(p + "never.css"));
        // Without -o, a fault prints nothing on standard output either.
        if (!hasOutput && c.code != 2) {
            // Reruns the original arguments, without the added -o, for faults other than usage
            // ones, and checks that the code stays the same.
            const Outcome plain = Run(c.args);
            EXPECT_EQ(plain.code, c.code);
            EXPECT_EQ(plain.out, "");
        }
    }
}

// Standard output that takes no writes: a file of the test's own, opened for reading only.
TEST_F(Qmxc, AStandardOutputThatRefusesWritesIsAWriteFault) {
    const fs::path file = DesignFile("in.qmx", Coloured());
    Spit(Path("readonly.out"), "");
    // Run gets the read-only file as standard output. The --page run must write, so its failure is
    // the write, reported with code 6.
    const Outcome o = Run({"--page", file.string()}, Path("readonly.out").string(), true);
    EXPECT_EQ(o.code, 6);
    EXPECT_NE(o.err.find("cannot write to standard output"), std::string::npos) << o.err;
}

// The output is the input itself, by its name or through a link: refused before anything is
// written, so the design file keeps its bytes.
TEST_F(Qmxc, NeverWritesOverItsInput) {
    const fs::path file = DesignFile("d.qmx", Coloured());
    // The design's bytes before any run, compared after each refused run.
    const std::string before = Slurp(file);
    // The symbolic link and the hard link are further names for the same file. "d.qmx" and
    // "./d.qmx" are resolved against dir_ after the change of directory.
    fs::create_symlink(file, Path("link.qmx"));
    fs::create_hard_link(file, Path("hard.qmx"));
    const fs::path before_dir = fs::current_path();
    fs::current_path(dir_);
    for (const std::string& out :
         {file.string(), Path("link.qmx").string(), Path("hard.qmx").string(), std::string("d.qmx"),
          std::string("./d.qmx")}) {
        SCOPED_TRACE(out);
        const Outcome o = Run({"--modern", "-o", out, "d.qmx"});
        // Every one of the five names gives code 6 and the exact message, which quotes the name as
        // given on the command line.
        EXPECT_EQ(o.code, 6);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "qmxc: \"" + out + "\" is the file being read: nothing written\n");
        EXPECT_EQ(Slurp(file), before);
    }
    fs::current_path(before_dir);
    // The link is still a symbolic link afterwards, so no run replaced it with a plain file.
    EXPECT_TRUE(fs::is_symlink(Path("link.qmx")));
}

// A name with a newline or an escape byte still gives one line, and the byte never reaches the
// terminal: qmxc's own messages and the file layer's alike.
TEST_F(Qmxc, ControlCharactersInNamesAreShownEscaped) {
    const fs::path file = DesignFile("in.qmx", Coloured());
    // The name holds a newline, then ESC followed by "[2J".
    const std::string hostile = dir_.string() + "/a\nb\x1B[2J";
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{hostile + ".qmx"}, 3},                          // the file layer's read
        {{"-o", hostile + "/out.css", file.string()}, 6}, // the file layer's write
        {{"--css", hostile + "text.qmx"}, 4},             // qmxc's own
        {{hostile + "text.css"}, 7},                      // read as a page
    };
    // Written after the table. The first two cases need names that do not exist: hostile.qmx is
    // missing, and hostile is not a folder for out.css.
    Spit(hostile + "text.qmx", "hello");
    Spit(hostile + "text.css", "hello");
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(Lines(o.err), 1) << o.err;
        EXPECT_EQ(o.err.find('\x1B'), std::string::npos) << o.err;
        // Each control byte must appear as "?", so "/a\nb\x1B[2J" shows as "/a?b?[2J".
        EXPECT_NE(o.err.find("/a?b?[2J"), std::string::npos) << o.err;
    }
}

TEST_F(Qmxc, HelpAndVersion) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.code, 0);
    // The usage line must be the first line of the help text.
    EXPECT_EQ(
        help.out.rfind(
            "Usage: qmxc [--css | --html | --page | --modern [STYLE]] [-o OUT] FILE.qmx\n", 0),
        0u);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("A file named *.qmx (in any case) is always read as a design file"),
              std::string::npos);
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    // The version text must start with "qmxc " and take exactly one line.
    EXPECT_EQ(version.out.rfind("qmxc ", 0), 0u);
    EXPECT_EQ(Lines(version.out), 1);
}

TEST_F(Qmxc, OldPagesListAsTheReaderFindsThem) {
    // Each page beside its listing: templates, upper case, comments, a base with parts, an
    // unterminated comment, GBK, Latin-1 and UTF-16.
    int pages = 0;
    // Every file in QMXC_PAGES except the .list files is a page. Its expected listing has the
    // page's own name with ".list" appended.
    for (const auto& entry : fs::directory_iterator(QMXC_PAGES)) {
        if (entry.path().extension() == ".list")
            continue;
        ++pages;
        const Outcome o = Run({entry.path().string()});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(o.code, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, Slurp(entry.path().string() + ".list"));
        // The listing is the default form for a page, so --list must give the same output.
        EXPECT_EQ(Run({"--list", entry.path().string()}).out, o.out);
    }
    // Exactly five pages must have been checked, so an empty or missing folder cannot pass.
    EXPECT_EQ(pages, 5);
}

TEST_F(Qmxc, OldPageAsJsonAndAsOneModernSheet) {
    const std::string page = std::string(QMXC_PAGES) + "/skin.css";
    // Each rule gives its selector, its line, the parts as written, and the colours resolved to
    // "#" and six digits ("white" becomes "#FFFFFF", "C0C0C0" becomes "#C0C0C0"). notes carries
    // facts such as an enclosing @media.
    const Outcome json = Run({"--json", page});
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(
        json.out,
        "{\"rules\": [{\"selector\": \"html\", \"line\": 4, \"parts\": {\"arrow\": \"white\", "
        "\"base\": \"#336699\"}, \"colors\": {\"arrow\": \"#FFFFFF\", \"base\": \"#336699\"}, "
        "\"notes\": []}, {\"selector\": \"div.news, div.links\", \"line\": 7, \"parts\": "
        "{\"face\": \"#FFCC00\", \"track\": \"C0C0C0\"}, \"colors\": {\"face\": \"#FFCC00\", "
        "\"track\": \"#C0C0C0\"}, \"notes\": [\"inside @media screen\", \"scrollbar-track-color: "
        "\\\"C0C0C0\\\" has no \\\"#\\\": "
        "read as #C0C0C0, as Internet Explorer read it\"]}]}\n");
    // Bytes of an 8-bit page are no UTF-8: the text stays valid JSON (U+FFFD in their place) and
    // the bytes themselves come beside it; control characters are escaped.
    Spit(Path("latin.css"), "#caf\xE9\x01 { scrollbar-face-color: red }");
    EXPECT_EQ(Run({"--json", Path("latin.css").string()}).out,
              "{\"rules\": [{\"selector\": \"#caf\xEF\xBF\xBD\\u0001\", \"selector_bytes\": "
              "\"I2NhZukB\", \"line\": 1, \"parts\": {\"face\": \"red\"}, \"colors\": {\"face\": "
              "\"#FF0000\"}, \"notes\": []}]}\n");
    // UTF-8 passes as it is, up to a letter that ends the selector.
    Spit(Path("utf8.css"), "#caf\xC3\xA9 { scrollbar-face-color: red }");
    EXPECT_EQ(Run({"--json", Path("utf8.css").string()}).out,
              "{\"rules\": [{\"selector\": \"#caf\xC3\xA9\", \"line\": 1, \"parts\": "
              "{\"face\": \"red\"}, \"colors\": {\"face\": \"#FF0000\"}, \"notes\": []}]}\n");

    const fs::path out = Path("modern.css");
    const Outcome modern = Run({"--modern", "-o", out.string(), page});
    EXPECT_EQ(modern.code, 0) << modern.err;
    // The modern sheet written from the page must equal the library's modern CSS for the rules the
    // library reads from the same page.
    EXPECT_EQ(Slurp(out), GenerateModernCSSForRules(ReadScrollbarRules(Slurp(page))));
    // A rule with two selectors gives one selector per line, joined here with CR LF.
    EXPECT_NE(Slurp(out).find("div.news::-webkit-scrollbar-track,\r\ndiv.links::-webkit-"
                              "scrollbar-track {"),
              std::string::npos);
}

// Pages and sheets that declare their encoding: their selectors come out in their own
// characters, in the JSON as in the modern sheet. The second bytes of Shift_JIS "ソ" and "表"
// and of Big5 "功" are "\\" in ASCII.
TEST_F(Qmxc, DeclaredEncodingsGiveSelectorsInTheirOwnCharacters) {
    const struct {
        const char* file;
        std::string bytes;
        const char* selector;
        int line;
    } pages[] = {
        {"gbk.html",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
         "<style>\n.\xB9\xF6\xB6\xAF\xCC\xF5 { scrollbar-face-color: #F5F5F5 }\n</style>",
         ".\xE6\xBB\x9A\xE5\x8A\xA8\xE6\x9D\xA1", 3},
        {"big5.htm",
         "<meta charset=\"big5\">\n<div id=\"\xA5\x5C\xAF\xE0\xAA\xED\" "
         "style=\"scrollbar-face-color: #F5F5F5\">\n<style>#\xA5\x5C\xAF\xE0\xAA\xED\xB1\xB2"
         "\xB6\x62 { scrollbar-face-color: #F5F5F5 }</style>",
         "#\xE5\x8A\x9F\xE8\x83\xBD\xE8\xA1\xA8\xE6\x8D\xB2\xE8\xBB\xB8", 3},
        {"sjis.css",
         "@charset \"Shift_JIS\";\n/* \x83\x5C\x81\x5B\x83\x58 */\n"
         ".\x83\x5C\x81\x5B\x83\x58\x95\x5C\x8E\xA6 { scrollbar-face-color: #F5F5F5 }",
         ".\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9\xE8\xA1\xA8\xE7\xA4\xBA", 3},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        // Each page is written from raw bytes, so only the encoding the page declares lets the
        // tool turn the selector into the expected UTF-8.
        Spit(Path(page.file), page.bytes);
        const Outcome json = Run({"--json", Path(page.file).string()});
        EXPECT_EQ(json.code, 0) << json.err;
        const std::string rule = std::string("{\"selector\": \"") + page.selector +
                                 "\", \"line\": " + std::to_string(page.line) +
                                 ", \"parts\": {\"face\": \"#F5F5F5\"}, \"colors\": {\"face\": "
                                 "\"#F5F5F5\"}, \"notes\": []}";
        const std::string attribute = "{\"selector\": \"div[style]\", \"line\": 2, \"parts\": "
                                      "{\"face\": \"#F5F5F5\"}, \"colors\": {\"face\": "
                                      "\"#F5F5F5\"}, \"notes\": []}, ";
        EXPECT_EQ(json.out, "{\"rules\": [" +
                                (page.file == std::string("big5.htm") ? attribute : "") + rule +
                                "]}\n");
        const Outcome modern = Run({"--modern", Path(page.file).string()});
        // The modern sheet must carry the converted selector as well.
        EXPECT_NE(modern.out.find(page.selector + std::string("::-webkit-scrollbar-thumb")),
                  std::string::npos)
            << modern.out;
    }
}

// A site given as a folder (and as several files): every page below it read, hidden folders,
// links and files that are no text passed over, places written as grep writes them.
TEST_F(Qmxc, FoldersAndSeveralPagesAreReadPageByPage) {
    const fs::path site = Path("site");
    // The tree mixes a page folder, a hidden .git folder, a deep folder holding a page without
    // colours, and an img folder.
    for (const char* folder : {"skin", ".git/hooks", "deep/a/b", "img"})
        fs::create_directories(site / folder);
    Spit(site / "skin/forum.css",
         "body { scrollbar-face-color: #DEE3E7 }\n.box { scrollbar-track-color: buttonface }\n");
    Spit(site / "index.php", "<?php ?><div style=\"scrollbar-base-color: red\">x</div>");
    Spit(site / ".git/hooks/old.css", "body { scrollbar-face-color: red }");
    Spit(site / "deep/a/b/plain.html", "<p>no colours here</p>");
    Spit(site / "img/logo.png", "body { scrollbar-face-color: red }"); // not a page's name
    // The explicit length keeps the NUL bytes in the string, which the constructor would otherwise
    // stop at. This file is the one counted as not text.
    Spit(site / "bin.css", std::string("GIF89a\0\0body { scrollbar-face-color: red }", 41));
    // loop points back to the folder above site, so following it would walk the tree again.
    fs::create_directory_symlink("..", site / "loop");
    // Larger than any page: it cannot be read, and the rest is read all the same.
    {
        std::ofstream big(site / "big.css");
        big.close();
        // 600 << 20 is 629,145,600 bytes. resize_file makes the file that long without writing its
        // contents.
        fs::resize_file(site / "big.css", std::uintmax_t(600) << 20);
    }
    const std::string s = site.string();
    // Each listing line gives the path, line, selector, part and colour as written. Files come in
    // name order, so index.php comes before skin/.
    const std::string listing = s + "/index.php:1: div[style]: base red\n" + s +
                                "/skin/forum.css:1: body: face #DEE3E7\n" + s +
                                "/skin/forum.css:2: .box: track buttonface\n";

    // The read fault on big.css makes the run end with code 3, yet the other pages are still
    // listed.
    const Outcome all = Run({s});
    EXPECT_EQ(all.code, 3);
    EXPECT_EQ(all.out, listing);
    EXPECT_NE(
        all.err.find("qmxc: cannot read \"" + s + "/big.css\": it is too large to be a page "),
        std::string::npos)
        << all.err;
    // The three files read are index.php, forum.css and plain.html. bin.css is the file that is
    // not text, and big.css is the one that could not be read.
    EXPECT_NE(all.err.find("qmxc: 3 files read, 2 files with scrollbar colours, 3 rules, 1 file "
                           "not text, skipped, 1 file or folder could not be read\n"),
              std::string::npos)
        << all.err;

    // Removing big.css lets the next run end with code 0.
    fs::remove(site / "big.css");
    const Outcome json = Run({"--json", s + "/skin", s + "/deep/a/b/plain.html"});
    EXPECT_EQ(json.code, 0) << json.err;
    // With several inputs, JSON comes as one object per file, one per line, including a file
    // without rules.
    EXPECT_EQ(json.out,
              "{\"file\": \"" + s +
                  "/skin/forum.css\", \"rules\": [{\"selector\": "
                  "\"body\", \"line\": 1, \"parts\": {\"face\": \"#DEE3E7\"}, \"colors\": "
                  "{\"face\": \"#DEE3E7\"}, \"notes\": []}, {\"selector\": \".box\", "
                  "\"line\": 2, \"parts\": {\"track\": \"buttonface\"}, \"colors\": "
                  "{\"track\": \"#C0C0C0\"}, \"notes\": []}]}\n{\"file\": \"" +
                  s + "/deep/a/b/plain.html\", \"rules\": []}\n");
    EXPECT_EQ(json.err, "qmxc: 2 files read, 1 file with scrollbar colours, 2 rules\n");

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    // --ext takes extensions with or without a dot, and ".HTML" matches plain.html. The second
    // case finds only that colourless page, so it gives code 7 and no output, and png is read only
    // when named.
    const Case cases[] = {
        {{"--ext", "php", s}, 0, s + "/index.php:1: div[style]: base red\n"},
        {{"--ext=.HTML,css", s + "/deep", s + "/img"}, 7, ""},
        {{"--ext", "png", s + "/img"}, 0, s + "/img/logo.png:1: body: face red\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        SCOPED_TRACE(c.args.front() + " " + c.args.at(1));
        EXPECT_EQ(o.code, c.code) << o.err;
        EXPECT_EQ(o.out, c.out);
    }
    // What several inputs cannot take: the forms of one file, a file to write, a design file.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--modern", s},
                                               {"--css", s},
                                               {"-o", Path("out.txt").string(), s},
                                               {s, Path("design.qmx").string()},
                                               {"--ext", ",", s}}) {
        // Each of these is a usage fault with code 2 and nothing on standard output. "--ext ,"
        // names no extension at all.
        const Outcome o = Run(args);
        EXPECT_EQ(o.code, 2) << args.front();
        EXPECT_EQ(o.out, "");
    }
}

// A page met twice (its folder and itself named, a second name of it in the folder) is listed
// once, among others that are not.
TEST_F(Qmxc, APageMetTwiceIsListedOnce) {
    const fs::path site = Path("site");
    fs::create_directories(site);
    // p0.css to p299.css, plus a.css and its hard link b.css, make 301 distinct files.
    for (int i = 0; i < 300; ++i)
        Spit(site / std::string("p").append(std::to_string(i)).append(".css"),
             "p { scrollbar-face-color: red }");
    Spit(site / "a.css", "a { scrollbar-face-color: red }");
    fs::create_hard_link(site / "a.css", site / "b.css");
    // In the table, first is the name the shared file is listed by. a.css sorts before b.css and
    // every p file, so the folder walk meets it first. With b named first, the file is listed as
    // b.
    const std::string a = (site / "a.css").string(), b = (site / "b.css").string();
    const struct {
        std::vector<std::string> inputs;
        std::size_t pages;
        std::string first; // the name the page is listed by
    } cases[] = {
        {{site.string()}, 301, a},
        {{site.string(), a}, 301, a},
        {{site.string(), (site / "p7.css").string()}, 301, a},
        {{b, a}, 1, b},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.inputs);
        SCOPED_TRACE(c.inputs.back());
        EXPECT_EQ(o.code, 0) << o.err;
        // Each page holds one rule, so the number of output lines equals the number of distinct
        // pages.
        EXPECT_EQ(std::size_t(std::count(o.out.begin(), o.out.end(), '\n')), c.pages);
        EXPECT_EQ(o.out.substr(0, c.first.size() + 1), c.first + ":");
        // The summary starts with the page count right after the 6 characters of "qmxc: ", as in
        // "301 file".
        EXPECT_EQ(o.err.find(std::to_string(c.pages) + " file"), 6u) << o.err;
    }
}

TEST_F(Qmxc, ALongPageIsReadWhole) {
    std::string page = "<html><body>" + std::string(200000, 'x') + "\n";
    page += "<div style=\"scrollbar-face-color: #010203\"></div></body></html>";
    Spit(Path("long.html"), page);
    const Outcome o = Run({Path("long.html").string()});
    EXPECT_EQ(o.code, 0) << o.err;
    // A single named page is listed without its file name, unlike the folder listings.
    EXPECT_EQ(o.out, "div[style], line 2: face #010203\n");
}

TEST_F(Qmxc, FixMendsPagesInPlaceAndASecondRunChangesNothing) {
    // Latin-1, GBK declared in the page (written back in GBK), UTF-16 with CR LF, a page with a
    // rule inside @media and style attributes with and without quotes, a page mended before whose
    // old colour changed since, SCSS with rules and an @media nested in a rule (their modern rules
    // after the outer rule, where their resolved selectors mean what they say), and one without
    // colours: each must come out as its expected file, byte for byte.
    const fs::path site = Path("site");
    // The fixtures are copied into dir_/site, because --fix writes in place.
    fs::copy(fs::path(QMXC_FIX) / "pages", site);
    // Sets mode 0640, checked after the mend to show that the file's permissions survive.
    fs::permissions(site / "skin.htm", fs::perms(0640));
    // Runs inside dir_, so the names in the diff read "site/...".
    const Outcome dry = RunIn(dir_, {"--fix", "--dry-run", "site"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    std::vector<Mended> pages;
    for (const auto& entry : fs::directory_iterator(site)) {
        // --dry-run must leave every page exactly as it was.
        EXPECT_EQ(Slurp(entry.path()),
                  Slurp(fs::path(QMXC_FIX) / "pages" / entry.path().filename()))
            << "--dry-run wrote " << entry.path();
        // Each entry pairs the name the diff shows with the expected mended file.
        pages.push_back({"site/" + entry.path().filename().string(),
                         fs::path(QMXC_FIX) / "fixed" / entry.path().filename()});
    }
    // The walk's order: each folder's files by name.
    std::sort(pages.begin(), pages.end(),
              [](const Mended& a, const Mended& b) { return a.name < b.name; });
    // The dry run's output must be the diff from each page to its mended form.
    ExpectDiffOfMend(dir_, pages, dry.out);

    const Outcome fixed = Run({"--fix", site.string()});
    EXPECT_EQ(fixed.code, 0) << fixed.err;
    EXPECT_EQ(fixed.out, "");
    // Seven files are read and six hold colours, so one page has none and is left alone.
    EXPECT_EQ(fixed.err, "qmxc: 7 files read, 6 files with scrollbar colours (9 rules), 6 files "
                         "mended\n");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(site)) {
        ++files;
        EXPECT_EQ(Slurp(entry.path()),
                  Slurp(fs::path(QMXC_FIX) / "fixed" / entry.path().filename()))
            << entry.path();
    }
    EXPECT_EQ(files, 7);
    // Masking with perms::all keeps only the permission bits for the comparison.
    EXPECT_EQ(fs::status(site / "skin.htm").permissions() & fs::perms::all, fs::perms(0640));

    const Outcome again = Run({"--fix", site.string()});
    EXPECT_EQ(again.code, 0);
    // The second run finds all six pages already mended and writes none.
    EXPECT_EQ(again.err, "qmxc: 7 files read, 6 files with scrollbar colours (9 rules), 0 files "
                         "mended, 6 files already mended\n");
    for (const auto& entry : fs::directory_iterator(site))
        EXPECT_EQ(Slurp(entry.path()),
                  Slurp(fs::path(QMXC_FIX) / "fixed" / entry.path().filename()));
}

TEST_F(Qmxc, FixLeavesWhatItCannotWriteBackUntouched) {
    // A lone surrogate in UTF-16 is read as U+FFFD: written back, it would change beside the mend.
    std::string broken = "\xFF\xFE";
    for (char c : std::string("p{scrollbar-face-color:red}"))
        broken += std::string{c, '\0'};
    // The length is explicit because the first byte is NUL. Together the two bytes are the code
    // unit 0xD800, with nothing after it.
    broken += std::string("\x00\xD8", 2);
    Spit(Path("broken.css"), broken);
    Spit(Path("plain.css"), "p { color: red }");
    Outcome o = Run({"--fix", Path("broken.css").string(), Path("plain.css").string()});
    // With both inputs the run ends with code 3, because broken.css is refused.
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.err.find("qmxc: cannot mend \"" + Path("broken.css").string() +
                         "\": its text does not convert back to UTF-16LE unchanged; left as it "
                         "was"),
              std::string::npos)
        << o.err;
    // The refused file keeps every byte.
    EXPECT_EQ(Slurp(Path("broken.css")), broken);
    o = Run({"--fix", Path("plain.css").string()});
    // plain.css alone has no scrollbar colours, so the run gives code 7 and leaves the file
    // unchanged.
    EXPECT_EQ(o.code, 7);
    EXPECT_EQ(Slurp(Path("plain.css")), "p { color: red }");
    // Each argument list is a usage fault with code 2: --fix with -o, --fix on a design file, and
    // --dry-run without --fix.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fix", "-o", "x.css", "plain.css"},
          {"--fix", Path("d.qmx").string()},
          {"--dry-run", "--css", "plain.css"}})
        EXPECT_EQ(Run(args).code, 2) << args[1];
}
