// The markup of pages and templates around their <style> elements and style attributes.
#include "oldread.h"

#include <algorithm>
#include <cstring>

namespace quillmere::oldread {

// Server-side code in a tag ("<?php ... ?>", "<% ... %>") is passed over whole.
std::size_t Reader::SkipTemplate(std::size_t i) const {
    const char close = text_[i + 1];
    for (std::size_t j = i + 2; j + 1 < text_.size(); ++j) {
        const void* at = std::memchr(text_.data() + j, close, text_.size() - j - 1);
        if (!at)
            break;
        j = static_cast<const char*>(at) - text_.data();
        if (text_[j + 1] == '>')
            return j + 2;
    }
    return text_.size();
}

// Reads the tag that starts at "<" + letter; returns where the text after it begins.
std::size_t Reader::Tag(std::size_t lt) {
    const std::size_t n = text_.size();
    auto at = [&](std::size_t i) { return i < n ? static_cast<unsigned char>(text_[i]) : -1; };
    auto isTemplate = [&](std::size_t i) {
        return at(i) == '<' && (at(i + 1) == '?' || at(i + 1) == '%');
    };
    std::size_t i = lt + 1;
    while (i < n && !css::IsSpace(at(i)) && at(i) != '/' && at(i) != '>')
        ++i;
    const std::string name = LowerAscii(text_.substr(lt + 1, i - lt - 1));
    for (;;) {
        while (i < n && (css::IsSpace(at(i)) || at(i) == '/'))
            ++i;
        if (i >= n)
            return n;
        if (at(i) == '>') {
            ++i;
            break;
        }
        if (isTemplate(i)) {
            i = SkipTemplate(i);
            continue;
        }
        const std::size_t nameStart = i;
        do
            ++i;
        while (i < n && !css::IsSpace(at(i)) && at(i) != '/' && at(i) != '>' && at(i) != '=' &&
               !isTemplate(i));
        const std::string_view attribute = text_.substr(nameStart, i - nameStart);
        std::size_t j = i;
        while (css::IsSpace(at(j)))
            ++j;
        if (at(j) != '=')
            continue;
        i = j + 1;
        while (css::IsSpace(at(i)))
            ++i;
        std::size_t valueStart = i, valueEnd = i;
        if (at(i) == '"' || at(i) == '\'') {
            const int quote = at(i);
            valueStart = ++i;
            while (i < n && at(i) != quote)
                i = isTemplate(i) ? SkipTemplate(i) : i + 1;
            valueEnd = std::min(i, n);
            if (i < n)
                ++i;
        } else {
            while (i < n && !css::IsSpace(at(i)) && at(i) != '>')
                i = isTemplate(i) ? SkipTemplate(i) : i + 1;
            valueEnd = std::min(i, n);
        }
        if (attribute.size() == 5 && LowerAscii(attribute) == "style") {
            sawStyle_ = true;
            Lexer lx(lex_, valueStart, valueEnd);
            Block block;
            Declarations(lx, false, block);
            if (block.Any()) {
                Emit(name + "[style]", lt, valueStart, valueEnd, {}, block);
                rules.back().inAttribute = true;
            }
        }
    }
    if (name != "style")
        return i;
    sawStyle_ = true;
    // The sheet runs to the end tag whatever the CSS in it says.
    std::size_t close = i;
    for (;;) {
        const void* found = close < n ? std::memchr(text_.data() + close, '<', n - close) : nullptr;
        if (!found) {
            close = n;
            break;
        }
        close = static_cast<const char*>(found) - text_.data();
        if (StartsWithNoCase(text_, close + 1, "/style") &&
            (close + 7 >= n || css::IsSpace(at(close + 7)) || at(close + 7) == '>' ||
             at(close + 7) == '/'))
            break;
        ++close;
    }
    ReadSheet(i, close);
    return close;
}

bool Reader::ReadPage() {
    const std::size_t n = text_.size();
    std::size_t i = 0;
    while (i < n) {
        const void* lt = std::memchr(text_.data() + i, '<', n - i);
        if (!lt)
            break;
        const std::size_t at = static_cast<const char*>(lt) - text_.data();
        i = at + 1 < n && IsLetter(static_cast<unsigned char>(text_[at + 1])) ? Tag(at) : at + 1;
    }
    return sawStyle_;
}

} // namespace quillmere::oldread
