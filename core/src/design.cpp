/*
 * Keeps a table of each scrollbar part's CSS word, label caption and starting colour, read through
 * PartIndex, and a ScrollbarDesign holding a colour and a text per part plus a base colour, text
 * and mode. The colour setters also store the colour's ColorToHtml text, so text matches colour
 * until a text setter replaces it. The text setters leave the stored colour as it is.
 */
#include "quillmere/core.h"

namespace quillmere {

namespace modModified {
bool DesignChanged = false;
}

namespace {
struct PartInfo {
    std::string_view cssWord;
    std::string_view caption;
    ColorValue startingColor;
};

// Rows must be in PartIndex order; at() throws std::out_of_range for an index of kPartCount or
// more.
constexpr std::array<PartInfo, kPartCount> kParts = {{
    {"face", "Face Color:", 0xC0C0C0},
    {"arrow", "Arrow Color:", 0x000000},
    {"highlight", "Highlight Color:", 0xFFFFFF},
    {"3dlight", "3D Light Color:", 0xC0C0C0},
    {"shadow", "Shadow Color:", 0x808080},
    {"darkshadow", "Darkshadow Color:", 0x000000},
    {"track", "Track Color:", 0xE0E0E0},
}};

constexpr ColorValue kStartingBaseColor = 0xFFFFFF;
} // namespace

std::string_view CssWord(ScrollbarPart part) {
    return kParts.at(PartIndex(part)).cssWord;
}
std::string_view LabelCaption(ScrollbarPart part) {
    return kParts.at(PartIndex(part)).caption;
}
ColorValue StartingColor(ScrollbarPart part) {
    return kParts.at(PartIndex(part)).startingColor;
}

// Goes through the colour setters so that each part's text and the base text start as their
// colours' HTML form.
ScrollbarDesign::ScrollbarDesign() {
    for (ScrollbarPart part : kAllParts)
        SetPartColor(part, StartingColor(part));
    SetBaseColor(kStartingBaseColor);
}

void ScrollbarDesign::SetPartColor(ScrollbarPart part, ColorValue value) {
    SetPart(part, value, ColorToHtml(value));
}

// Only the text changes; the part's stored colour stays, so the two may then disagree.
void ScrollbarDesign::SetPartText(ScrollbarPart part, std::string text) {
    partText_.at(PartIndex(part)) = std::move(text);
}

void ScrollbarDesign::SetBaseColor(ColorValue value) {
    SetBase(value, ColorToHtml(value));
}

void ScrollbarDesign::SetBaseText(std::string text) {
    baseText_ = std::move(text);
}

// Only the flag changes; part and base values are kept either way.
void ScrollbarDesign::SetBaseMode(bool on) {
    baseMode_ = on;
}

void ScrollbarDesign::SetPart(ScrollbarPart part, ColorValue value, std::string text) {
    partColor_.at(PartIndex(part)) = value;
    partText_.at(PartIndex(part)) = std::move(text);
}

void ScrollbarDesign::SetBase(ColorValue value, std::string text) {
    baseColor_ = value;
    baseText_ = std::move(text);
}

} // namespace quillmere
