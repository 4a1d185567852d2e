// qmxc --fix: old pages mended in place, each file replaced as the designer replaces a design
// (whole or not at all, its mode and owner kept), or with --dry-run the change shown as a
// unified diff and nothing written.
#pragma once

#include "quillmere/core.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qmxc::fix {

struct Request {
    std::vector<std::string> inputs;
    std::vector<std::string> extensions; // read below folders
    quillmere::ModernStyle style;
    bool dryRun = false;
};

// Returns qmxc's exit code: 0 colours found (mended, or already mended), 7 none anywhere,
// 3 a file could not be read or written back (after the rest were done), 6 the output could
// not be written.
int Run(const Request& request, std::FILE* out, std::FILE* err);

} // namespace qmxc::fix
