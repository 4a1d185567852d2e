/*
 * Names each export type's dialog entry, file pattern and extension from one table, and makes the
 * content of an export by handing the design to the matching generator. An HTML page is the HTML
 * code for the design set in a fixed skeleton, head before body, built line by line by a
 * LineWriter.
 */
#include "lines.h"
#include "quillmere/core.h"
#include "quillmere/modern.h"

namespace quillmere {

namespace {
struct ExportTypeInfo {
    std::string_view entry;
    std::string_view pattern;
    std::string_view extension;
};

// Rows are indexed by the enum's value, so their order must match ExportType; three rows share the
// css pattern and extension.
constexpr std::array<ExportTypeInfo, kExportTypeCount> kTypes = {{
    {"Cascading Style Sheet (*.css)", "*.css", ".css"},
    {"HTML Files (*.html)", "*.html", ".html"},
    {"Modern CSS (*.css)", "*.css", ".css"},
    {"Modern CSS with variables (*.css)", "*.css", ".css"},
}};

const ExportTypeInfo& Info(ExportType type) {
    return kTypes.at(static_cast<std::size_t>(type));
}
} // namespace

std::string_view ExportTypeEntry(ExportType type) {
    return Info(type).entry;
}
std::string_view ExportPattern(ExportType type) {
    return Info(type).pattern;
}
std::string_view ExportExtension(ExportType type) {
    return Info(type).extension;
}

// Appends without looking at the chosen name: "theme" with StyleSheet gives "theme.css".
std::string ExportPath(std::string_view chosenName, ExportType type) {
    return std::string(chosenName).append(ExportExtension(type));
}

std::string GenerateHtmlPage(const ScrollbarDesign& design) {
    detail::LineWriter out;
    out.Lines({"<html>", "", "<head>", " <title>", "  My Page", " </title>"});
    out.Block(GenerateHTMLCode(design));
    out.Lines({"</head>", "", "<body>", "", "</body>", "", "</html>"});
    return out.Take();
}

std::string ExportContent(const ScrollbarDesign& design, ExportType type) {
    switch (type) {
    case ExportType::StyleSheet:
        return GenerateCSSCode(design);
    case ExportType::HtmlPage:
        return GenerateHtmlPage(design);
    case ExportType::ModernStyleSheet:
        return GenerateModernCSSCode(design);
    case ExportType::ModernVariablesSheet:
        return GenerateModernCSSWithVariables(design);
    }
    // Reached only for a value outside the enumerators; the result is then an empty string.
    return {};
}

} // namespace quillmere
