// The reader passes over plain rules and style attributes without the tokenizer. Whatever a sheet
// holds, what it finds must be exactly what the tokenizer alone finds: the same rules, lines,
// places, colours and notes. Sheets are put together at random from pieces that hide or fake a "{",
// a "}" or the word, many thousands of them, each read both ways.
#include "oldread.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillmere;
using quillmere::oldread::Reader;

namespace {
// clang-format off
// Selectors, brackets and blocks; comments, strings and escapes that hide a "{" or "}" or
// fake the word; url()s; at-rules; declarations with and without colours; references.
constexpr const char* kPieces[] = {
    "a", ".row0 td", ", ", "A:hover", "[type=text]", "[a{]", ":not(.x)", "&", "& .b", "x{", "}x",
    "(", ")", "[", "]", "{", "}", ";", ":", " ", "\t", "\n", "\r\n", "\r",
    "/* c */", "/* } */", "/*", "*/", "\"", "'", "\"}\"", "'{'", "\\", "\\7d ",
    "\\73 crollbar-face-color: red", "&#115;crollbar-arrow-color: red", "{T_X}", "<!--", "-->",
    "url(", "url(x}y)", "URL( a b )", "my-url(", "url(\"a\")",
    "@media print", "@media screen {", "@import url(a.css);", "@font-face", "@supports (a:b)",
    "scrollbar-face-color: red", "SCROLLBAR-BASE-COLOR:#123", "scrollbar-track-color: rgb(1,2,3)",
    "scrollbar-arrow-color: navy !important", "scrollbar-color: red blue", "scrollbar",
    "ScrollBar", "scroll bar", "color: blue", "background: url(a.gif)", "!important", "#fff",
    "a { color: red }", "b { scrollbar-face-color: #abc }", "c { d: (}) }",
};
// clang-format on

std::string Dump(const Reader& reader) {
    std::string out;
    for (const ScrollbarRule& r : reader.rules) {
        out += r.selector + "|" + std::to_string(r.line) + "|" + std::to_string(r.begin) + "-" +
               std::to_string(r.end) + "|" + std::to_string(r.outerEnd) + "/" +
               std::to_string(r.outerConditions) + (r.inAttribute ? "|attr" : "") + "|";
        for (const std::string& c : r.conditions)
            out += c + ";";
        for (const auto& c : r.colors)
            out += c ? c->text + "=" + std::to_string(c->value) + "," : std::string("-,");
        for (const std::string& n : r.notes)
            out += n + ";";
        out += "\n";
    }
    for (const std::string& l : reader.leftOut)
        out += "left out " + l + "\n";
    return out;
}

std::string Read(const std::string& text, bool page, bool preprocessor, bool shortcuts) {
    Reader reader(text, text);
    reader.shortcuts = shortcuts;
    if (page)
        reader.ReadPage();
    else
        reader.ReadSheet(0, text.size(), preprocessor);
    return Dump(reader);
}
} // namespace

TEST(OldSkip, PlainRulesPassedOverGiveWhatTheTokenizerGives) {
    std::mt19937 random(20261213);
    std::size_t withRules = 0;
    for (int round = 0; round < 50000; ++round) {
        std::string sheet;
        const int pieces = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i)
            sheet += kPieces[random() % std::size(kPieces)];
        const bool page = round % 3 == 0, preprocessor = round % 7 == 0;
        const std::string text =
            page ? "<p>x</p><style>" + sheet + "</style><i style=\"" + sheet + "\">" : sheet;
        const std::string plain = Read(text, page, preprocessor, false);
        ASSERT_EQ(Read(text, page, preprocessor, true), plain) << text;
        withRules += plain.empty() ? 0 : 1;
    }
    // The pieces must make rules with colours often enough for the comparison to mean much.
    EXPECT_GT(withRules, 4000u);
}
