// Writes the modern style sheet of a design in its style.
#include "lines.h"
#include "quillmere/modern.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace quillmere {

namespace {
using detail::LineWriter;

std::string Hash(ColorValue value) {
    return std::string("#").append(ColorToHtml(value & 0xFFFFFF));
}

std::string Px(int pixels) {
    return std::to_string(pixels).append("px");
}

// An arrow of the classic size (seven pixels across, four deep) as an inline SVG picture.
// The path is drawn in a 7 x 4 (or 4 x 7) box pointing the given way.
std::string ArrowPicture(std::string_view path, bool across, const HtmlColor& color) {
    std::string svg = "url(\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg'";
    svg += across ? " width='7' height='4'" : " width='4' height='7'";
    svg += "%3E%3Cpath fill='%23" + color + "' d='";
    svg.append(path);
    svg += "'/%3E%3C/svg%3E\")";
    return svg;
}

// The colours and measures one set of rules is written with.
struct Sheet {
    const std::vector<std::string>& selectors;
    ModernStyle style;
    std::array<ColorValue, kPartCount> parts;
    ThumbStates states;
    int width;

    std::string Color(ScrollbarPart part) const { return Hash(parts[PartIndex(part)]); }
};

// Opens a rule for the pseudo-elements under each selector; no selector means the whole page.
void Open(LineWriter& out, const Sheet& sheet, std::initializer_list<std::string_view> pseudos) {
    const std::vector<std::string> page{""};
    const auto& scopes = sheet.selectors.empty() ? page : sheet.selectors;
    std::size_t left = pseudos.size() * scopes.size();
    for (std::string_view pseudo : pseudos)
        for (const std::string& scope : scopes)
            out.Line(scope + std::string(pseudo) + (--left ? "," : " {"));
}

void Rule(LineWriter& out, const Sheet& sheet, std::initializer_list<std::string_view> pseudos,
          std::initializer_list<std::string> declarations) {
    Open(out, sheet, pseudos);
    for (const std::string& declaration : declarations)
        out.Line("  " + declaration);
    out.Line("}");
}

void Size(LineWriter& out, const Sheet& sheet) {
    Rule(out, sheet, {"::-webkit-scrollbar"},
         {"width: " + Px(sheet.width) + ";", "height: " + Px(sheet.width) + ";"});
}

// One button at each end of the bar, each with its arrow in the arrow colour.
void Buttons(LineWriter& out, const Sheet& sheet, std::initializer_list<std::string> look) {
    Open(out, sheet, {"::-webkit-scrollbar-button"});
    for (const std::string& declaration : look)
        out.Line("  " + declaration);
    out.Lines({"  width: " + Px(sheet.width) + ";", "  height: " + Px(sheet.width) + ";",
               "  background-position: center;", "  background-repeat: no-repeat;", "}",
               "/* one button at each end */"});
    Rule(out, sheet,
         {"::-webkit-scrollbar-button:start:increment", "::-webkit-scrollbar-button:end:decrement"},
         {"display: none;"});
    const HtmlColor arrow = ColorToHtml(sheet.parts[PartIndex(ScrollbarPart::Arrow)]);
    auto arrowRule = [&](std::string_view pseudo, std::string_view path, bool across) {
        Rule(out, sheet, {std::string("::-webkit-scrollbar-button:").append(pseudo)},
             {"background-image: " + ArrowPicture(path, across, arrow) + ";"});
    };
    arrowRule("vertical:decrement", "M0 4h7L3.5 0z", true);
    arrowRule("vertical:increment", "M0 0h7L3.5 4z", true);
    arrowRule("horizontal:decrement", "M4 0v7L0 3.5z", false);
    arrowRule("horizontal:increment", "M0 0v7L4 3.5z", false);
}

void ClassicRules(LineWriter& out, const Sheet& sheet) {
    const std::string track = sheet.Color(ScrollbarPart::Track);
    const std::string light = sheet.Color(ScrollbarPart::ThreeDLight);
    const std::string dark = sheet.Color(ScrollbarPart::DarkShadow);
    out.Line("/* Chrome, Edge and Safari: the full 3D look */");
    Size(out, sheet);
    Rule(out, sheet, {"::-webkit-scrollbar-track"}, {"background-color: " + track + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-corner"}, {"background-color: " + track + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb", "::-webkit-scrollbar-button"},
         {"background-color: " + sheet.Color(ScrollbarPart::Face) + ";", "border: 1px solid;",
          "border-color: " + light + " " + dark + " " + dark + " " + light + ";",
          "box-shadow: inset 1px 1px " + sheet.Color(ScrollbarPart::Highlight) +
              ", inset -1px -1px " + sheet.Color(ScrollbarPart::Shadow) + ";"});
    Buttons(out, sheet, {});
    if (!sheet.style.states)
        return;
    // Under the pointer a part keeps its raised edges and takes a lighter or deeper face, as
    // classic buttons that track the pointer do: the bar stays 3D and nothing moves until a
    // press. A press draws what the classic bar drew: the button flat in the shadow colour with
    // its arrow one pixel down and right, the pressed stretch of track in the dark shadow.
    out.Line("/* hover and press, as the classic bar answers them */");
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:hover", "::-webkit-scrollbar-button:hover"},
         {"background-color: " + Hash(sheet.states.hover) + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:active"},
         {"background-color: " + Hash(sheet.states.pressed) + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-button:active"},
         {"background-color: " + sheet.Color(ScrollbarPart::Face) + ";",
          "border-color: " + sheet.Color(ScrollbarPart::Shadow) + ";", "box-shadow: none;",
          "background-position: calc(50% + 1px) calc(50% + 1px);"});
    Rule(out, sheet, {"::-webkit-scrollbar-track-piece:active"},
         {"background-color: " + dark + ";"});
}

void FlatRules(LineWriter& out, const Sheet& sheet) {
    const std::string face = sheet.Color(ScrollbarPart::Face);
    // The thumb stands inside the track with a margin on each side: a transparent border that
    // the background is clipped inside, so the radius is that of the thumb as it is seen.
    const int inset = std::max(1, sheet.width / 5);
    out.Line("/* Chrome, Edge and Safari: the flat look */");
    Size(out, sheet);
    Rule(out, sheet, {"::-webkit-scrollbar-track", "::-webkit-scrollbar-corner"},
         {"background-color: " + sheet.Color(ScrollbarPart::Track) + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb"},
         {"background-color: " + face + ";", "background-clip: padding-box;",
          "border: " + Px(inset) + " solid transparent;",
          "border-radius: " + Px(std::clamp(sheet.style.radius, 0, kMaxRadius) + inset) + ";"});
    if (sheet.style.arrows)
        Buttons(out, sheet, {"background-color: " + face + ";"});
    else
        Rule(out, sheet, {"::-webkit-scrollbar-button"}, {"display: none;"});
    if (!sheet.style.states)
        return;
    out.Line("/* the thumb under the pointer and while it is dragged */");
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:hover"},
         {"background-color: " + Hash(sheet.states.hover) + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:active"},
         {"background-color: " + Hash(sheet.states.pressed) + ";"});
}

// Firefox knows only the thumb and track colours and two widths. The guard names a selector
// Firefox does not know: outside it, scrollbar-color and scrollbar-width would switch Chrome's
// rules above off.
void FirefoxRules(LineWriter& out, const Sheet& sheet) {
    std::string scope = sheet.selectors.empty() ? ":root" : "";
    for (const std::string& s : sheet.selectors)
        scope += (scope.empty() ? "" : ", ") + s;
    out.Lines(
        {"/* Firefox: thumb and track */", "@supports not selector(::-webkit-scrollbar-thumb) {"});
    out.Line("  " + scope + " {");
    out.Line("    scrollbar-color: " + sheet.Color(ScrollbarPart::Face) + " " +
             sheet.Color(ScrollbarPart::Track) + ";");
    // Firefox's thin bar is about eight pixels wide: the nearer of its two widths. The colours
    // are inherited, the width is not: page-wide, every element takes it, as every element takes
    // the rules above.
    const bool thin = sheet.width < 12;
    if (thin && !sheet.selectors.empty())
        out.Line("    scrollbar-width: thin;");
    out.Line("  }");
    if (thin && sheet.selectors.empty())
        out.Lines({"  * {", "    scrollbar-width: thin;", "  }"});
    out.Line("}");
}

std::string Rules(const ScrollbarDesign& design, const std::vector<std::string>& selectors) {
    const Sheet sheet{selectors, design.Style(), ModernPartValues(design), ThumbStateColors(design),
                      WidthInPixels(design.Style())};
    LineWriter out;
    if (sheet.style.look == ScrollbarLook::Flat)
        FlatRules(out, sheet);
    else
        ClassicRules(out, sheet);
    FirefoxRules(out, sheet);
    return out.Take();
}

// Each line of a CR LF text two spaces further in.
std::string Indented(const std::string& text) {
    std::string out = "  ";
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "  ";
    }
    return out;
}
} // namespace

std::string GenerateModernCSSCode(const ScrollbarDesign& design) {
    LineWriter out;
    out.Line("/* Scrollbar colours generated by Quillmere */");
    out.Block(ModernScrollbarRules(design, {}));
    return out.Take();
}

std::string ModernScrollbarRules(const ScrollbarDesign& design,
                                 const std::vector<std::string>& selectors) {
    LineWriter out;
    out.Block(Rules(design, selectors));
    if (const auto dark = DarkVariant(design)) {
        out.Lines({"/* the dark colour scheme */", "@media (prefers-color-scheme: dark) {"});
        out.Block(Indented(Rules(*dark, selectors)));
        out.Line("}");
    }
    return out.Take();
}

} // namespace quillmere
