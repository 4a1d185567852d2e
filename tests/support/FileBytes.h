// Reading and writing a file's bytes exactly, for tests that compare what the program wrote.
#pragma once

#include <QString>
#include <fstream>
#include <iterator>
#include <string>

inline std::string Slurp(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void Spit(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Lines separated by CR LF; the last line has no line end.
inline int CrLfLineCount(const std::string& text) {
    int lines = 1;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    return lines;
}
