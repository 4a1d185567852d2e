#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::detail {

inline constexpr std::string_view kLineEnd = "\r\n";

// Appends lines to a text, separating them with CR LF and leaving no line end after the last.
class LineWriter {
public:
    LineWriter& Line(std::string_view line) {
        if (!first_)
            text_ += kLineEnd;
        text_ += line;
        first_ = false;
        return *this;
    }
    LineWriter& Lines(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines)
            Line(l);
        return *this;
    }
    // Appends every line of a text that is itself joined with CR LF.
    LineWriter& Block(std::string_view block) {
        if (!first_)
            text_ += kLineEnd;
        text_ += block;
        first_ = false;
        return *this;
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool first_ = true;
};

} // namespace quillmere::detail
