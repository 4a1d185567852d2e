// Mending an old page in place: the modern rules for today's browsers put right after each rule
// that sets the old scrollbar colours, and scrollbar-color added to each style attribute that
// sets them, with every other byte of the page left as it was.
#pragma once

#include "quillmere/core.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// The comments around what a mend adds after a rule; a later mend finds them and replaces
// what is between them.
inline constexpr std::string_view kMendBegin =
    "/* Quillmere: the colours above for today's browsers (qmxc --fix) */";
inline constexpr std::string_view kMendEnd = "/* Quillmere: end */";

enum class MendStatus {
    NoColors,     // no rule sets old scrollbar colours: nothing to do
    UpToDate,     // every rule already has its modern rules, as they would be written now
    Changed,      // `bytes` is the mended page
    CannotEncode, // the mended text cannot be written back in the page's encoding
};

struct PageMend {
    MendStatus status = MendStatus::NoColors;
    std::string bytes;      // the mended page, in its own encoding, when Changed
    std::string before;     // the page's text and the mended text in UTF-8 (as the reader reads
    std::string after;      // it), for showing the change
    std::size_t rules = 0;  // rules that set old colours
    std::size_t mended = 0; // places whose modern rules were added or replaced
    std::string reason;     // why it cannot be written back
};

// The page with the modern rules beside its old colours, in the given style. Line ends are the
// page's own (its first one; LF where it has none); what is added after a rule is indented as
// the line the rule begins on.
// The file's name says what it is, as for ReadOldPage.
PageMend MendOldPage(std::string_view bytes, const ModernStyle& style = {},
                     std::string_view fileName = {});

} // namespace quillmere
