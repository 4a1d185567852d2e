// A tokenizer of CSS as browsers read it (the CSS Syntax tokenizer), over a byte range of a
// text. Tokens are spans of the text; nothing is copied, and only what a caller asks for is
// decoded. Comments are skipped between tokens; an unterminated one ends the range. Sheets
// written for SCSS and Less compilers also take "//" comments to the end of the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::css {

// A code point as UTF-8; NUL, surrogates and values past U+10FFFF become U+FFFD, as CSS reads
// them.
void AppendUtf8(std::string& out, unsigned long cp);

enum class Tok {
    Ident,
    Function, // a name directly followed by "(": the "(" is part of the token
    AtKeyword,
    Hash,
    String,
    BadString,
    Url,
    BadUrl,
    Delim,
    Number,
    Percentage,
    Dimension,
    Whitespace,
    CDO,
    CDC,
    Colon,
    Semicolon,
    Comma,
    LBracket,
    RBracket,
    LParen,
    RParen,
    LBrace,
    RBrace,
    End,
};

struct Token {
    Tok type = Tok::End;
    std::size_t start = 0, end = 0; // the whole token in the text
    // The name of an ident, function, at-keyword or hash token (without "@", "#" or "("), and
    // the digits of a number, percentage or dimension, still escaped as in the text.
    std::size_t nameStart = 0, nameEnd = 0;
};

inline bool IsNewline(int c) {
    return c == '\n' || c == '\r' || c == '\f';
}
inline bool IsSpace(int c) {
    return c == ' ' || c == '\t' || IsNewline(c);
}
inline bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
inline bool IsHexDigit(int c) {
    return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
// Bytes outside ASCII (and NUL, which a browser reads as U+FFFD) belong to names.
inline bool IsNameStart(int c) {
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || c >= 0x80 || c == 0;
}
inline bool IsNameChar(int c) {
    return IsNameStart(c) || IsDigit(c) || c == '-';
}

class Lexer {
public:
    Lexer(std::string_view text, std::size_t begin, std::size_t end, bool lineComments = false)
        : s_(text), p_(begin), end_(end < text.size() ? end : text.size()),
          lineComments_(lineComments) {}

    Token Next();
    std::size_t Position() const { return p_; }
    // Back to a place already passed, to read the same tokens again another way; or on, past
    // a block found to hold nothing the reader takes.
    void Seek(std::size_t at) { p_ = at; }
    std::size_t End() const { return end_; }

    // A name with its escapes decoded (code points as UTF-8), as the browser compares it.
    std::string Decode(std::size_t start, std::size_t end) const;

private:
    int At(std::size_t i) const { return i < end_ ? static_cast<unsigned char>(s_[i]) : -1; }
    bool ValidEscape(std::size_t i) const { return At(i) == '\\' && !IsNewline(At(i + 1)); }
    bool StartsName(std::size_t i) const;
    bool StartsNumber(std::size_t i) const;
    std::size_t SkipEscape(std::size_t i) const; // i just after the backslash
    std::size_t SkipName(std::size_t i) const;
    std::size_t SkipNumber(std::size_t i) const;
    std::size_t SkipSpace(std::size_t i) const;
    void SkipComments();
    Token Make(Tok type, std::size_t start, std::size_t end);
    Token IdentLike(std::size_t start);
    Token Numeric(std::size_t start);
    Token String(std::size_t start, int quote);
    Token Url(std::size_t start, std::size_t nameEnd, std::size_t i);

    std::string_view s_;
    std::size_t p_;
    std::size_t end_;
    bool lineComments_;
};

} // namespace quillmere::css
