// A whole site walked and read at once, on every core: folders are listed by some threads
// while others already read the pages found, every folder and file opened relative to the
// folder opened before it (never through a link below a named input), and what each file gives
// is handed on in walk order as soon as it and every file before it are done.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace qmxc::walk {

// One file, as a worker is given it: its folder is open for as long as the call lasts.
struct Visit {
    int folder;
    const std::string& name; // in the folder
    const std::string& path; // as messages and listings show it
    bool named;              // named as an input, not met in a walk
};

struct Steps {
    // On any of the walk's threads, for each file: what it gives (read it with ReadPage).
    std::function<std::any(const Visit&)> read;
    // On the calling thread, in walk order, for each file: what `read` gave it.
    std::function<void(const std::string& path, std::any& given)> write;
    // On the calling thread, in walk order: "cannot read "PATH": why" for an input or folder
    // that cannot be opened or listed.
    std::function<void(const std::string& fault)> fault;
    // On the calling thread, now and then: files written so far, and found so far.
    std::function<void(std::size_t done, std::size_t found)> progress;
};

// Walks the inputs in the order given, each folder's entries in name order (a folder's files
// come at its place among them), hidden folders passed over and only files with one of the
// extensions taken below a folder; a named file is taken whatever its name, a link named as an
// input followed. `threads` threads list and read, the calling thread among them (it writes
// too, in between); the order handed on is the same for any number of them.
void WalkSite(const std::vector<std::string>& inputs, const std::vector<std::string>& extensions,
              unsigned threads, const Steps& steps);

// The cores this process may run on.
unsigned Cores();

} // namespace qmxc::walk
