// qmxc over several files and folders: every page read (on every core), its rules written as
// grep writes matches (FILE:LINE:) or as one JSON object a line, a summary on standard error.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qmxc::many {

struct Request {
    std::vector<std::string> inputs;
    std::vector<std::string> extensions; // read below folders
    bool json = false;
    unsigned threads = 1; // workers that list folders and read pages
};

// Reads every page the inputs name or hold and writes what it finds to out, in walk order (the
// same for any number of threads), each page's as soon as it and those before it are read; the
// summary (and, on a terminal, progress) go to err. Returns qmxc's exit code: 0 colours found, 7
// none anywhere, 3 a file or folder could not be read (after the rest was read), 6 the output could
// not be written.
int Run(const Request& request, std::FILE* out, std::FILE* err);

} // namespace qmxc::many
