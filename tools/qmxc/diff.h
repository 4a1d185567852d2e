// A unified diff of two texts, as diff -u writes it and patch reads it, for showing what a
// change would do before it is made.
#pragma once

#include <string>
#include <string_view>

namespace qmxc {

// Lines end with LF (a CR before it stays part of the line, as diff keeps it); three lines of
// context around each change. Empty when the texts are the same.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName);

} // namespace qmxc
