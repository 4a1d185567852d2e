// What qmxc's walk of a site shares: which files it takes (their extensions), how a page is
// read from the folder the walk opened (never through a link), and the progress line and
// counts of its summary. The walk itself is in sitewalk.h.
#pragma once

#include "quillmere/core.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qmxc::walk {

// The extensions read below a folder, without dots, separated by commas: those the reader of
// old pages knows by name.
std::string DefaultExtensions();

// The extensions of a comma-separated list, each in lower case, without a leading dot; empty
// when the list names none.
std::vector<std::string> ParseExtensions(std::string_view list);

// Whether the file name ends with one of the extensions (compared without regard to case).
bool HasExtension(std::string_view name, const std::vector<std::string>& extensions);

// A page read whole, from a file opened in its folder without following a link, into a buffer
// kept from page to page (never cleared first: a page is read straight into it).
struct Page {
    std::string_view bytes; // until the next read into this page
    quillmere::FileStamp stamp;
    std::uint64_t names = 1; // hard links to it
    std::unique_ptr<char[]> buffer;
    std::size_t room = 0;
};

// Reads the file `name` of the open folder into `page`; on failure, false and `fault` in the
// shape of every reading fault ("cannot read "PATH": why").
bool ReadPage(int folder, const std::string& name, const std::string& path, Page& page,
              std::string& fault);

// "cannot read "PATH": why", the one shape of a reading fault.
std::string ReadFault(std::string_view path, std::string_view why);

// Whether a file's bytes look like text: no NUL byte in its first 8 KB, unless it starts with a
// UTF-16 byte-order mark.
bool LooksLikeText(std::string_view bytes);

// How far a walk over many files is, for a walk that takes a while: on `err` when it is a
// terminal, once the walk has taken a second, at most ten times a second; wiped by Clear.
class Progress {
public:
    explicit Progress(std::FILE* err);
    void Show(std::size_t done, std::size_t total);
    void Clear();

private:
    std::FILE* err_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_, last_;
};

// Standard output of a walk, written as the pages come: the first failure is kept, and told
// only after every fault, so a full disk never hides a missing input.
class Output {
public:
    explicit Output(std::FILE* out) : out_(out) {}
    void Write(std::string_view text);
    // Flushes, then tells each of `lines` on `err` ("qmxc: LINE") and, when writing failed, why.
    // False when it failed.
    bool Finish(std::FILE* err, const std::vector<std::string>& lines);

private:
    std::FILE* out_;
    int error_ = 0; // errno of the first failure
};

// "1 file", "2 files": a count for the summaries.
std::string Plural(std::size_t n, const char* one, const char* more);

} // namespace qmxc::walk
