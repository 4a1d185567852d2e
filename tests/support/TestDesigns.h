// Designs the tests of the modern sheet share. Qt-free, so the core's tests use it too.
#pragma once

#include "quillmere/core.h"

#include <array>
#include <functional>
#include <string>

// Seven colours apart from each other and from the starting grey, given as the part's texts.
inline constexpr std::array<const char*, quillmere::kPartCount> kSevenColourTexts = {
    "4080C0", "FFFF00", "C0FFC0", "FF80FF", "008000", "800000", "F0D080"};

inline quillmere::ScrollbarDesign SevenColours() {
    quillmere::ScrollbarDesign d;
    for (quillmere::ScrollbarPart part : quillmere::kAllParts)
        d.SetPartText(part, kSevenColourTexts[quillmere::PartIndex(part)]);
    return d;
}

// The design with its style changed.
inline quillmere::ScrollbarDesign
Styled(quillmere::ScrollbarDesign design,
       const std::function<void(quillmere::ModernStyle&)>& change) {
    quillmere::ModernStyle style = design.Style();
    change(style);
    design.SetStyle(style);
    return design;
}

// How often `what` stands in the text, overlapping ones counted.
inline std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
