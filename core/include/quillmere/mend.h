// Mending an old page in place: the modern rules for today's browsers put right after each rule
// that sets the old scrollbar colours, and scrollbar-color added to each style attribute that
// sets them, with every other byte of the page left as it was.
#pragma once

#include "quillmere/core.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The comments around what a mend adds after a rule. The first one carries a check of the
// text between them, so a later mend replaces only a block that nobody has touched since it
// was written: "/* Quillmere: the colours above for today's browsers (qmxc --fix, check
// 1a2b3c4d) */". Blocks written before the check existed end the first comment with "--fix)".
inline constexpr std::string_view kMendBeginPrefix =
    "/* Quillmere: the colours above for today's browsers (qmxc --fix";
inline constexpr std::string_view kMendEnd = "/* Quillmere: end */";

enum class MendStatus {
    NoColors,     // no rule sets old scrollbar colours: nothing to do
    UpToDate,     // every rule already has its modern rules, as they would be written now
    Changed,      // `bytes` is the mended page
    CannotEncode, // the mended text cannot be written back in the page's encoding
    Edited,       // a block an earlier mend added was changed by hand: nothing is replaced
};

// One change to the page's bytes: [begin, end) of the old bytes becomes `bytes`.
struct ByteEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string bytes;
};

struct PageMend {
    MendStatus status = MendStatus::NoColors;
    std::string bytes;                // the mended page, in its own encoding (MendForm::Bytes)
    std::vector<ByteEdit> edits;      // what changes, in order, in its own bytes (MendForm::Edits)
    std::size_t rules = 0;            // rules that set old colours
    std::size_t mended = 0;           // places whose modern rules were added or replaced
    std::string reason;               // why it cannot be written back, or which block was edited
    std::vector<std::string> leftOut; // rules with colours the reader left out, never mended
};

// The check a block's first comment carries: eight hexadecimal digits of the text between the
// two comments, carriage returns left out (a page whose line ends were converted keeps its
// blocks).
std::string MendBlockCheck(std::string_view between);

// What a mend hands back when the page changes: the whole mended page, to write, only the
// edits, to show, or nothing but whether it changes (a long page is then never held twice).
enum class MendForm { Bytes, Edits, Check };

// The page with the modern rules beside its old colours, in the given style. Line ends are the
// page's own (its first one; LF where it has none); what is added after a rule is indented as
// the line the rule begins on.
// The file's name says what it is, as for ReadOldPage.
PageMend MendOldPage(std::string_view bytes, const ModernStyle& style = {},
                     std::string_view fileName = {}, MendForm form = MendForm::Bytes);
// The same with the mended page handed to `write` in pieces as it is made, never held whole;
// Changed only when it could be made and every piece was taken.
PageMend MendOldPageTo(std::string_view bytes, const ModernStyle& style, std::string_view fileName,
                       const ContentSink& write);

} // namespace quillmere
