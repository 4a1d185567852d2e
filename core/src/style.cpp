/*
 * Writes a modern scrollbar style as key=value lines under a "[modern style]" header, and reads
 * such lines back. StyleTrailer writes nothing for a default style; otherwise it writes every
 * plain setting and only those optional ones that are set. ReadStyleTrailer starts from a default
 * style and lets Apply change one field per line, so an unknown key leaves the style as it was.
 * Colours are written as "#" followed by ColorToHtml's text.
 */
#include "quillmere/style.h"
#include "quillmere/core.h"

#include <algorithm>
#include <charconv>

namespace quillmere {

namespace {
constexpr std::string_view kHeader = "[modern style]";
constexpr std::string_view kEnd = "\r\n";

// Strips spaces and tabs from both ends but a carriage return from the end only, so a line cut at
// "\n" from "\r\n" text loses its "\r".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<bool> YesNo(std::string_view text) {
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

// "#RRGGBB", as style sheets write a colour.
std::string Hash(ColorValue value) {
    return std::string("#").append(ColorToHtml(value & 0xFFFFFF));
}

std::optional<ColorValue> FromHash(std::string_view text) {
    // Needs exactly seven characters with a leading '#'; anything else reads as no colour, so in
    // Apply a bad value clears that colour field.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    return HtmlToColor(text.substr(1));
}

std::optional<ScrollbarGutter> GutterOf(std::string_view text) {
    if (text == "auto")
        return ScrollbarGutter::Auto;
    if (text == "stable")
        return ScrollbarGutter::Stable;
    if (text == "both")
        return ScrollbarGutter::BothEdges;
    return std::nullopt;
}

void Apply(ModernStyle& style, std::string_view key, std::string_view value) {
    if (key == "look") {
        if (value == "classic")
            style.look = ScrollbarLook::Classic;
        else if (value == "flat")
            style.look = ScrollbarLook::Flat;
    } else if (key == "width") {
        if (value == "auto") {
            style.width = ScrollbarWidth::Auto;
        } else if (value == "thin") {
            style.width = ScrollbarWidth::Thin;
        } else if (const auto px = StyleNumber(value, kMinWidthPixels, kMaxWidthPixels)) {
            style.width = ScrollbarWidth::Pixels;
            style.pixels = *px;
        }
    } else if (key == "radius") {
        // An unreadable or out-of-range number keeps the current radius rather than clearing it,
        // unlike the colour keys below.
        style.radius = StyleNumber(value, 0, kMaxRadius).value_or(style.radius);
    } else if (key == "arrows") {
        style.arrows = YesNo(value).value_or(style.arrows);
    } else if (key == "states") {
        // states stays unset unless "yes" or "no" is read, so EffectiveStates can still fall back
        // on the look.
        if (const auto said = YesNo(value))
            style.states = said;
    } else if (key == "hover") {
        style.hover = FromHash(value);
    } else if (key == "pressed") {
        style.pressed = FromHash(value);
    } else if (key == "dark") {
        style.dark = FromHash(value);
    } else if (key == "darktrack") {
        style.darkTrack = FromHash(value);
    } else if (key == "darkthumb") {
        style.darkThumb = FromHash(value);
    } else if (key == "gutter") {
        if (const auto gutter = GutterOf(value))
            style.gutter = *gutter;
    }
}
} // namespace

std::optional<int> StyleNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    // from_chars must take every character: "12px" stops at 'p' and is refused, and so is "+12",
    // since no plus sign is read; empty text and overflow give an error too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

int WidthInPixels(const ModernStyle& style) {
    switch (style.width) {
    case ScrollbarWidth::Auto:
        return kAutoWidthPixels;
    case ScrollbarWidth::Thin:
        return kThinWidthPixels;
    case ScrollbarWidth::Pixels:
        break;
    }
    return std::clamp(style.pixels, kMinWidthPixels, kMaxWidthPixels);
}

bool EffectiveStates(const ModernStyle& style) {
    // An unset choice follows the look: on for Flat, off for Classic.
    return style.states.value_or(style.look == ScrollbarLook::Flat);
}

bool HasDarkVariant(const ModernStyle& style) {
    return style.darkTrack || style.darkThumb || style.dark;
}

ModernStyle WithNewDarkForm(ModernStyle style) {
    // When dark is the only dark colour set, it moves to darkTrack; dark is then cleared in every
    // case, so a set darkTrack or darkThumb wins and dark is dropped.
    if (style.dark && !style.darkTrack && !style.darkThumb)
        style.darkTrack = style.dark;
    style.dark.reset();
    return style;
}

std::string StyleTrailer(const ModernStyle& style) {
    // A style equal to the default writes no trailer at all, and ReadStyleTrailer on empty text
    // gives back that same default.
    if (style == ModernStyle{})
        return {};
    std::string out;
    auto line = [&](std::string_view key, const std::string& value) {
        out.append(key).append("=").append(value).append(kEnd);
    };
    out.append(kEnd).append(kHeader).append(kEnd);
    line("look", style.look == ScrollbarLook::Flat ? "flat" : "classic");
    line("width", style.width == ScrollbarWidth::Auto   ? "auto"
                  : style.width == ScrollbarWidth::Thin ? "thin"
                                                        : std::to_string(WidthInPixels(style)));
    line("radius", std::to_string(std::clamp(style.radius, 0, kMaxRadius)));
    line("arrows", style.arrows ? "yes" : "no");
    // Only a choice that was said: the look's own default, written, would outlive a change of look.
    if (style.states)
        line("states", *style.states ? "yes" : "no");
    if (style.hover)
        line("hover", Hash(*style.hover));
    if (style.pressed)
        line("pressed", Hash(*style.pressed));
    if (style.dark)
        line("dark", Hash(*style.dark));
    if (style.darkTrack)
        line("darktrack", Hash(*style.darkTrack));
    if (style.darkThumb)
        line("darkthumb", Hash(*style.darkThumb));
    if (style.gutter != ScrollbarGutter::Auto)
        line("gutter", style.gutter == ScrollbarGutter::Stable ? "stable" : "both");
    return out;
}

ModernStyle ReadStyleTrailer(std::string_view trailer) {
    ModernStyle style;
    bool headed = false;
    while (!trailer.empty()) {
        const std::size_t end = trailer.find('\n');
        const std::string_view line = Trim(trailer.substr(0, end));
        // Drops the line and its "\n"; with no "\n" left, the rest is taken as the last line,
        // which ends the loop.
        trailer.remove_prefix(end == std::string_view::npos ? trailer.size() : end + 1);
        if (!headed) {
            // Only blank lines may stand before the header; anything else is not a style.
            if (line == kHeader)
                headed = true;
            else if (!line.empty())
                return {};
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines with no '=' after the header are skipped; key and value are trimmed, so "width =
        // thin" sets a thin width.
        if (equals != std::string_view::npos)
            Apply(style, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return style;
}

} // namespace quillmere
