// Writes the modern style sheet of a design in its style.
#include "lines.h"
#include "quillmere/modern.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>
#include <string_view>
#include <utility>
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

// What the rules write as a value, named as the variables form names its custom properties.
// Those from kTrack on are colours (the arrows are pictures in the arrow colour), which the
// dark colour scheme has its own of.
enum Value : std::size_t {
    kWidth,
    kInset,
    kRadius,
    kTrack,
    kThumb,
    kHighlight,
    kLight,
    kShadow,
    kDarkShadow,
    kArrowUp,
    kArrowDown,
    kArrowLeft,
    kArrowRight,
    kThumbHover,
    kThumbActive,
    kValueCount
};
constexpr std::array<std::string_view, kValueCount> kValueNames = {
    "width",      "inset",      "radius",      "track",       "thumb",
    "highlight",  "3dlight",    "shadow",      "darkshadow",  "arrow-up",
    "arrow-down", "arrow-left", "arrow-right", "thumb-hover", "thumb-active"};
constexpr std::string_view kVariablePrefix = "--qm-scrollbar-";

// The colours and measures one set of rules is written with: the values themselves, or in the
// variables form var() of each, noting which ones the rules read.
struct Sheet {
    const std::vector<std::string>& selectors;
    ModernStyle style;
    std::array<ColorValue, kPartCount> parts;
    ThumbStates states;
    int width;
    bool variables = false;
    mutable std::bitset<kValueCount> read;

    // The thumb stands inside the flat track with a margin on each side: a transparent border
    // that the background is clipped inside, so the radius is that of the thumb as it is seen.
    int Inset() const { return std::max(1, width / 5); }
    int Radius() const { return std::clamp(style.radius, 0, kMaxRadius); }

    std::string Literal(Value value) const {
        auto part = [&](ScrollbarPart p) { return Hash(parts[PartIndex(p)]); };
        const HtmlColor arrow = ColorToHtml(parts[PartIndex(ScrollbarPart::Arrow)]);
        switch (value) {
        case kWidth:
            return Px(width);
        case kInset:
            return Px(Inset());
        case kRadius:
            return Px(Radius());
        case kTrack:
            return part(ScrollbarPart::Track);
        case kThumb:
            return part(ScrollbarPart::Face);
        case kHighlight:
            return part(ScrollbarPart::Highlight);
        case kLight:
            return part(ScrollbarPart::ThreeDLight);
        case kShadow:
            return part(ScrollbarPart::Shadow);
        case kDarkShadow:
            return part(ScrollbarPart::DarkShadow);
        case kArrowUp:
            return ArrowPicture("M0 4h7L3.5 0z", true, arrow);
        case kArrowDown:
            return ArrowPicture("M0 0h7L3.5 4z", true, arrow);
        case kArrowLeft:
            return ArrowPicture("M4 0v7L0 3.5z", false, arrow);
        case kArrowRight:
            return ArrowPicture("M0 0v7L4 3.5z", false, arrow);
        case kThumbHover:
            return Hash(states.hover);
        case kThumbActive:
            return Hash(states.pressed);
        case kValueCount:
            break;
        }
        return {};
    }

    std::string operator[](Value value) const {
        if (!variables)
            return Literal(value);
        read.set(value);
        return "var(" + std::string(kVariablePrefix).append(kValueNames[value]) + ")";
    }

    // Written as one length in the plain sheet; a sum the browser works out in the variables
    // form, so that a theme changing the radius keeps the thumb's inset.
    std::string ThumbRadius() const {
        if (!variables)
            return Px(Radius() + Inset());
        return "calc(" + (*this)[kRadius] + " + " + (*this)[kInset] + ")";
    }

    // The selectors on one line, or the page's root.
    std::string Scope() const {
        std::string scope = selectors.empty() ? ":root" : "";
        for (const std::string& s : selectors)
            scope += (scope.empty() ? "" : ", ") + s;
        return scope;
    }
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
         {"width: " + sheet[kWidth] + ";", "height: " + sheet[kWidth] + ";"});
}

// One button at each end of the bar, each with its arrow in the arrow colour.
void Buttons(LineWriter& out, const Sheet& sheet, std::initializer_list<std::string> look) {
    Open(out, sheet, {"::-webkit-scrollbar-button"});
    for (const std::string& declaration : look)
        out.Line("  " + declaration);
    out.Lines({"  width: " + sheet[kWidth] + ";", "  height: " + sheet[kWidth] + ";",
               "  background-position: center;", "  background-repeat: no-repeat;", "}",
               "/* one button at each end */"});
    Rule(out, sheet,
         {"::-webkit-scrollbar-button:start:increment", "::-webkit-scrollbar-button:end:decrement"},
         {"display: none;"});
    const std::pair<std::string_view, Value> arrows[] = {{"vertical:decrement", kArrowUp},
                                                         {"vertical:increment", kArrowDown},
                                                         {"horizontal:decrement", kArrowLeft},
                                                         {"horizontal:increment", kArrowRight}};
    for (const auto& [pseudo, picture] : arrows)
        Rule(out, sheet, {std::string("::-webkit-scrollbar-button:").append(pseudo)},
             {"background-image: " + sheet[picture] + ";"});
}

void ClassicRules(LineWriter& out, const Sheet& sheet) {
    out.Line("/* Chrome, Edge and Safari: the full 3D look */");
    Size(out, sheet);
    Rule(out, sheet, {"::-webkit-scrollbar-track"}, {"background-color: " + sheet[kTrack] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-corner"}, {"background-color: " + sheet[kTrack] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb", "::-webkit-scrollbar-button"},
         {"background-color: " + sheet[kThumb] + ";", "border: 1px solid;",
          "border-color: " + sheet[kLight] + " " + sheet[kDarkShadow] + " " + sheet[kDarkShadow] +
              " " + sheet[kLight] + ";",
          "box-shadow: inset 1px 1px " + sheet[kHighlight] + ", inset -1px -1px " + sheet[kShadow] +
              ";"});
    Buttons(out, sheet, {});
    if (!EffectiveStates(sheet.style))
        return;
    // Under the pointer a part keeps its raised edges and takes a lighter or deeper face, as
    // classic buttons that track the pointer do: the bar stays 3D and nothing moves until a
    // press. A press draws what the classic bar drew: the button flat in the shadow colour with
    // its arrow one pixel down and right, the pressed stretch of track in the dark shadow.
    out.Line("/* hover and press, as the classic bar answers them */");
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:hover", "::-webkit-scrollbar-button:hover"},
         {"background-color: " + sheet[kThumbHover] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:active"},
         {"background-color: " + sheet[kThumbActive] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-button:active"},
         {"background-color: " + sheet[kThumb] + ";", "border-color: " + sheet[kShadow] + ";",
          "box-shadow: none;", "background-position: calc(50% + 1px) calc(50% + 1px);"});
    Rule(out, sheet, {"::-webkit-scrollbar-track-piece:active"},
         {"background-color: " + sheet[kDarkShadow] + ";"});
}

void FlatRules(LineWriter& out, const Sheet& sheet) {
    out.Line("/* Chrome, Edge and Safari: the flat look */");
    Size(out, sheet);
    Rule(out, sheet, {"::-webkit-scrollbar-track", "::-webkit-scrollbar-corner"},
         {"background-color: " + sheet[kTrack] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb"},
         {"background-color: " + sheet[kThumb] + ";", "background-clip: padding-box;",
          "border: " + sheet[kInset] + " solid transparent;",
          "border-radius: " + sheet.ThumbRadius() + ";"});
    if (sheet.style.arrows)
        Buttons(out, sheet, {"background-color: " + sheet[kThumb] + ";"});
    else
        Rule(out, sheet, {"::-webkit-scrollbar-button"}, {"display: none;"});
    if (!EffectiveStates(sheet.style))
        return;
    out.Line("/* the thumb under the pointer and while it is dragged */");
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:hover"},
         {"background-color: " + sheet[kThumbHover] + ";"});
    Rule(out, sheet, {"::-webkit-scrollbar-thumb:active"},
         {"background-color: " + sheet[kThumbActive] + ";"});
}

// Firefox knows only the thumb and track colours and two widths. The guard names a selector
// Firefox does not know: outside it, scrollbar-color and scrollbar-width would switch Chrome's
// rules above off.
void FirefoxRules(LineWriter& out, const Sheet& sheet) {
    out.Lines(
        {"/* Firefox: thumb and track */", "@supports not selector(::-webkit-scrollbar-thumb) {"});
    out.Line("  " + sheet.Scope() + " {");
    out.Line("    scrollbar-color: " + sheet[kThumb] + " " + sheet[kTrack] + ";");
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

Sheet SheetOf(const ScrollbarDesign& design, const std::vector<std::string>& selectors,
              bool variables) {
    return {selectors,
            design.Style(),
            ModernPartValues(design),
            ThumbStateColors(design),
            WidthInPixels(design.Style()),
            variables,
            {}};
}

std::string Rules(const Sheet& sheet) {
    LineWriter out;
    if (sheet.style.look == ScrollbarLook::Flat)
        FlatRules(out, sheet);
    else
        ClassicRules(out, sheet);
    FirefoxRules(out, sheet);
    return out.Take();
}

// The room kept for the bar is the same in both colour schemes: written once, outside Firefox's
// guard, since it switches none of Chrome's rules off.
void Gutter(LineWriter& out, const Sheet& sheet) {
    if (sheet.style.gutter == ScrollbarGutter::Auto)
        return;
    const bool both = sheet.style.gutter == ScrollbarGutter::BothEdges;
    out.Lines({"/* room for the bar, kept while nothing scrolls */", sheet.Scope() + " {",
               both ? "  scrollbar-gutter: stable both-edges;" : "  scrollbar-gutter: stable;",
               "}"});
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

// Under forced colours (a high-contrast desktop theme) Chromium keeps drawing the bar in the
// ::-webkit-scrollbar shapes and repaints their backgrounds in the page's Canvas: the thumb goes
// white on a white track, seen only by its outline, and the arrow pictures keep the design's
// colour. No rule can hand such a bar back to the browser (scrollbar-color, which would, is
// forced back to auto there), so the bar takes the system's colours: a thumb in CanvasText on a
// track of Canvas, and no buttons, whose arrows cannot be drawn in a system colour. Important,
// so that no rule of the sheet, under the pointer or scoped to an element, paints over it.
std::string ModernForcedColoursRules() {
    LineWriter out;
    out.Lines({"/* forced colours: the bar in the system's colours */",
               "@media (forced-colors: active) {", "  ::-webkit-scrollbar-track,",
               "  ::-webkit-scrollbar-corner {", "    background-color: Canvas !important;", "  }",
               "  ::-webkit-scrollbar-thumb {", "    background-color: CanvasText !important;",
               "  }", "  ::-webkit-scrollbar-button {", "    display: none !important;", "  }",
               "}"});
    return out.Take();
}

std::string GenerateModernCSSCode(const ScrollbarDesign& design) {
    LineWriter out;
    out.Line("/* Scrollbar colours generated by Quillmere */");
    out.Block(ModernScrollbarRules(design, {}));
    out.Block(ModernForcedColoursRules());
    return out.Take();
}

std::string GenerateModernCSSWithVariables(const ScrollbarDesign& design) {
    const std::vector<std::string> page; // the sheet keeps a reference to its selectors
    const Sheet sheet = SheetOf(design, page, true);
    const std::string rules = Rules(sheet);
    LineWriter out;
    out.Lines({"/* Scrollbar colours generated by Quillmere */",
               "/* the colours and measures, for a site's theme to change */", ":root {"});
    auto declare = [&](const Sheet& from, Value value, std::string_view indent) {
        out.Line(std::string(indent)
                     .append(kVariablePrefix)
                     .append(kValueNames[value])
                     .append(": ")
                     .append(from.Literal(value))
                     .append(";"));
    };
    for (std::size_t v = 0; v < kValueCount; ++v)
        if (sheet.read[v])
            declare(sheet, static_cast<Value>(v), "  ");
    out.Line("}");
    if (const auto dark = DarkVariant(design)) {
        // The dark variant has the same style, so its rules read the same values.
        const Sheet darkSheet = SheetOf(*dark, page, false);
        out.Lines(
            {"/* the dark colour scheme */", "@media (prefers-color-scheme: dark) {", "  :root {"});
        for (std::size_t v = kTrack; v < kValueCount; ++v)
            if (sheet.read[v])
                declare(darkSheet, static_cast<Value>(v), "    ");
        out.Lines({"  }", "}"});
    }
    out.Block(rules);
    Gutter(out, sheet);
    out.Block(ModernForcedColoursRules());
    return out.Take();
}

std::string ModernScrollbarRules(const ScrollbarDesign& design,
                                 const std::vector<std::string>& selectors) {
    const Sheet sheet = SheetOf(design, selectors, false);
    LineWriter out;
    out.Block(Rules(sheet));
    Gutter(out, sheet);
    if (const auto dark = DarkVariant(design)) {
        out.Lines({"/* the dark colour scheme */", "@media (prefers-color-scheme: dark) {"});
        out.Block(Indented(Rules(SheetOf(*dark, selectors, false))));
        out.Line("}");
    }
    return out.Take();
}

} // namespace quillmere
