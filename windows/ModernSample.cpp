#include "ModernSample.h"

#include "quillmere/modern.h"

namespace ModernSample {

std::string Page() {
    // Text in both boxes is long and unbroken enough to scroll both ways; the page is taller
    // than any view so that its own bar shows too. Built by appending: GCC 12 warns wrongly
    // about some chains of "+" on strings.
    std::string lines;
    for (int i = 1; i <= 14; ++i)
        lines.append("<p>Line ")
            .append(std::to_string(i))
            .append(" of a box that scrolls down and across, as a long list or a wide table "
                    "does.</p>");
    const std::string light(kLightBox), dark(kDarkBox);
    std::string page;
    page.append("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Modern style</title>")
        .append("<style>html{background:#FFFFFF;color:#202020;font:12px sans-serif}")
        .append("body{margin:8px;min-height:720px}h1{font-size:12px;margin:0 0 6px}")
        .append(".box{display:inline-block;vertical-align:top;width:150px;height:150px;")
        .append("overflow:scroll;margin:0 8px 8px 0;border:1px solid #808080}")
        .append(".box p{white-space:nowrap;margin:2px 4px}")
        .append("#")
        .append(dark)
        .append("{background:#1E1E1E;color:#E0E0E0;color-scheme:dark}")
        .append("</style></head><body><h1>Light and dark</h1>")
        .append("<div class=\"box\" id=\"")
        .append(light)
        .append("\">")
        .append(lines)
        .append("</div><div class=\"box\" id=\"")
        .append(dark)
        .append("\">")
        .append(lines)
        .append("</div><p>The page's own scrollbar is on the right.</p></body></html>");
    return page;
}

std::string Rules(const quillmere::ScrollbarDesign& design) {
    std::string rules = quillmere::GenerateModernCSSCode(design);
    const auto dark = quillmere::DarkVariant(design);
    if (dark) {
        rules.append("\r\n/* the dark variant on the dark box */\r\n")
            .append(quillmere::ModernScrollbarRules(*dark, {std::string("#").append(kDarkBox)}));
    }
    return rules;
}

} // namespace ModernSample
