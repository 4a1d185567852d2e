// qmxc --fix and --dry-run as a user meets them: what a second run does to the blocks a first
// one added, the diff against GNU diff and patch, the walk's file kinds, JSON and faults that
// stay one line, and the rules the reader leaves out.
#include "QmxcRun.h"
#include "quillmere/mend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
class QmxcFix : public Qmxc {
protected:
    // The bytes --fix makes of a page, mended in a folder of its own.
    std::string Fixed(const std::string& name, const std::string& bytes) {
        const fs::path folder = Path(".mend-" + std::to_string(mends_++));
        fs::create_directories(folder);
        Spit(folder / name, bytes);
        const Outcome o = RunIn(folder, {"--fix", name});
        EXPECT_EQ(o.code, 0) << o.err;
        return Slurp(folder / name);
    }

private:
    int mends_ = 0;
};

constexpr std::string_view kEnd = "/* Quillmere: end */";

// Two rules with a plain one between, so that a fault in the second block must hold back the
// replacement the first one needs.
const std::string kSheet = "/* skin */\n"
                           ".a { scrollbar-face-color: #111111 }\n"
                           "p { margin: 0 }\n"
                           ".b { scrollbar-track-color: #222222 }\n";

std::string Replaced(std::string text, std::string_view from, std::string_view to,
                     std::size_t after = 0) {
    const std::size_t at = text.find(from, after);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string WithoutCr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

int LineAt(const std::string& text, std::size_t at) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Every message on its own line, beginning "qmxc: ", with no control character in it.
void ExpectOneLineEach(const std::string& err) {
    std::size_t at = 0;
    for (std::size_t end; (end = err.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = err.substr(at, end - at);
        EXPECT_EQ(line.rfind("qmxc: ", 0), 0u) << line;
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        })) << line;
    }
    EXPECT_EQ(at, err.size()) << "the last message has no line end: " << err;
}
} // namespace

// The first comment's check is that of the text between the comments, carriage returns left
// out; a block whose rule's colours changed since is replaced with what a first mend of the
// changed page writes, and a page whose line ends were converted, or whose block from before
// the check holds just what would be written, is already mended.
TEST_F(QmxcFix, ABlockIsReplacedOnlyWhenItIsAsTheMendLeftIt) {
    const std::string mended = Fixed("skin.css", kSheet);
    int blocks = 0;
    for (std::size_t head = mended.find(kMendBeginPrefix); head != std::string::npos;
         head = mended.find(kMendBeginPrefix, head + 1), ++blocks) {
        const std::size_t close = mended.find("*/", head) + 2;
        const std::string between = mended.substr(close, mended.find(kEnd, close) - close);
        EXPECT_EQ(mended.substr(head, close - head),
                  std::string(kMendBeginPrefix) + ", check " + MendBlockCheck(between) + ") */");
        EXPECT_EQ(MendBlockCheck(WithCrLf(between)), MendBlockCheck(between));
    }
    EXPECT_EQ(blocks, 2);

    const std::string changed = Replaced(mended, "#111111", "#333333");
    Spit(Path("skin.css"), changed);
    Outcome o = Run({"--fix", Path("skin.css").string()});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.err, "qmxc: 1 file read, 1 file with scrollbar colours (2 rules), 1 file mended\n");
    EXPECT_EQ(Slurp(Path("skin.css")), Fixed("skin.css", Replaced(kSheet, "#111111", "#333333")));

    std::string legacy = mended;
    for (std::size_t at; (at = legacy.find(", check ")) != std::string::npos;)
        legacy.erase(at, 16);
    const std::string mendedCrLf = Fixed("skin.css", WithCrLf(kSheet));
    const struct {
        const char* name;
        std::string bytes;
    } current[] = {
        {"LF made CR LF", WithCrLf(mended)},
        {"CR LF made LF", WithoutCr(mendedCrLf)},
        {"blocks without a check, as written now", legacy},
        {"blocks without a check, LF made CR LF", WithCrLf(legacy)},
    };
    for (const auto& page : current) {
        SCOPED_TRACE(page.name);
        Spit(Path("skin.css"), page.bytes);
        o = Run({"--fix", Path("skin.css").string()});
        EXPECT_EQ(o.code, 0);
        EXPECT_EQ(o.err, "qmxc: 1 file read, 1 file with scrollbar colours (2 rules), 0 files "
                         "mended, 1 file already mended\n");
        EXPECT_EQ(Slurp(Path("skin.css")), page.bytes);
    }
}

// A block that lost its end comment, was edited by hand (its check among it), or was written
// before the check and differs from what is written now: the whole page is left as it was, the
// block the first rule needs replaced included, and the line of the faulty block is told.
TEST_F(QmxcFix, ABlockNotAsTheMendLeftItLeavesTheWholePage) {
    const std::string mended = Fixed("skin.css", kSheet);
    const std::size_t firstHead = mended.find(kMendBeginPrefix);
    const std::size_t head = mended.find(kMendBeginPrefix, firstHead + 1);
    const std::size_t firstEnd = mended.find(kEnd);
    const std::size_t checkAt = mended.find(", check ", head) + 8;
    const std::string lost = "has lost its end comment \"/* Quillmere: end */\"";
    const std::string byHand = "was changed by hand since";
    const struct {
        const char* name;
        std::string bytes;
        std::size_t blockAt;
        std::string why;
    } cases[] = {
        {"the last block's end comment removed",
         std::string(mended).erase(mended.rfind(kEnd), kEnd.size()), head, lost},
        {"the first block's end comment removed", std::string(mended).erase(firstEnd, kEnd.size()),
         firstHead, lost},
        {"a line of a block edited", Replaced(mended, "width: 17px", "width: 20px", head), head,
         byHand},
        {"a check edited", std::string(mended).replace(checkAt, 8, "00000000"), head, byHand},
        {"a block without a check that differs from what is written now",
         Replaced(std::string(mended).erase(checkAt - 8, 16), "width: 17px", "width: 20px", head),
         head, "was written without a check and differs from what it writes now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first rule's colour changed too: its block would be replaced, were the page mended.
        const std::string page = Replaced(c.bytes, "#111111", "#333333");
        Spit(Path("skin.css"), page);
        const std::string fault = "qmxc: cannot mend \"" + Path("skin.css").string() + "\": line " +
                                  std::to_string(LineAt(mended, c.blockAt)) +
                                  ": the block qmxc --fix added there " + c.why +
                                  "; left as it was\n";
        for (const bool dryRun : {false, true}) {
            const Outcome o = Run({dryRun ? "--dry-run" : "--fix", Path("skin.css").string()});
            EXPECT_EQ(o.code, 3);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), fault);
            EXPECT_EQ(Slurp(Path("skin.css")), page);
        }
    }
}

// Names with a space, a tab, a colon, a letter outside ASCII and a byte outside UTF-8, each
// quoted as GNU diff quotes it; pages without a last line end, with CR LF, with hunks close
// enough to be one, a block whose colours changed, and UTF-16, which diff takes for binary. A
// page named twice, in its folder and on its own, is diffed and mended once.
TEST_F(QmxcFix, DryRunIsWhatDiffPrintsAndPatchMakesTheMend) {
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("p { scrollbar-face-color: red }\r\n"))
        utf16 += std::string{c, '\0'};
    const struct {
        std::string name;
        std::string bytes;
    } pages[] = {
        {"a b.css",
         "a { scrollbar-face-color: red }\nb { color: red }\nc { scrollbar-track-color: blue }"},
        {"a\tb.css", Replaced(Fixed("x.css", kSheet), "#111111", "#333333")},
        {"a:b.htm",
         "<html>\r\n<style>\r\n@media screen {\r\n  .post td { scrollbar-face-color: #FFCC00 "
         "}\r\n}\r\n</style>\r\n<div style=\"scrollbar-face-color:#336699\">x</div>\r\n"
         "<p style=scrollbar-track-color:silver>y</p>\r\n</html>\r\n"},
        {"\xC3\xA9t\xC3\xA9.html", "<style>\n.x { scrollbar-face-color: red }\n</style>\n" +
                                       Repeated("<p>filler</p>\n", 20) +
                                       "<div style='scrollbar-base-color: green'></div>\n"},
        {"\xFF.css", ".a { scrollbar-face-color: red }\n.b { scrollbar-face-color: blue }\n"},
        {"utf16 \xFF.css", utf16},
    };
    fs::create_directories(Path("pages"));
    fs::create_directories(Path("mended/pages"));
    std::vector<Mended> files;
    for (const auto& page : pages) {
        Spit(Path("pages") / page.name, page.bytes);
        Spit(Path("mended/pages") / page.name, page.bytes);
        files.push_back({"pages/" + page.name, Path("mended/pages") / page.name});
    }
    std::sort(files.begin(), files.end(),
              [](const Mended& a, const Mended& b) { return a.name < b.name; });
    EXPECT_EQ(RunIn(Path("mended"), {"--fix", "pages"}).code, 0);

    const Outcome dry = RunIn(dir_, {"--dry-run", "pages", "pages/a b.css"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.err, "qmxc: 6 files read, 6 files with scrollbar colours (12 rules), 6 files "
                       "to mend\n");
    ExpectDiffOfMend(dir_, files, dry.out);
    for (const auto& page : pages)
        EXPECT_EQ(Slurp(Path("pages") / page.name), page.bytes) << "--dry-run wrote it";

    const Outcome fixed = RunIn(dir_, {"--fix", "pages", "pages/a b.css"});
    EXPECT_EQ(fixed.code, 0);
    EXPECT_EQ(fixed.err, "qmxc: 6 files read, 6 files with scrollbar colours (12 rules), 6 files "
                         "mended\n");
    for (const Mended& file : files)
        EXPECT_EQ(Slurp(Path(file.name)), Slurp(file.mendedAs)) << file.name;

    // Alone in its folder, so that no other page's freed inode can stand in for it: once
    // mended, the page is a new file under the same name, and its second name still finds it.
    fs::create_directories(Path("twice"));
    Spit(Path("twice/p.css"), "p { scrollbar-face-color: red }\n");
    const Outcome twice = RunIn(dir_, {"--fix", "twice", "twice/p.css"});
    EXPECT_EQ(twice.err, "qmxc: 1 file read, 1 file with scrollbar colours (1 rule), 1 file "
                         "mended\n");
}

// The sanitizers' shadow memory alone takes more address space than any cap a test would set.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define QM_SANITIZED 1
#endif
#endif

// Ten thousand rules mended once, every colour changed since: the diff is made from the mend's
// own edits, in memory linear in the sheet (a diff of the whole sheet's lines needed tens of
// gigabytes), and it is still GNU diff's, which patch applies.
TEST_F(QmxcFix, DryRunOfALargeSheetMendedBeforeAndChangedSince) {
    const auto sheet = [](unsigned flip) {
        std::string out;
        char line[96];
        for (unsigned i = 0; i < 10000; ++i) {
            std::snprintf(line, sizeof line,
                          ".r%u { scrollbar-face-color: #%06X; scrollbar-track-color: #EEEEEE }\n",
                          i, ((i * 2654435761u) ^ flip) & 0xFFFFFF);
            out += line;
        }
        return out;
    };
    fs::create_directories(Path("new"));
    fs::create_directories(Path("work"));
    Spit(Path("new/sheet.css"), sheet(0x010101));
    ASSERT_EQ(RunIn(Path("new"), {"--fix", "sheet.css"}).code, 0);
    // The same rules mended with their first colours, then each rule's colour changed by hand.
    std::string changed = Fixed("sheet.css", sheet(0));
    constexpr std::string_view kFace = "scrollbar-face-color: #";
    for (std::size_t at = changed.find(kFace); at != std::string::npos;
         at = changed.find(kFace, at + 1)) {
        char hex[7];
        std::snprintf(
            hex, sizeof hex, "%06X",
            static_cast<unsigned>(std::stoul(changed.substr(at + kFace.size(), 6), nullptr, 16)) ^
                0x010101u);
        changed.replace(at + kFace.size(), 6, hex);
    }
    Spit(Path("work/sheet.css"), changed);

    Streams streams;
    streams.folder = Path("work").string();
#ifndef QM_SANITIZED
    // A diff that grows past linear fails here rather than taking the machine's memory.
    streams.addressSpace = std::size_t(2) << 30;
#endif
    const Outcome dry = Start(QMXC_PATH, {"--dry-run", "sheet.css"}, streams);
    EXPECT_EQ(dry.code, 0) << dry.err;
    ExpectDiffOfMend(Path("work"), {{"sheet.css", Path("new/sheet.css")}}, dry.out);
}

// *.j2, *.jinja, *.shtm, *.twig, *.erb and *.astro are pages to the walk and to the reader of a
// file named on its own: a rule in an HTML comment is no rule of theirs, where a file of no
// known kind would be read as a sheet, to which "<!--" and "-->" are nothing. A template's
// extension after ".css" makes it a sheet, which reads a rule beside an element with a style.
TEST_F(QmxcFix, TemplateKindsAreKnownToTheWalkAndByName) {
    fs::create_directories(Path("site"));
    std::string listing;
    for (const char* extension : {"astro", "erb", "j2", "jinja", "shtm", "twig"}) {
        const std::string name = std::string("site/page.") + extension;
        Spit(Path(name), "<p>Hi</p>\n<!-- body { scrollbar-face-color: red } -->\n");
        listing += "{\"file\": \"" + name + "\", \"rules\": []}\n";
        const Outcome alone = RunIn(dir_, {"--list", name});
        EXPECT_EQ(alone.code, 7) << name << ": " << alone.out;
    }
    for (const char* extension : {"erb", "j2", "jinja", "twig"}) {
        const std::string name = std::string("site/skin.css.") + extension;
        Spit(Path(name), "body { scrollbar-face-color: red }\n<p style=\"color: blue\">\n");
        listing += "{\"file\": \"" + name +
                   "\", \"rules\": [{\"selector\": \"body\", \"line\": 1, \"parts\": {\"face\": "
                   "\"red\"}, \"colors\": {\"face\": \"#FF0000\"}, \"notes\": []}]}\n";
    }
    const Outcome walked = RunIn(dir_, {"--json", "site"});
    EXPECT_EQ(walked.code, 0) << walked.err;
    EXPECT_EQ(walked.out, listing);
}

// A name that is not UTF-8 keeps the JSON valid (U+FFFD in its place) and comes as its bytes
// beside; a name with a control character gives one line of fault however it is met.
TEST_F(QmxcFix, JsonStaysValidAndEachFaultIsOneLine) {
    fs::create_directories(Path("site"));
    for (const char* name : {"site/\xFF.css", "site/caf\xC3\xA9.css"})
        Spit(Path(name), "p { scrollbar-face-color: red }");
    const std::string rules = "\"rules\": [{\"selector\": \"p\", \"line\": 1, \"parts\": "
                              "{\"face\": \"red\"}, \"colors\": {\"face\": \"#FF0000\"}, "
                              "\"notes\": []}]}\n";
    const Outcome json = RunIn(dir_, {"--json", "gone\x1B[2J\n.css", "site"});
    EXPECT_EQ(json.code, 3);
    EXPECT_EQ(json.out, "{\"file\": \"site/caf\xC3\xA9.css\", " + rules +
                            "{\"file\": \"site/\xEF\xBF\xBD.css\", \"file_bytes\": "
                            "\"c2l0ZS//LmNzcw==\", " +
                            rules);
    EXPECT_NE(json.err.find("qmxc: cannot read \"gone?[2J?.css\": No such file or directory\n"),
              std::string::npos)
        << json.err;
    ExpectOneLineEach(json.err);

    // --fix's own faults, and the file layer's, name the file the same way.
    const std::string mended = Fixed("x.css", kSheet);
    Spit(Path("hand\nedited.css"), Replaced(mended, "width: 17px", "width: 20px"));
    Spit(Path("two\nnames.css"), kSheet);
    fs::create_hard_link(Path("two\nnames.css"), Path("second.css"));
    const Outcome fix = RunIn(dir_, {"--fix", "hand\nedited.css", "two\nnames.css"});
    EXPECT_EQ(fix.code, 3);
    EXPECT_NE(fix.err.find("qmxc: cannot mend \"hand?edited.css\": line 3: the block qmxc --fix "
                           "added there was changed by hand since; left as it was\n"),
              std::string::npos)
        << fix.err;
    EXPECT_NE(fix.err.find("qmxc: cannot write \"two?names.css\": it has 2 names (hard links), "
                           "which replacing it would split; left as it was\n"),
              std::string::npos)
        << fix.err;
    ExpectOneLineEach(fix.err);
    EXPECT_EQ(Slurp(Path("second.css")), kSheet);
    EXPECT_TRUE(fs::equivalent(Path("two\nnames.css"), Path("second.css")));
}

// Only a file met in a walk is passed over for holding NUL bytes: one named on its own is
// mended as asked, and its diff is the one diff gives a binary file.
TEST_F(QmxcFix, AFileWithNulBytesIsMendedOnlyWhenNamed) {
    const std::string bytes("GIF89a\0\0body { scrollbar-face-color: red }\n", 43);
    fs::create_directories(Path("site"));
    Spit(Path("site/bin.css"), bytes);
    const Outcome walked = RunIn(dir_, {"--fix", "site"});
    EXPECT_EQ(walked.code, 7);
    EXPECT_EQ(walked.err, "qmxc: 0 files read, 0 files with scrollbar colours (0 rules), 0 files "
                          "mended, 1 file not text, skipped\n");
    EXPECT_EQ(Slurp(Path("site/bin.css")), bytes);

    const Outcome dry = RunIn(dir_, {"--dry-run", "site/bin.css"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out, "Binary files site/bin.css and site/bin.css differ\n");
    const Outcome named = RunIn(dir_, {"--fix", "site/bin.css"});
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(Slurp(Path("site/bin.css")), MendOldPage(bytes, {}, "site/bin.css").bytes);
    EXPECT_NE(Slurp(Path("site/bin.css")).find(kEnd), std::string::npos);
}

// Standard output opened for reading only (a file of the test's own): the missing input is told
// all the same, before the output's own fault.
TEST_F(QmxcFix, AMissingInputIsToldWhenTheOutputFails) {
    Spit(Path("page.css"), "p { scrollbar-face-color: red }");
    Spit(Path("readonly.out"), "");
    for (const char* form : {"--list", "--json", "--dry-run"}) {
        SCOPED_TRACE(form);
        const Outcome o = Run({form, Path("missing.css").string(), Path("page.css").string()},
                              Path("readonly.out").string(), true);
        EXPECT_EQ(o.code, 6);
        EXPECT_NE(o.err.find("qmxc: cannot read \"" + Path("missing.css").string() +
                             "\": No such file or directory\n"),
                  std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("qmxc: cannot write to standard output: "), std::string::npos)
            << o.err;
    }
}

namespace {
// A rule with the face colour nested in `levels` rules, one a line.
std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += ".l" + std::to_string(i) + " {\n";
    text += "scrollbar-face-color: red;\n";
    for (int i = 0; i < levels; ++i)
        text += "}\n";
    return text;
}
} // namespace

// Rules past the reader's caps (nested deeper than 32 levels, or a selector that nesting grows
// past 16384 characters) are told on their lines, counted, and never taken for a page without
// colours; --fix leaves them be and says so.
TEST_F(QmxcFix, RulesPastTheReadersCapsAreTold) {
    fs::create_directories(Path("caps"));
    Spit(Path("caps/deepest.scss"), Nested(33)); // 32 levels inside the outermost rule
    Spit(Path("caps/deeper.scss"), Nested(34));
    std::string wide;
    for (const char level : std::string("abcde")) {
        for (int i = 0; i < 8; ++i)
            wide += std::string(i ? ", ." : ".") + level + std::to_string(i);
        wide += " {\n";
    }
    Spit(Path("caps/wide.scss"), wide + "scrollbar-face-color: red;\n}\n}\n}\n}\n}\n");
    std::string selector = ".l0";
    for (int i = 1; i < 33; ++i)
        selector += " .l" + std::to_string(i);
    const std::string tooDeep =
        "a rule that sets scrollbar colours is nested deeper than 32 levels and was left out";
    const std::string tooLong = "a rule that sets scrollbar colours was left out: its selector, "
                                "joined with those of the rules around it, grows past 16384 "
                                "characters";

    const Outcome list = RunIn(dir_, {"--list", "caps"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, "caps/deeper.scss:34: " + tooDeep + "\ncaps/deepest.scss:33: " + selector +
                            ": face red\ncaps/wide.scss:5: " + tooLong + "\n");
    EXPECT_EQ(list.err, "qmxc: 3 files read, 3 files with scrollbar colours, 1 rule (2 rules "
                        "left out)\n");
    const Outcome json = RunIn(dir_, {"--json", "caps/deeper.scss", "caps/wide.scss"});
    EXPECT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out, "{\"file\": \"caps/deeper.scss\", \"rules\": [], \"left_out\": [\"line "
                        "34: " +
                            tooDeep +
                            "\"]}\n{\"file\": \"caps/wide.scss\", \"rules\": [], "
                            "\"left_out\": [\"line 5: " +
                            tooLong + "\"]}\n");

    for (const char* form : {"--list", "--json", "--modern"}) {
        SCOPED_TRACE(form);
        const Outcome alone = RunIn(dir_, {form, "caps/deeper.scss"});
        EXPECT_EQ(alone.code, 7);
        EXPECT_EQ(alone.out, "");
        EXPECT_EQ(alone.err, "qmxc: \"caps/deeper.scss\": line 34: " + tooDeep +
                                 "\nqmxc: \"caps/deeper.scss\" sets scrollbar colours only in "
                                 "rules left out, so there is nothing to show\n");
    }

    // Alone with a rule kept, the JSON names what was left out too.
    Spit(Path("caps/mixed.scss"), "p { scrollbar-face-color: red }\n" + Nested(34));
    const Outcome mixed = RunIn(dir_, {"--json", "caps/mixed.scss"});
    EXPECT_EQ(mixed.code, 0) << mixed.err;
    EXPECT_NE(mixed.out.find("\"notes\": []}], \"left_out\": [\"line 35: " + tooDeep + "\"]}\n"),
              std::string::npos)
        << mixed.out;

    const Outcome fix = RunIn(dir_, {"--fix", "caps/deeper.scss", "caps/wide.scss"});
    EXPECT_EQ(fix.code, 0);
    EXPECT_EQ(fix.err, "qmxc: \"caps/deeper.scss\": line 34: " + tooDeep +
                           ", so it is not mended\nqmxc: \"caps/wide.scss\": line 5: " + tooLong +
                           ", so it is not mended\nqmxc: 2 files read, 2 files with scrollbar "
                           "colours (0 rules, 2 rules left out), 0 files mended\n");
    EXPECT_EQ(Slurp(Path("caps/deeper.scss")), Nested(34));
}
