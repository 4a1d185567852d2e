// Reading and writing a file's bytes exactly, for tests that compare what a program wrote. Qt-free,
// so that the core's tests use it too; QFileBytes.h adds the same for Qt's file names.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// The whole file; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates or replaces the file with exactly these bytes; false when that failed.
inline bool Spit(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

// Lines separated by CR LF; the last line has no line end.
inline int CrLfLineCount(const std::string& text) {
    int lines = 1;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    return lines;
}
