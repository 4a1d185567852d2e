#include "walk.h"

#include "quillmere/filekinds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmxc::walk {

namespace {
// Larger files are no pages anyone wrote by hand; reading them whole would only eat memory.
constexpr std::uint64_t kLargest = 512u << 20;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC;

// Walks one open folder, depth first, its entries in name order so that output is the same on
// every run and file system. Only the folders on the way down are open at any time.
void WalkFolder(int fd, std::size_t index, const std::string& path,
                const std::vector<std::string>& extensions, Found& found) {
    const int listed = ::dup(fd);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        found.unreadable.push_back(ReadFault(path, std::strerror(errno)));
        if (listed >= 0)
            ::close(listed);
        return;
    }
    struct Entry {
        std::string name;
        bool folder;
    };
    std::vector<Entry> entries;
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
    for (Entry& entry : entries) {
        std::string inner = Joined(path, entry.name);
        if (!entry.folder) {
            found.files.push_back({index, std::move(entry.name), std::move(inner), false});
            continue;
        }
        const int sub = ::openat(fd, entry.name.c_str(), kFolderFlags | O_NOFOLLOW);
        if (sub < 0) {
            found.unreadable.push_back(ReadFault(inner, std::strerror(errno)));
            continue;
        }
        found.folders.push_back({index, std::move(entry.name)});
        WalkFolder(sub, found.folders.size() - 1, inner, extensions, found);
        ::close(sub);
    }
}

// Where a named file is: its folder and its name there. A link is followed to its file, so a
// mend writes the file and the link stays a link.
bool PlaceOfNamed(const std::string& input, std::string& folder, std::string& name,
                  std::string& fault) {
    std::string target = input;
    struct stat st {};
    if (::lstat(input.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(input.c_str(), nullptr);
        if (!real) {
            fault = ReadFault(input, std::strerror(errno));
            return false;
        }
        target = real;
        std::free(real);
    }
    const std::size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    name = slash == std::string::npos ? target : target.substr(slash + 1);
    return true;
}
} // namespace

std::string DefaultExtensions() {
    return quillmere::ReadableExtensions();
}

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
    std::map<std::string, std::size_t> namedFolders; // the folders of named files, opened once
    for (const std::string& input : inputs) {
        struct stat st {};
        if (::stat(input.c_str(), &st) != 0) {
            found.unreadable.push_back(ReadFault(input, std::strerror(errno)));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int fd = ::open(input.c_str(), kFolderFlags);
            if (fd < 0) {
                found.unreadable.push_back(ReadFault(input, std::strerror(errno)));
                continue;
            }
            found.folders.push_back({std::string::npos, input});
            WalkFolder(fd, found.folders.size() - 1, input, extensions, found);
            ::close(fd);
            continue;
        }
        std::string folder, name, fault;
        if (!PlaceOfNamed(input, folder, name, fault)) {
            found.unreadable.push_back(std::move(fault));
            continue;
        }
        auto [at, added] = namedFolders.try_emplace(folder, found.folders.size());
        if (added)
            found.folders.push_back({std::string::npos, folder});
        found.files.push_back({at->second, std::move(name), input, true});
    }
    return found;
}

Opener::~Opener() {
    for (const auto& [folder, fd] : chain_)
        ::close(fd);
}

int Opener::Open(std::size_t folder) {
    std::vector<std::size_t> up;
    for (std::size_t at = folder; at != std::string::npos; at = found_.folders[at].parent)
        up.push_back(at);
    std::reverse(up.begin(), up.end());
    std::size_t same = 0;
    while (same < up.size() && same < chain_.size() && chain_[same].first == up[same])
        ++same;
    while (chain_.size() > same) {
        ::close(chain_.back().second);
        chain_.pop_back();
    }
    for (std::size_t i = same; i < up.size(); ++i) {
        const std::string& name = found_.folders[up[i]].name;
        const int fd =
            i == 0 ? ::open(name.c_str(), kFolderFlags)
                   : ::openat(chain_.back().second, name.c_str(), kFolderFlags | O_NOFOLLOW);
        if (fd < 0)
            return -1;
        chain_.emplace_back(up[i], fd);
    }
    return chain_.back().second;
}

std::string ReadFault(std::string_view path, std::string_view why) {
    return "cannot read " + quillmere::QuotedName(path) + ": " + std::string(why);
}

bool ReadPage(int folder, const std::string& name, const std::string& path, Page& page,
              std::string& fault) {
    // O_NONBLOCK: a file swapped for a pipe after the walk must not hang the read.
    const int fd =
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = ReadFault(path, errno == ELOOP ? "it is now a link, which is not followed"
                                               : std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok)
        page.stamp = quillmere::StampOf(st);
    if (!ok)
        fault = ReadFault(path, std::strerror(errno));
    else if (!S_ISREG(st.st_mode))
        fault = ReadFault(path, "it is not a regular file");
    else if (page.stamp.size > kLargest)
        fault = ReadFault(path, "it is too large to be a page (" +
                                    std::to_string(page.stamp.size >> 20) + " MB, more than " +
                                    std::to_string(kLargest >> 20) + " MB)");
    ok = fault.empty();
    // The size fstat gave is read, and no more: a file that grows while it is read is read as
    // far as it went then, and no call is spent on asking for an end already known.
    page.bytes.resize(ok ? static_cast<std::size_t>(page.stamp.size) : 0);
    std::size_t got = 0;
    while (ok && got < page.bytes.size()) {
        const ssize_t n = ::read(fd, page.bytes.data() + got, page.bytes.size() - got);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fault = ReadFault(path, std::strerror(errno));
            ok = false;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    page.bytes.resize(got);
    ::close(fd);
    return ok;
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
