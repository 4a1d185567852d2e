#include "quillmere/core.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace quillmere {

namespace fs = std::filesystem;

namespace {
std::string Describe(const std::string& action, const std::string& path, int error) {
    return action + " \"" + path + "\": " + std::strerror(error);
}

std::string TemporaryNameBeside(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx~",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return path + suffix;
}
} // namespace

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

FileResult WriteFileReplacing(const std::string& requested, std::string_view content) {
    std::error_code ec;
    std::string path = requested;
    if (fs::exists(requested, ec)) {
        // Replace what a link points to, not the link; and never put a plain file in the
        // place of a folder, a device or a pipe.
        path = fs::canonical(requested, ec).string();
        if (ec)
            return {"Cannot write \"" + requested + "\": " + ec.message()};
        if (fs::is_directory(path, ec))
            return {Describe("Cannot write", requested, EISDIR)};
        if (!fs::is_regular_file(path, ec))
            return {"Cannot write \"" + requested + "\": it is not a regular file"};
    }

    std::string temp;
    std::FILE* file = nullptr;
    // "x" refuses to open a name that exists already, so a stray file is never overwritten.
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temp = TemporaryNameBeside(path);
        file = std::fopen(temp.c_str(), "wbx");
        if (!file && errno != EEXIST)
            break;
    }
    if (!file)
        return {Describe("Cannot create a file beside", path, errno)};

    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return {Describe("Cannot write", path, !written ? writeError : closeError)};
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return {"Cannot replace \"" + path + "\": " + ec.message()};
    }
    return {};
}

FileResult ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::string& content) {
    content.clear();
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return {Describe("Cannot read", path, EISDIR)};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {Describe("Cannot open", path, errno)};
    content.resize(maxBytes);
    const std::size_t got = std::fread(content.data(), 1, maxBytes, file);
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    content.resize(got);
    if (failed)
        return {Describe("Cannot read", path, readError)};
    return {};
}

} // namespace quillmere
