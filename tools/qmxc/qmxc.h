// qmxc: writes the design in a Quillmere design file in one of its text forms.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qmxc {

// Each fault has its own exit code, so scripts can tell them apart.
enum ExitCode : int {
    Done = 0,
    Usage = 2,         // a bad option, a missing or an extra file name
    Unreadable = 3,    // the design file cannot be read (missing, a folder, no permission)
    NotDesignFile = 4, // the file does not begin with the "qmx" marker (or is empty)
    Damaged = 5,       // the file ends early or holds a colour field that is not hexadecimal
    CannotWrite = 6,   // the output cannot be written, or it is the file being read
    NoColors = 7,      // a style sheet or page in which no rule sets a scrollbar colour
};

// Runs the program on its arguments (without the program name). Nothing reaches out or the
// output file unless the whole result could be made; each fault is one line on err.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

} // namespace qmxc
