/*
 * Turns qmxc's style options into a StyleOptions value and lays that over a ModernStyle.
 * ParseStyleOption reads one option at a time into the struct, a later option overwriting an
 * earlier one of the same field, and reports a bad value as a one-line message. Apply then
 * replaces only the fields of the style that an option set, so the design file's or default style
 * shows through everywhere else.
 */
#include "styleoptions.h"

#include "quillmere/core.h"

#include <array>

namespace qmxc {

using namespace quillmere;

namespace {
// The options that need a value; every other style option is a switch, and ParseStyleOption
// ignores the value it is given.
constexpr std::array<const char*, 8> kValued = {"--look",    "--width", "--radius",     "--hover",
                                                "--pressed", "--dark",  "--dark-thumb", "--gutter"};
constexpr std::array<const char*, 4> kSwitches = {"--arrows", "--no-arrows", "--states",
                                                  "--no-states"};

// Six hexadecimal digits, red first as in a style sheet, with or without "#".
std::optional<ColorValue> HtmlColorValue(std::string text) {
    // Both "#1a2b3c" and "1a2b3c" reach HtmlToColor as "1a2b3c".
    if (!text.empty() && text[0] == '#')
        text.erase(0, 1);
    return HtmlToColor(text);
}

std::string Pixels(int lowest, int highest) {
    return "a number of pixels from " + std::to_string(lowest) + " to " + std::to_string(highest);
}
} // namespace

// pixels is left out: it is only ever set together with width.
bool StyleOptions::Any() const {
    return look || width || radius || arrows || states || gutter || hover || pressed || darkTrack ||
           darkThumb;
}

ModernStyle StyleOptions::Apply(ModernStyle style) const {
    style.look = look.value_or(style.look);
    style.width = width.value_or(style.width);
    style.pixels = pixels.value_or(style.pixels);
    style.radius = radius.value_or(style.radius);
    style.arrows = arrows.value_or(style.arrows);
    if (states)
        style.states = states;
    style.gutter = gutter.value_or(style.gutter);
    style.hover = hover.value_or(style.hover);
    style.pressed = pressed.value_or(style.pressed);
    // WithNewDarkForm runs only when a dark option was given, before either dark field is written,
    // so its result is what the steps below overwrite.
    if (darkTrack || darkThumb)
        style = WithNewDarkForm(style);
    if (darkTrack) {
        style.darkTrack = *darkTrack;
        // "--dark none" is no dark variant at all, not a track derived from a thumb.
        if (!*darkTrack)
            style.darkThumb.reset();
    }
    // --dark-thumb is applied after that clearing, so a thumb given together with "--dark none" is
    // still set.
    style.darkThumb = darkThumb.value_or(style.darkThumb);
    return style;
}

bool StyleOptionTakesValue(const std::string& name) {
    for (const char* option : kValued)
        if (name == option)
            return true;
    return false;
}

bool IsStyleOption(const std::string& name) {
    if (StyleOptionTakesValue(name))
        return true;
    for (const char* option : kSwitches)
        if (name == option)
            return true;
    return false;
}

std::string ParseStyleOption(const std::string& name, const std::string& value,
                             StyleOptions& options) {
    if (name == "--arrows" || name == "--no-arrows") {
        options.arrows = name == "--arrows";
    } else if (name == "--states" || name == "--no-states") {
        options.states = name == "--states";
    } else if (name == "--look") {
        if (value != "classic" && value != "flat")
            return "--look takes classic or flat";
        options.look = value == "flat" ? ScrollbarLook::Flat : ScrollbarLook::Classic;
    } else if (name == "--width") {
        if (value == "auto" || value == "thin") {
            options.width = value == "thin" ? ScrollbarWidth::Thin : ScrollbarWidth::Auto;
        } else if (const auto px = StyleNumber(value, kMinWidthPixels, kMaxWidthPixels)) {
            options.width = ScrollbarWidth::Pixels;
            options.pixels = *px;
        } else {
            return "--width takes auto, thin or " + Pixels(kMinWidthPixels, kMaxWidthPixels);
        }
    } else if (name == "--radius") {
        // A value out of range or not a number leaves radius empty as well as returning the fault.
        options.radius = StyleNumber(value, 0, kMaxRadius);
        if (!options.radius)
            return "--radius takes " + Pixels(0, kMaxRadius);
    } else if (name == "--gutter") {
        if (value != "auto" && value != "stable" && value != "both")
            return "--gutter takes auto, stable or both";
        options.gutter = value == "auto"     ? ScrollbarGutter::Auto
                         : value == "stable" ? ScrollbarGutter::Stable
                                             : ScrollbarGutter::BothEdges;
    } else {
        // --hover, --pressed, --dark and --dark-thumb: a colour, or the word that takes it away.
        const bool dark = name == "--dark";
        const char* none = dark ? "none" : "derived";
        auto& target = dark                     ? options.darkTrack
                       : name == "--dark-thumb" ? options.darkThumb
                       : name == "--hover"      ? options.hover
                                                : options.pressed;
        if (value == none) {
            // An engaged outer optional holding no colour: a plain {} would empty the outer
            // optional instead, which Apply reads as the option not given. Example: "--hover
            // derived" makes Apply set style.hover to no colour.
            target = std::optional<ColorValue>{};
        } else if (const auto color = HtmlColorValue(value)) {
            target = color;
        } else {
            return name + " takes six hexadecimal digits (RRGGBB) or " + none;
        }
    }
    // An empty string means the option was accepted.
    return {};
}

} // namespace qmxc
