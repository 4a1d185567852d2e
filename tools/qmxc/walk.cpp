/*
 * Holds the site walk's plain helpers: the extension list and its matching, reading one page
 * relative to an open folder into a reusable buffer, telling text from binary, and writing output,
 * progress and fault lines. ReadPage keeps its buffer in the Page between calls, so a Page reused
 * across calls avoids a fresh allocation for each page. Output remembers the first write error and
 * stops writing, and Finish reports it after the other lines.
 */
#include "walk.h"

#include "quillmere/filekinds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmxc::walk {

namespace {
// Larger files are no pages anyone wrote by hand; reading them whole would only eat memory.
constexpr std::uint64_t kLargest = 512u << 20;
// A buffer up to this size is kept for the next page; a larger one is given up at the next page
// that fits in this.
constexpr std::size_t kKeptRoom = 16u << 20;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

std::string DefaultExtensions() {
    return quillmere::ReadableExtensions();
}

// Example: " .HTML, css,," gives "html" and "css": leading spaces and dots and trailing spaces go,
// empty items are dropped, and all is lower case.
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
        // The name must be longer than the dot and the extension, so ".html" itself does not match
        // "html" while "a.HTML" does.
        return lower.size() > extension.size() + 1 &&
               lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0 &&
               lower[lower.size() - extension.size() - 1] == '.';
    });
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
    // The stamp and the link count are set as soon as fstat succeeds, even when the checks below
    // then refuse the file.
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        page.stamp = quillmere::StampOf(st);
        page.names = st.st_nlink;
    }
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
    const std::size_t size = ok ? static_cast<std::size_t>(page.stamp.size) : 0;
    // A long page's room is not kept for the short ones after it.
    if (size > page.room || (page.room > kKeptRoom && size <= kKeptRoom)) {
        // At least 64 KiB: a 10-byte page in a smaller room gets 65536 bytes, and a 1 MB page
        // after a 20 MB one shrinks the room to 1 MB.
        page.room = std::max(size, std::size_t(64) << 10);
        page.buffer.reset(new char[page.room]);
    }
    std::size_t got = 0;
    while (ok && got < size) {
        const ssize_t n = ::read(fd, page.buffer.get() + got, size - got);
        // The file got shorter since fstat: what was read so far is kept.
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
    page.bytes = std::string_view(page.buffer.get(), got);
    ::close(fd);
    return ok;
}

bool LooksLikeText(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, 8192);
    // A UTF-16 byte order mark counts as text even though such text holds zero bytes; otherwise
    // one zero byte in the first 8192 makes it binary, and an empty input is text.
    if (start.size() >= 2 &&
        ((start[0] == '\xFF' && start[1] == '\xFE') || (start[0] == '\xFE' && start[1] == '\xFF')))
        return true;
    return start.find('\0') == std::string_view::npos;
}

void Output::Write(std::string_view text) {
    // After the first failure nothing more is written, so the error kept is the first; an errno of
    // zero is reported as EIO.
    if (!error_ && !text.empty() && std::fwrite(text.data(), 1, text.size(), out_) != text.size())
        error_ = errno ? errno : EIO;
}

bool Output::Finish(std::FILE* err, const std::vector<std::string>& lines) {
    if (std::fflush(out_) != 0 && !error_)
        error_ = errno ? errno : EIO;
    for (const std::string& line : lines)
        std::fprintf(err, "qmxc: %s\n", line.c_str());
    if (error_)
        std::fprintf(err, "qmxc: cannot write to standard output: %s\n", std::strerror(error_));
    return !error_;
}

Progress::Progress(std::FILE* err)
    : err_(err), terminal_(::isatty(::fileno(err)) == 1),
      started_(std::chrono::steady_clock::now()), last_(started_) {}

void Progress::Show(std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    // Nothing is shown off a terminal, in the first second, more often than every 100 ms, or once
    // all files are done.
    if (!terminal_ || done == total || now - started_ < std::chrono::seconds(1) ||
        now - last_ < std::chrono::milliseconds(100))
        return;
    std::fprintf(err_, "\rqmxc: %zu of %zu files read", done, total);
    shown_ = true;
    last_ = now;
}

void Progress::Clear() {
    // Carriage return and the erase-to-end-of-line escape take back the progress line, only if one
    // was drawn.
    if (shown_)
        std::fputs("\r\033[K", err_);
    shown_ = false;
}

std::string Plural(std::size_t n, const char* one, const char* more) {
    // Only 1 takes the singular form: 0 gives "0 files" when called with "file" and "files".
    return std::to_string(n).append(" ").append(n == 1 ? one : more);
}

} // namespace qmxc::walk
