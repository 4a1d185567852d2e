// qmxc's options that change the modern style sheet's style, each over what the design file
// (or, for a page, the default style) says.
#pragma once

#include "quillmere/style.h"

#include <optional>
#include <string>

namespace qmxc {

struct StyleOptions {
    std::optional<quillmere::ScrollbarLook> look;
    std::optional<quillmere::ScrollbarWidth> width;
    std::optional<int> pixels;
    std::optional<int> radius;
    std::optional<bool> arrows;
    std::optional<bool> states;
    std::optional<quillmere::ScrollbarGutter> gutter;
    // An outer value that is empty takes the colour away (derived, or no dark variant).
    std::optional<std::optional<quillmere::ColorValue>> hover, pressed, darkTrack, darkThumb;

    bool Any() const;
    quillmere::ModernStyle Apply(quillmere::ModernStyle style) const;
};

// Whether the option takes a value, as "--look flat" or "--look=flat"; a switch such as
// "--arrows" takes none. False for anything that is not a style option.
bool IsStyleOption(const std::string& name);
bool StyleOptionTakesValue(const std::string& name);

// Reads one style option into options; empty on success, otherwise the fault.
std::string ParseStyleOption(const std::string& name, const std::string& value,
                             StyleOptions& options);

} // namespace qmxc
