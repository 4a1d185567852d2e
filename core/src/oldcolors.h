// Colour keywords of old pages: the CSS named colours and the classic Windows system colours.
#pragma once

#include "quillmere/core.h"

#include <optional>
#include <string_view>

namespace quillmere::oldcolors {

// Both take a name in lower case.
std::optional<ColorValue> Named(std::string_view lowerName);
std::optional<ColorValue> System(std::string_view lowerName);

} // namespace quillmere::oldcolors
