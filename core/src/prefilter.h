#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere::detail {

// False only when no reading of the bytes as a style sheet or page can find a property whose
// name holds "scrollbar": no such word in any case, and no CSS escape or numeric character
// reference that stands for one of its letters. Bytes with a NUL are always true.
bool MayHoldScrollbarWord(std::string_view bytes);

// Where the word "scrollbar" stands in any case of its letters, from `from` on; npos where it
// stands nowhere after.
std::size_t FindScrollbarWord(std::string_view text, std::size_t from);

} // namespace quillmere::detail
