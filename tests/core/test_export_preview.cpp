/*
 * Tests the export and preview text builders. They check the file-type entries and patterns, the
 * file path that gets the extension added, the export content, the preview page, and where the
 * preview page is saved. Expected pages are built as lists of lines: fixed wrapper lines around
 * the lines of GenerateHTMLCode, so a change to the style block is not checked twice.
 */
#include "quillmere/core.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {
// Splits on "\r\n" only, keeping the piece after the last separator. For example, "a\r\nb" gives
// {"a","b"} and "a\r\n" gives {"a",""}. An empty string gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        // When no separator remains, end is npos and npos - start is still at least the remaining
        // length, so substr takes the rest of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
} // namespace

TEST(ExportTypes, EntriesPatternsAndExtensionsInListOrder) {
    EXPECT_EQ(ExportTypeEntry(ExportType::StyleSheet), "Cascading Style Sheet (*.css)");
    EXPECT_EQ(ExportTypeEntry(ExportType::HtmlPage), "HTML Files (*.html)");
    EXPECT_EQ(ExportPattern(ExportType::StyleSheet), "*.css");
    EXPECT_EQ(ExportPattern(ExportType::HtmlPage), "*.html");
    // The enum value is the entry's position in the type list, so HtmlPage must stay second.
    EXPECT_EQ(static_cast<int>(ExportType::HtmlPage), 1);
}

TEST(ExportPath, AlwaysAppendsTheExtensionOfTheTypeSelectedNow) {
    EXPECT_EQ(ExportPath("/home/u/page", ExportType::HtmlPage), "/home/u/page.html");
    EXPECT_EQ(ExportPath("/home/u/page", ExportType::StyleSheet), "/home/u/page.css");
    // The extension is added even when the name already ends with it, so "s.css" becomes
    // "s.css.css".
    EXPECT_EQ(ExportPath("/home/u/s.css", ExportType::StyleSheet), "/home/u/s.css.css");
}

TEST(ExportContent, StyleSheetIsTheBareRule) {
    const ScrollbarDesign d;
    EXPECT_EQ(ExportContent(d, ExportType::StyleSheet), GenerateCSSCode(d));
    EXPECT_EQ(SplitLines(ExportContent(d, ExportType::StyleSheet)).size(), 9u);
}

TEST(ExportContent, HtmlPageWrapsTheStyleBlock) {
    for (bool base : {false, true}) {
        ScrollbarDesign d;
        d.SetBaseMode(base);
        const auto lines = SplitLines(ExportContent(d, ExportType::HtmlPage));
        const auto expected =
            Concat({{"<html>", "", "<head>", " <title>", "  My Page", " </title>"},
                    SplitLines(GenerateHTMLCode(d)),
                    {"</head>", "", "<body>", "", "</body>", "", "</html>"}});
        EXPECT_EQ(lines, expected);
        // The wrapper adds 13 lines, so the style block is 9 lines in base mode (22 - 13) and 15
        // otherwise (28 - 13).
        EXPECT_EQ(lines.size(), base ? 22u : 28u);
    }
}

TEST(PreviewPage, LinesAroundTheStyleBlock) {
    for (bool base : {false, true}) {
        ScrollbarDesign d;
        d.SetBaseMode(base);
        // An empty face text shows whether the face rule is still written with no value.
        d.SetPartText(ScrollbarPart::Face, "");
        const std::string page = GeneratePreviewPage(d);
        const auto expected = Concat({
            {"<html>", "", "<head>", " <title>", "  Quillmere Preview", " </title>"},
            SplitLines(GenerateHTMLCode(d)),
            {
                "</head>",
                "",
                "<body>",
                " <p>",
                "  <b>",
                "   <font face=\"arial\" color=\"000080\" size=\"3\">",
                "    Check it, this is your new scrollbar<br>",
                "   </font>",
                "  </B>",
                "  <font face=\"arial\" size=\"1\" color=\"FF0000\">",
                "   Note: This preview can only be viewed<br>",
                "   with Internet Explorer 5.5 or later",
                "  </font>",
                " </p>",
                " <p>",
                "  <img border=\"0\" src=\"handanim.gif\" width=\"202\" height=\"48\">",
                " </P>",
                " <br><br><br><br><br><br><br><br><br><br><br><br><br><br><br><br><br><br>",
                "</body>",
                "",
                "</html>",
            },
        });
        EXPECT_EQ(SplitLines(page), expected);
        // The wrapper here is 27 lines, so the style block is again 9 or 15 lines.
        EXPECT_EQ(SplitLines(page).size(), base ? 36u : 42u);
        // The page ends on '>' with no trailing "\r\n"; otherwise SplitLines would add an empty
        // last line.
        EXPECT_EQ(page.back(), '>');
        // Only non-base mode writes the face rule, here with an empty colour.
        EXPECT_EQ(page.find("   scrollbar-face-color: #;") != std::string::npos, !base);
    }
}

TEST(PreviewPage, PathIsUnderThePreviewFolder) {
    EXPECT_EQ(PreviewPagePath("/opt/quillmere"), "/opt/quillmere/Preview/qmx_preview.htm");
}
