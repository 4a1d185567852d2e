// The modern style: how the modern style sheet draws the design's colours in today's browsers.
// It travels with the design (and in its file) but changes nothing of the classic rules, which
// only Internet Explorer ever read. Standard library only, like the rest of the core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

using ColorValue = std::uint32_t;

enum class ScrollbarLook {
    Classic, // the raised 3D bar with its edges and arrow buttons
    Flat,    // a rounded thumb on the track, arrow buttons only when asked for
};

enum class ScrollbarWidth {
    Auto,   // the classic 17 pixels
    Thin,   // 8 pixels; Firefox's "thin"
    Pixels, // the number in ModernStyle::pixels
};

// Room the page keeps for the bar, as scrollbar-gutter gives it.
enum class ScrollbarGutter {
    Auto,      // the browser's own: room only while the bar is there, so content moves with it
    Stable,    // room on the bar's side kept while nothing scrolls
    BothEdges, // the same room kept on the other side too, so the content stays centred
};

inline constexpr int kAutoWidthPixels = 17;
inline constexpr int kThinWidthPixels = 8;
inline constexpr int kMinWidthPixels = 4;
inline constexpr int kMaxWidthPixels = 40;
inline constexpr int kMaxRadius = 20;

struct ModernStyle {
    ScrollbarLook look = ScrollbarLook::Classic;
    ScrollbarWidth width = ScrollbarWidth::Auto;
    int pixels = kAutoWidthPixels; // kMinWidthPixels .. kMaxWidthPixels, for ScrollbarWidth::Pixels
    int radius = 4;                // the flat thumb's corner radius, 0 .. kMaxRadius
    bool arrows = false; // the flat look's arrow buttons; the classic look always has them
    // The thumb (and the classic buttons) answer hover and press. Empty until someone says,
    // and then the look decides: see EffectiveStates.
    std::optional<bool> states;
    std::optional<ColorValue> hover; // the thumb under the pointer; derived from the face if unset
    std::optional<ColorValue> pressed; // the thumb while dragged; derived from the face if unset
    // The dark colour scheme's track and thumb. The track is the dark colour chosen; a thumb left
    // unset is a step lighter than the track, a track left unset a step darker than the thumb.
    std::optional<ColorValue> darkTrack;
    std::optional<ColorValue> darkThumb;
    // The dark variant as files knew it before darkTrack: the base colour of seven derived
    // classic colours, so the thumb is this colour on a lighter track. Files saved with it keep
    // drawing as they did; darkTrack and darkThumb, when either is set, win over it.
    std::optional<ColorValue> dark;
    ScrollbarGutter gutter = ScrollbarGutter::Auto;

    bool operator==(const ModernStyle&) const = default;
};

// The bar's width in pixels as the sheet writes it.
int WidthInPixels(const ModernStyle& style);

// Whether the thumb answers hover and press: as the style says, or else as its look suggests.
// A flat thumb without them gives no sign that it can be taken; the classic bar never had them.
bool EffectiveStates(const ModernStyle& style);

// Whether the style has a dark variant, in either form.
bool HasDarkVariant(const ModernStyle& style);
// The style with a dark variant of the old form taken over into the new one, its colour read as
// the dark track chosen: for changing a dark colour of a style loaded from an older file.
ModernStyle WithNewDarkForm(ModernStyle style);

// A whole decimal number from lowest to highest, as widths and radii are written; empty for any
// other text.
std::optional<int> StyleNumber(std::string_view text, int lowest, int highest);

// The style written after a design file's fields: empty for the default style, so a design
// with the default style keeps the file the classic format describes, byte for byte.
std::string StyleTrailer(const ModernStyle& style);
// The style of a trailer; the default style when there is none or it is not one. Keys it does
// not know and values it cannot read are skipped, each leaving its field at the default.
ModernStyle ReadStyleTrailer(std::string_view trailer);

} // namespace quillmere
