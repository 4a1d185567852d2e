// A unified diff of a file and its mended bytes, as diff -u prints it and patch and git apply
// read it, for showing what a change would do before it is made.
#pragma once

#include "quillmere/mend.h"

#include <string>
#include <string_view>
#include <vector>

namespace qmxc {

// The name as GNU diff writes it in a header: as it is, or in double quotes with C escapes
// (octal for bytes outside printable ASCII) when it holds a space, a quote, a backslash or
// anything but printable ASCII.
std::string DiffName(std::string_view name);

// The diff of `before` and the same bytes with the edits made (in order, not overlapping), both
// under `name`; three lines of context, lines ending at LF (a CR stays part of its line). Made
// from the edits alone, in time and memory linear in the file. A file holding a NUL byte is
// said to differ as diff says of binary files. Empty when there are no edits.
std::string UnifiedDiff(std::string_view before, const std::vector<quillmere::ByteEdit>& edits,
                        std::string_view name);

} // namespace qmxc
