#include "walk.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmxc::walk {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Joined(const std::string& folder, const char* name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

// Walks one folder, depth first, its entries in name order so that output is the same on every
// run and file system.
void WalkFolder(const std::string& folder, const std::vector<std::string>& extensions,
                Found& found) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        found.unreadable.push_back(std::string(folder).append(": ").append(std::strerror(errno)));
        return;
    }
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            // Some file systems leave the type to a stat of the entry itself, never its target.
            struct stat st {};
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            // Hidden folders hold version control, caches and editors' files, never pages.
            if (name[0] != '.')
                entries.push_back({name, true});
        } else if (type == DT_REG && HasExtension(name, extensions)) {
            entries.push_back({name, false});
        }
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : entries) {
        const std::string path = Joined(folder, entry.name.c_str());
        if (entry.folder)
            WalkFolder(path, extensions, found);
        else
            found.files.push_back(path);
    }
}
} // namespace

std::vector<std::string> ParseExtensions(std::string_view list) {
    std::vector<std::string> extensions;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view one = list.substr(0, comma);
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        while (!one.empty() && (one.front() == ' ' || one.front() == '.'))
            one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ')
            one.remove_suffix(1);
        if (!one.empty())
            extensions.push_back(Lower(one));
    }
    return extensions;
}

bool HasExtension(std::string_view name, const std::vector<std::string>& extensions) {
    const std::string lower = Lower(name);
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& extension) {
        return lower.size() > extension.size() + 1 &&
               lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0 &&
               lower[lower.size() - extension.size() - 1] == '.';
    });
}

Found Collect(const std::vector<std::string>& inputs, const std::vector<std::string>& extensions) {
    Found found;
    for (const std::string& input : inputs) {
        struct stat st {};
        if (::stat(input.c_str(), &st) != 0) {
            found.unreadable.push_back(
                std::string(input).append(": ").append(std::strerror(errno)));
            continue;
        }
        if (S_ISDIR(st.st_mode))
            WalkFolder(input, extensions, found);
        else
            found.files.push_back(input);
    }
    return found;
}

bool LooksLikeText(std::string_view start) {
    if (start.size() >= 2 &&
        ((start[0] == '\xFF' && start[1] == '\xFE') || (start[0] == '\xFE' && start[1] == '\xFF')))
        return true;
    return start.find('\0') == std::string_view::npos;
}

Progress::Progress(std::FILE* err)
    : err_(err), terminal_(::isatty(::fileno(err)) == 1),
      started_(std::chrono::steady_clock::now()), last_(started_) {}

void Progress::Show(std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (!terminal_ || done == total || now - started_ < std::chrono::seconds(1) ||
        now - last_ < std::chrono::milliseconds(100))
        return;
    std::fprintf(err_, "\rqmxc: %zu of %zu files read", done, total);
    shown_ = true;
    last_ = now;
}

void Progress::Clear() {
    if (shown_)
        std::fputs("\r\033[K", err_);
    shown_ = false;
}

std::string Plural(std::size_t n, const char* one, const char* more) {
    return std::to_string(n).append(" ").append(n == 1 ? one : more);
}

} // namespace qmxc::walk
