#include "quillmere/modern.h"

#include "lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillmere {

namespace {
constexpr ColorValue Channel(ColorValue value, int shift) {
    return (value >> shift) & 0xFF;
}

// Applies f to red, green and blue alike.
template <typename F> ColorValue PerChannel(ColorValue value, F f) {
    return f(Channel(value, 0)) | f(Channel(value, 8)) << 8 | f(Channel(value, 16)) << 16;
}

// Moves a channel num/den of the way towards white, rounding to the nearest step.
ColorValue Lighter(ColorValue value, unsigned num, unsigned den) {
    return PerChannel(value,
                      [=](ColorValue c) { return (c * den + (255 - c) * num + den / 2) / den; });
}

// Scales a channel by num/den, rounding to the nearest step.
ColorValue Darker(ColorValue value, unsigned num, unsigned den) {
    return PerChannel(value, [=](ColorValue c) { return (c * num + den / 2) / den; });
}

// The largest difference of one channel between two colours.
int ChannelDistance(ColorValue a, ColorValue b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>(Channel(a, shift)) -
                                       static_cast<int>(Channel(b, shift))));
    return most;
}

bool IsLight(ColorValue value) {
    const ColorValue luma =
        299 * Channel(value, 0) + 587 * Channel(value, 8) + 114 * Channel(value, 16);
    return luma >= 128 * 1000;
}

ColorValue Chosen(std::string_view text, ColorValue value) {
    return HtmlToColor(text).value_or(value & 0xFFFFFF);
}

} // namespace

std::array<ColorValue, kPartCount> DeriveFromBaseColor(ColorValue base) {
    base &= 0xFFFFFF;
    std::array<ColorValue, kPartCount> parts{};
    auto set = [&](ScrollbarPart part, ColorValue value) { parts[PartIndex(part)] = value; };
    set(ScrollbarPart::Face, base);
    set(ScrollbarPart::Arrow, IsLight(base) ? Darker(base, 1, 4) : Lighter(base, 3, 4));
    set(ScrollbarPart::Highlight, Lighter(base, 3, 4));
    set(ScrollbarPart::ThreeDLight, Lighter(base, 1, 4));
    set(ScrollbarPart::Shadow, Darker(base, 2, 3));
    set(ScrollbarPart::DarkShadow, Darker(base, 1, 3));
    set(ScrollbarPart::Track, Lighter(base, 1, 2));
    return parts;
}

std::array<ColorValue, kPartCount> ModernPartValues(const ScrollbarDesign& design) {
    if (design.BaseMode())
        return DeriveFromBaseColor(Chosen(design.BaseText(), design.BaseColor()));
    std::array<ColorValue, kPartCount> values{};
    for (ScrollbarPart part : kAllParts)
        values[PartIndex(part)] = Chosen(design.PartText(part), design.PartColor(part));
    return values;
}

std::array<HtmlColor, kPartCount> ModernPartColors(const ScrollbarDesign& design) {
    const auto values = ModernPartValues(design);
    std::array<HtmlColor, kPartCount> colors;
    for (ScrollbarPart part : kAllParts)
        colors[PartIndex(part)] = ColorToHtml(values[PartIndex(part)]);
    return colors;
}

ThumbStates ThumbStateColors(const ScrollbarDesign& design) {
    const auto values = ModernPartValues(design);
    const ColorValue face = values[PartIndex(ScrollbarPart::Face)];
    const ColorValue track = values[PartIndex(ScrollbarPart::Track)];
    // A step away from the face towards more contrast with the track. Where the face cannot go
    // further that way (black on a light track, white on a dark one), smaller steps go the other
    // way, so that even the pressed thumb stays clear of the track it moves towards.
    const bool darker = RelativeLuminance(face) <= RelativeLuminance(track);
    auto visible = [&](int size) {
        const ColorValue away = darker ? Darker(face, 5 - size, 5) : Lighter(face, size, 4);
        if (ChannelDistance(away, face) >= 24)
            return away;
        return darker ? Lighter(face, size, 6) : Darker(face, 6 - size, 6);
    };
    const ModernStyle& style = design.Style();
    return {style.hover.value_or(visible(1)) & 0xFFFFFF,
            style.pressed.value_or(visible(2)) & 0xFFFFFF};
}

std::optional<ScrollbarDesign> DarkVariant(const ScrollbarDesign& design) {
    const ModernStyle& own = design.Style();
    if (!HasDarkVariant(own))
        return std::nullopt;
    ScrollbarDesign dark = design;
    if (own.darkTrack || own.darkThumb) {
        const ColorValue thumb =
            own.darkThumb ? *own.darkThumb & 0xFFFFFF : ContrastStep(*own.darkTrack, true);
        const ColorValue track =
            own.darkTrack ? *own.darkTrack & 0xFFFFFF : ContrastStep(thumb, false);
        auto parts = DeriveFromBaseColor(thumb);
        parts[PartIndex(ScrollbarPart::Track)] = track;
        dark.SetBaseMode(false);
        for (ScrollbarPart part : kAllParts)
            dark.SetPartColor(part, parts[PartIndex(part)]);
    } else {
        dark.SetBaseMode(true);
        dark.SetBaseColor(*own.dark & 0xFFFFFF);
    }
    // The thumb's own state colours were picked for the light face: the dark face derives its own.
    ModernStyle style = own;
    style.dark.reset();
    style.darkTrack.reset();
    style.darkThumb.reset();
    style.hover.reset();
    style.pressed.reset();
    dark.SetStyle(style);
    return dark;
}

ColorValue ContrastStep(ColorValue from, bool lighter) {
    from &= 0xFFFFFF;
    constexpr unsigned kSteps = 16;
    for (bool way : {lighter, !lighter})
        for (unsigned n = kSteps / 4; n <= kSteps; ++n) {
            const ColorValue step =
                way ? Lighter(from, n, kSteps) : Darker(from, kSteps - n, kSteps);
            if (ContrastRatio(step, from) >= kNonTextContrast)
                return step;
        }
    // Unreachable: white or black stands out from any colour by more than 4.5:1.
    return lighter ? 0xFFFFFF : 0x000000;
}

double RelativeLuminance(ColorValue value) {
    auto linear = [&](int shift) {
        const double c = static_cast<double>(Channel(value, shift)) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(0) + 0.7152 * linear(8) + 0.0722 * linear(16);
}

double ContrastRatio(ColorValue a, ColorValue b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastFigures ModernContrast(const ScrollbarDesign& design) {
    const auto values = ModernPartValues(design);
    auto part = [&](ScrollbarPart p) { return values[PartIndex(p)]; };
    ContrastFigures figures;
    figures.thumbOnTrack = ContrastRatio(part(ScrollbarPart::Face), part(ScrollbarPart::Track));
    const ModernStyle& style = design.Style();
    if (style.look == ScrollbarLook::Classic || style.arrows)
        figures.arrowOnFace = ContrastRatio(part(ScrollbarPart::Arrow), part(ScrollbarPart::Face));
    return figures;
}

} // namespace quillmere
