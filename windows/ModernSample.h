// The small page the modern-style window shows its design on, and the rules it is shown with.
#pragma once

#include "quillmere/core.h"

#include <string>

namespace ModernSample {

// The element ids of the page's two boxes.
inline constexpr const char* kLightBox = "light";
inline constexpr const char* kDarkBox = "dark";

// A page that scrolls itself, with two boxes that scroll both ways: one in the page's light
// scheme and one in the dark scheme.
std::string Page();

// The design's modern sheet for the page and the light box; the dark box gets the rules of the
// dark variant (or, without one, the light rules on a dark box), so both schemes are seen at
// once whatever scheme the engine prefers.
std::string Rules(const quillmere::ScrollbarDesign& design);

} // namespace ModernSample
