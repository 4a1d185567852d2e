#include "quillmere/core.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

std::string Quoted(const std::string& path) {
    return QuotedName(path);
}

std::string Describe(const std::string& action, const std::string& path, int error) {
    return action + " " + Quoted(path) + ": " + std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every temporary of a file starts with this prefix and ends with kTempRandomLength random
// characters. A name that would grow past the folder's limit has its base cut, on a UTF-8
// character boundary, so that saving over a long name never fails for the temporary's sake.
constexpr std::string_view kTempMarker = ".qmx-save-";
constexpr std::size_t kTempRandomLength = 6;

std::string TemporaryPrefix(const std::string& folder, const std::string& base) {
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const std::size_t room =
        static_cast<std::size_t>(limit) - 1 - kTempMarker.size() - kTempRandomLength;
    std::size_t keep = std::min(base.size(), room);
    while (keep > 0 && keep < base.size() &&
           (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
        --keep;
    // Appended piece by piece: GCC 12 at -O3 takes the "." + ... + ... form for an overlapping
    // copy (a false -Wrestrict inside std::string).
    std::string prefix;
    prefix.reserve(1 + keep + kTempMarker.size());
    prefix += '.';
    prefix.append(base, 0, keep);
    prefix.append(kTempMarker);
    return prefix;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kTempRandomLength ||
        entry.compare(0, prefix.size(), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

std::string RandomSuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random;
    // A forked child would repeat its parent's names and lose every race for them: each
    // process seeds its own.
    static pid_t seededFor = 0;
    if (seededFor != ::getpid()) {
        seededFor = ::getpid();
        random.seed(std::random_device{}());
    }
    std::string suffix(kTempRandomLength, 'x');
    for (char& c : suffix)
        c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    return suffix;
}

// Temporaries that a process killed in mid-save left beside the file. Only plain files are
// taken; anything else with such a name is not ours. A save that is still writing holds a lock
// on its temporary, so another save of the same file (another window, a parallel build) never
// takes it away from under it.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOf(name, prefix))
            continue;
        const int fd = ::openat(dirFd, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool WriteAll(int fd, std::string_view content, int& error) {
    while (!content.empty()) {
        const long n = CurrentFileCalls().write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where the new content goes: the path itself, or the file a link leads to, so that a link
// stays a link. A link that leads nowhere, or round in a loop, is refused: replacing it would
// silently turn the link into a plain file.
FileResult ResolveTarget(const std::string& requested, std::string& target, struct stat& old,
                         bool& exists) {
    exists = false;
    target = requested;
    struct stat link {};
    if (::lstat(requested.c_str(), &link) != 0) {
        if (errno == ENOENT)
            return {};
        return {Describe("Cannot write", requested, errno)};
    }
    if (S_ISLNK(link.st_mode)) {
        char* real = ::realpath(requested.c_str(), nullptr);
        if (!real) {
            const int error = errno;
            if (error == ELOOP)
                return {"Cannot write " + Quoted(requested) +
                        ": it is a link that leads round in a loop of links"};
            if (error == ENOENT)
                return {"Cannot write " + Quoted(requested) +
                        ": it is a link to a file that does not exist"};
            return {Describe("Cannot write", requested, error)};
        }
        target = real;
        std::free(real);
    }
    if (::stat(target.c_str(), &old) != 0)
        return {Describe("Cannot write", requested, errno)};
    if (S_ISDIR(old.st_mode))
        return {Describe("Cannot write", requested, EISDIR)};
    if (!S_ISREG(old.st_mode))
        return {"Cannot write " + Quoted(requested) + ": it is not a regular file"};
    // The same answer a plain open for writing gives: a read-only file is never replaced.
    const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return {Describe("Cannot write", requested, errno)};
    ::close(probe);
    exists = true;
    return {};
}

// Makes the temporary beside the target, locked for as long as the returned descriptor is
// open: mode 0666 less the umask for a new file, the old file's owner and permissions for a
// replacement (the owner only where the process may set it). The set-id bits come later, from
// KeepSetIdBits.
int CreateTemporary(const std::string& folder, const std::string& prefix, const struct stat* old,
                    std::string& temp, int& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = (folder == "/" ? "" : folder) + "/" + prefix + RandomSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
        if (fd < 0)
            continue;
        // Another save's clean-up may have taken the new name before the lock was on it; the
        // file is then gone and a fresh one is made. A folder without locks (some network
        // mounts) still saves: its clean-up takes nothing, as it cannot lock either.
        (void)::flock(fd, LOCK_EX);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (old) {
        // fchown may clear set-id bits, so the mode comes after it. The permissions are the old
        // file's from the start, so the new content is never open to more readers than the old.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        (void)::fchmod(fd, old->st_mode & 01777);
    }
    return fd;
}

// Linux clears the set-user-id and set-group-id bits whenever a process without privilege writes
// to a file, so they can only be given once the content is written.
void KeepSetIdBits(int fd, const struct stat& old) {
    if (old.st_mode & (S_ISUID | S_ISGID))
        (void)::fchmod(fd, old.st_mode & 07777);
}

} // namespace

// A newline would split the message's one line, and an escape byte would reach the terminal as
// a command; C1 controls in their UTF-8 form act as commands in some terminals too.
std::string QuotedName(std::string_view name) {
    std::string out = "\"";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) {
            out += '?';
        } else if (c == 0xC2 && i + 1 < name.size() &&
                   static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out + "\"";
}

FileCalls RealFileCalls() {
    return {
        [](int fd, const void* data, std::size_t size) { return long(::write(fd, data, size)); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); }};
}

FileCalls& CurrentFileCalls() {
    static FileCalls calls = RealFileCalls();
    return calls;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileKind KindOfFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return FileKind::Missing;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    return S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
}

FileResult WriteFileReplacing(const std::string& requested, std::string_view content) {
    std::string target;
    struct stat old {};
    bool exists = false;
    if (FileResult resolved = ResolveTarget(requested, target, old, exists); !resolved)
        return resolved;

    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(folder, BaseNameOf(target));
    std::string temp;
    int error = 0;
    const int fd = CreateTemporary(folder, prefix, exists ? &old : nullptr, temp, error);
    if (fd < 0)
        return {Describe("Cannot create a file beside", target, error)};

    FileCalls& calls = CurrentFileCalls();
    // The lock stays on the temporary until it has its final name: a second descriptor keeps
    // it while the first is closed, whose close still reports a write the disk refused.
    const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool ok = WriteAll(fd, content, error);
    if (ok && exists)
        KeepSetIdBits(fd, old);
    // The data and the mode must be on the disk before the name points to them: a power cut
    // after the rename otherwise leaves an empty file where the old one was.
    if (ok && calls.fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (lockFd >= 0)
            ::close(lockFd);
        return {Describe("Cannot write", requested, error)};
    }
    const bool renamed = calls.rename(temp.c_str(), target.c_str()) == 0;
    error = errno; // before the clean-up can overwrite it
    if (!renamed)
        ::unlink(temp.c_str());
    if (lockFd >= 0)
        ::close(lockFd);
    if (!renamed)
        return {Describe("Cannot replace", requested, error)};
    // The rename lives in the folder: it is durable only once the folder is.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        const bool synced = calls.fsync(dirFd) == 0 || errno == EINVAL;
        error = errno;
        ::close(dirFd);
        if (!synced)
            return {Describe("Cannot finish saving", requested, error)};
    }
    RemoveStaleTemporaries(folder, prefix);
    return {};
}

FileResult ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::string& content) {
    content.clear();
    // Never open what is not a plain file: a pipe or a device would block the reader or answer
    // with something no file holds. O_NONBLOCK covers a file swapped for a pipe after the check.
    switch (KindOfFile(path)) {
    case FileKind::Regular:
    case FileKind::Missing:
        break;
    case FileKind::Directory:
        return {Describe("Cannot read", path, EISDIR)};
    case FileKind::Other:
        return {"Cannot read " + Quoted(path) + ": it is not a regular file"};
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {Describe("Cannot open", path, errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {"Cannot read " + Quoted(path) + ": it is not a regular file"};
    }
    content.resize(maxBytes);
    std::size_t got = 0;
    int error = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, content.data() + got, maxBytes - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    content.resize(got);
    if (error)
        return {Describe("Cannot read", path, error)};
    return {};
}

} // namespace quillmere
