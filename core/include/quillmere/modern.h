// The modern style sheet: the design written with the scrollbar rules that today's browsers
// read, drawn as the design's style says (classic 3D or flat, its width, hover and press, a dark
// variant). Chrome, Edge and Safari get ::-webkit-scrollbar rules; Firefox, which knows none of
// those, gets the standard scrollbar-color for thumb and track and scrollbar-width.
// Standard library only, like the rest of the core.
#pragma once

#include "quillmere/core.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

// The seven part colours of a classic 3D scrollbar derived from one base colour, indexed by
// ScrollbarPart: the face is the base itself, the highlight, the 3D light and the track are
// lighter shades of it, the shadow and the dark shadow darker ones, and the arrow a shade that
// stands out from the face (darker on a light face, lighter on a dark one).
std::array<ColorValue, kPartCount> DeriveFromBaseColor(ColorValue base);

// The colour of each part as the modern sheet writes it, as six upper-case digits without "#".
// A part whose text is six hexadecimal digits (either case) is written as the text says;
// any other text falls back to the part's colour value, so the sheet is always valid CSS. In
// base mode the seven colours are derived from the base colour, chosen the same way from
// BaseText and BaseColor.
std::array<HtmlColor, kPartCount> ModernPartColors(const ScrollbarDesign& design);
// The same colours as values.
std::array<ColorValue, kPartCount> ModernPartValues(const ScrollbarDesign& design);

// The thumb under the pointer and while it is dragged: the style's own colours, or a visible
// step (and two) away from the face, towards more contrast with the track.
struct ThumbStates {
    ColorValue hover = 0;
    ColorValue pressed = 0;
};
ThumbStates ThumbStateColors(const ScrollbarDesign& design);

// The design of the dark colour scheme, in the same style without a dark variant of its own and
// with hover and press derived from its own thumb; empty when the style has none. The dark
// track and thumb give the track and the face, the thumb's edges and arrow derived from it as
// DeriveFromBaseColor derives them. The old form is base mode on the style's dark colour.
std::optional<ScrollbarDesign> DarkVariant(const ScrollbarDesign& design);

// WCAG 2 relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
double RelativeLuminance(ColorValue value);
double ContrastRatio(ColorValue a, ColorValue b);
// The least contrast of a part of a control against what is beside it (WCAG 1.4.11).
inline constexpr double kNonTextContrast = 3.0;

// A colour that stands out from the given one by kNonTextContrast: the nearest of the steps a
// quarter, five sixteenths... of the way towards white (lighter) or black, or towards the other
// end where that way cannot get far enough. How a dark thumb follows its track and back.
ColorValue ContrastStep(ColorValue from, bool lighter);

struct ContrastFigures {
    double thumbOnTrack = 1;
    std::optional<double> arrowOnFace; // empty when the look shows no arrows
};
ContrastFigures ModernContrast(const ScrollbarDesign& design);

// The modern style sheet. Lines are joined with CR LF; the last line has no line end. It ends on
// ModernForcedColoursRules.
std::string GenerateModernCSSCode(const ScrollbarDesign& design);

// The section that page-wide sheets end on: under forced colours (a high-contrast theme) the bar
// in the system's colours, whatever the rules before it say.
std::string ModernForcedColoursRules();

// The same sheet with its colours, width and radius as custom properties (--qm-scrollbar-...)
// on :root, the dark colour scheme as overrides of them, and the rules reading them with var(),
// so a site's theme can change them without touching the rules. It draws what
// GenerateModernCSSCode draws. Firefox's scrollbar-width takes only its own keywords: it stays
// as the plain sheet writes it.
std::string GenerateModernCSSWithVariables(const ScrollbarDesign& design);

// The rules of that sheet after its first comment line, for the scrollbars of the elements the
// selectors match; no selector gives the page-wide rules of GenerateModernCSSCode.
std::string ModernScrollbarRules(const ScrollbarDesign& design,
                                 const std::vector<std::string>& selectors);

} // namespace quillmere
