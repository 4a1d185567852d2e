#include "quillmere/core.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

std::string TemporaryPrefix(int folder, const std::string& base) {
    long limit = ::fpathconf(folder, _PC_NAME_MAX);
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
void RemoveStaleTemporaries(int folder, const std::string& prefix) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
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
FileResult ResolveTarget(const std::string& requested, std::string& target) {
    target = requested;
    struct stat link {};
    if (::lstat(requested.c_str(), &link) != 0) {
        if (errno == ENOENT)
            return {};
        return {Describe("Cannot write", requested, errno)};
    }
    if (!S_ISLNK(link.st_mode))
        return {};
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
    return {};
}

// Makes the temporary beside the target, locked for as long as the returned descriptor is
// open, with mode 0666 less the umask.
int CreateTemporary(int folder, const std::string& prefix, std::string& temp, int& error) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = prefix + RandomSuffix();
        fd = ::openat(folder, temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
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
    return fd;
}

// The names of a file's extended attributes; none where the file system keeps none.
bool AttributeNames(int fd, std::vector<std::string>& names, int& error) {
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            error = errno;
            return errno == ENOTSUP;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = size ? ::flistxattr(fd, list.data(), list.size()) : 0;
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            error = errno;
            return false;
        }
    }
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
}

bool AttributeValue(int fd, const std::string& name, std::string& value, int& error) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            error = errno;
            return false;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = size ? ::fgetxattr(fd, name.c_str(), value.data(), value.size()) : 0;
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            error = errno;
            return false;
        }
    }
}

// Gives the temporary the old file's extended attributes, its ACL and security label among
// them, and takes away any it got that the old file has not (a folder's default ACL would open
// the new content to more readers than the old). `only` limits it to one attribute. Empty on
// success, else why not.
std::string KeepAttributes(int old, int fd, const char* only = nullptr) {
    std::vector<std::string> had, got;
    int error = 0;
    if (!AttributeNames(old, had, error))
        return std::string("its extended attributes cannot be read: ") + std::strerror(error);
    if (!AttributeNames(fd, got, error))
        return std::string("its extended attributes cannot be kept: ") + std::strerror(error);
    for (const std::string& name : got) {
        if ((only && name != only) || std::find(had.begin(), had.end(), name) != had.end())
            continue;
        if (::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return "the replacement's extended attribute " + name +
                   " cannot be taken away: " + std::strerror(errno);
    }
    std::string value, now;
    for (const std::string& name : had) {
        if (only && name != only)
            continue;
        if (!AttributeValue(old, name, value, error))
            return "its extended attribute " + name + " cannot be read: " + std::strerror(error);
        if (AttributeValue(fd, name, now, error) && now == value)
            continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return "its extended attribute " + name + " cannot be kept: " + std::strerror(errno);
    }
    return {};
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
        [](int folder, const char* from, const char* to) {
            return ::renameat(folder, from, folder, to);
        }};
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

FileStamp StampOf(const struct ::stat& st) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

bool StampOfFile(int fd, FileStamp& stamp) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    stamp = StampOf(st);
    return true;
}

namespace {
// The file being replaced, held open from the first look to the rename.
struct Old {
    int fd = -1;
    struct stat st {};
    FileStamp stamp;
    ~Old() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens what is to be replaced, or says why it may not be. Nothing is opened but a plain file
// (a device would answer its open), and it is opened for writing, as a plain save would: a
// read-only file is never replaced, though its folder would allow the rename.
FileResult OpenOld(int folder, const std::string& name, const std::string& shown, Old& old,
                   bool& exists) {
    exists = false;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FileResult{} : FileResult{Describe("Cannot write", shown, errno)};
    if (S_ISDIR(st.st_mode))
        return {Describe("Cannot write", shown, EISDIR)};
    if (S_ISLNK(st.st_mode))
        return {"Cannot write " + Quoted(shown) + ": it is now a link, which is not followed"};
    if (!S_ISREG(st.st_mode))
        return {"Cannot write " + Quoted(shown) + ": it is not a regular file"};
    old.fd =
        ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old.fd < 0)
        return {Describe("Cannot write", shown, errno)};
    if (::fstat(old.fd, &old.st) != 0 || !StampOfFile(old.fd, old.stamp))
        return {Describe("Cannot write", shown, errno)};
    if (!S_ISREG(old.st.st_mode))
        return {"Cannot write " + Quoted(shown) + ": it is not a regular file"};
    // A second name would keep the old content while this one got the new.
    if (old.st.st_nlink > 1)
        return {"Cannot write " + Quoted(shown) + ": it has " + std::to_string(old.st.st_nlink) +
                " names (hard links), which replacing it would split"};
    exists = true;
    return {};
}

// Gives the temporary the old file's owner, group, extended attributes and permissions, in
// that order: a new owner may clear set-id bits, and a new ACL sets the group bits. The
// permissions are the old file's from before the content is written, so the new content is
// never open to more readers than the old.
std::string KeepAccess(const Old& old, int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::strerror(errno);
    if ((st.st_uid != old.st.st_uid || st.st_gid != old.st.st_gid) &&
        ::fchown(fd, old.st.st_uid, old.st.st_gid) != 0)
        return "its owner and group (" + std::to_string(old.st.st_uid) + ":" +
               std::to_string(old.st.st_gid) + ") cannot be kept: " + std::strerror(errno);
    if (std::string fault = KeepAttributes(old.fd, fd); !fault.empty())
        return fault;
    if (::fchmod(fd, old.st.st_mode & 01777) != 0)
        return std::string("its permissions cannot be kept: ") + std::strerror(errno);
    return {};
}
} // namespace

FileResult ReplaceFileAt(int folder, const std::string& name, std::string_view content,
                         const std::string& shown, const FileStamp* readAs) {
    return ReplaceFileAt(
        folder, name, [content](const ContentSink& write) { return write(content); }, shown,
        readAs);
}

FileResult ReplaceFileAt(int folder, const std::string& name, const ContentMaker& make,
                         const std::string& shown, const FileStamp* readAs) {
    Old old;
    bool exists = false;
    if (FileResult opened = OpenOld(folder, name, shown, old, exists); !opened)
        return opened;
    const auto changed = [&] {
        return "Cannot write " + Quoted(shown) + ": it changed while it was being written";
    };
    if (readAs && (!exists || old.stamp != *readAs))
        return {changed()};

    const std::string prefix = TemporaryPrefix(folder, name);
    std::string temp;
    int error = 0;
    const int fd = CreateTemporary(folder, prefix, temp, error);
    if (fd < 0)
        return {Describe("Cannot create a file beside", shown, error)};
    // The lock stays on the temporary until it has its final name: a second descriptor keeps
    // it while the first is closed, whose close still reports a write the disk refused.
    const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto giveUp = [&](std::string message) {
        ::unlinkat(folder, temp.c_str(), 0);
        if (lockFd >= 0)
            ::close(lockFd);
        return FileResult{std::move(message)};
    };
    if (exists)
        if (const std::string fault = KeepAccess(old, fd); !fault.empty()) {
            ::close(fd);
            return giveUp("Cannot write " + Quoted(shown) + ": " + fault);
        }

    FileCalls& calls = CurrentFileCalls();
    // Pieces are gathered to a megabyte a write: a mend makes thousands of small ones.
    constexpr std::size_t kGather = 1 << 20;
    std::string gathered;
    bool ok = true;
    const bool made = make([&](std::string_view piece) {
        if (ok && gathered.size() + piece.size() > kGather) {
            ok = WriteAll(fd, gathered, error);
            gathered.clear();
        }
        if (ok && piece.size() >= kGather)
            ok = WriteAll(fd, piece, error);
        else if (ok)
            gathered.append(piece);
        return ok;
    });
    ok = ok && WriteAll(fd, gathered, error);
    if (ok && !made) {
        ::close(fd);
        return giveUp("Cannot write " + Quoted(shown) + ": its new content could not be made");
    }
    std::string fault;
    if (ok && exists) {
        KeepSetIdBits(fd, old.st);
        // A write takes a file's capabilities away, as it does its set-id bits.
        fault = KeepAttributes(old.fd, fd, "security.capability");
    }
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
    if (!ok)
        return giveUp(Describe("Cannot write", shown, error));
    if (!fault.empty())
        return giveUp("Cannot write " + Quoted(shown) + ": " + fault);
    // Once more, right before the rename: a change saved while the new content (made from what
    // was read) was written must not be lost to it.
    if (readAs) {
        FileStamp now;
        struct stat named {};
        if (!StampOfFile(old.fd, now) || now != old.stamp ||
            ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_ino != old.st.st_ino || named.st_dev != old.st.st_dev)
            return giveUp(changed());
    }
    const bool renamed = calls.rename(folder, temp.c_str(), name.c_str()) == 0;
    error = errno; // before the clean-up can overwrite it
    if (!renamed)
        return giveUp(Describe("Cannot replace", shown, error));
    if (lockFd >= 0)
        ::close(lockFd);
    // The rename lives in the folder: it is durable only once the folder is.
    if (calls.fsync(folder) != 0 && errno != EINVAL) {
        FileResult result{Describe("Cannot finish saving", shown, errno)};
        result.replaced = true;
        return result;
    }
    RemoveStaleTemporaries(folder, prefix);
    return {};
}

FileResult WriteFileReplacing(const std::string& requested, std::string_view content) {
    std::string target;
    if (FileResult resolved = ResolveTarget(requested, target); !resolved)
        return resolved;
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return {Describe("Cannot create a file beside", requested, errno)};
    FileResult result = ReplaceFileAt(folder, BaseNameOf(target), content, requested);
    ::close(folder);
    return result;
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
