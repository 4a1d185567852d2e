// The files qmxc reads when it is given several inputs or a folder: each named file as it is,
// and below each named folder every file whose extension is a style sheet, page or template
// type. Hidden folders (.git, .svn, .cache...) are passed over. Below a named folder no link is
// ever followed: every folder and file is opened relative to the folder opened before it, so a
// folder swapped for a link between the walk and a read or a write leads nowhere.
#pragma once

#include "quillmere/core.h"

#include <chrono>
#include <cstdio>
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

struct Found {
    // A folder: a named one (parent npos), opened by its path as named, or one met below it,
    // opened by its name in its parent.
    struct Folder {
        std::size_t parent;
        std::string name;
    };
    struct File {
        std::size_t folder;
        std::string name; // in its folder
        std::string path; // as messages and listings show it
        bool named;       // named as an input, not met in a walk
    };
    std::vector<Folder> folders;
    std::vector<File> files;             // in the order given, each folder's in name order
    std::vector<std::string> unreadable; // "cannot read "PATH": why", for each that cannot be
};

// The files to read for the inputs. A named file is taken whatever its name; a named folder is
// walked. A link named as an input is followed (the user named it); a link met below a folder
// is not.
Found Collect(const std::vector<std::string>& inputs, const std::vector<std::string>& extensions);

// Opens the folders of a walk, each relative to its parent and never through a link, keeping
// the last one's chain open so that the files of one folder share it.
class Opener {
public:
    explicit Opener(const Found& found) : found_(found) {}
    ~Opener();
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;
    // The folder's descriptor (owned by the opener), or -1 with errno set.
    int Open(std::size_t folder);

private:
    const Found& found_;
    std::vector<std::pair<std::size_t, int>> chain_;
};

// A page read whole, from a file opened in its folder without following a link.
struct Page {
    std::string bytes;
    quillmere::FileStamp stamp;
};

// Reads the file `name` of the open folder into `page`; on failure, false and `fault` in the
// shape of every reading fault ("cannot read "PATH": why").
bool ReadPage(int folder, const std::string& name, const std::string& path, Page& page,
              std::string& fault);

// "cannot read "PATH": why", the one shape of a reading fault.
std::string ReadFault(std::string_view path, std::string_view why);

// Whether bytes read from the start of a file look like text: no NUL byte, unless the text
// starts with a UTF-16 byte-order mark.
bool LooksLikeText(std::string_view start);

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

// "1 file", "2 files": a count for the summaries.
std::string Plural(std::size_t n, const char* one, const char* more);

} // namespace qmxc::walk
