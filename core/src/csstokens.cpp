/*
 * Splits CSS text into tokens in the manner of the CSS Syntax tokenizer. Next skips comments from
 * p_, looks at the first character and hands off to Numeric, IdentLike, String or Url, each
 * finishing through Make so that p_ lands where the token ends. Tokens hold only offsets into the
 * text, with nameStart and nameEnd marking a name or a number's digits, and Decode later turns a
 * range into UTF-8 with its escapes resolved. At gives a negative value past the end, which every
 * scanner takes as end of input.
 */
#include "csstokens.h"

#include <cstring>

namespace quillmere::css {

// A NUL, a surrogate or anything past U+10FFFF becomes U+FFFD before encoding; 0xE9 gives C3 A9,
// 0x1F600 gives F0 9F 98 80.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Called only on hex digits: setting bit 0x20 folds 'A'..'F' to lower case, so 'B' gives 11.
int HexValue(int c) {
    return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}
} // namespace

// A "-" starts a name when a name character, a second "-" (as in "--x") or an escape follows it.
bool Lexer::StartsName(std::size_t i) const {
    const int c = At(i);
    if (c == '-')
        return IsNameStart(At(i + 1)) || At(i + 1) == '-' || ValidEscape(i + 1);
    if (c == '\\')
        return ValidEscape(i);
    return c >= 0 && IsNameStart(c);
}

// A sign may lead, and "." counts only with a digit after it: "+.5" starts a number, "-.x" does
// not.
bool Lexer::StartsNumber(std::size_t i) const {
    int c = At(i);
    if (c == '+' || c == '-')
        c = At(++i);
    if (c == '.')
        return IsDigit(At(i + 1));
    return IsDigit(c);
}

// i is just past the backslash. An escaped non-hex character is one character (none at end of
// input); a hex escape takes up to six digits and then one white space character, CR LF counting
// as one, so "\41 x" ends at "x".
std::size_t Lexer::SkipEscape(std::size_t i) const {
    if (!IsHexDigit(At(i)))
        return At(i) < 0 ? i : i + 1;
    const std::size_t last = i + 6;
    while (i < last && IsHexDigit(At(i)))
        ++i;
    if (At(i) == '\r' && At(i + 1) == '\n')
        return i + 2;
    return IsSpace(At(i)) ? i + 1 : i;
}

std::size_t Lexer::SkipName(std::size_t i) const {
    for (;;) {
        const int c = At(i);
        if (c >= 0 && IsNameChar(c))
            ++i;
        else if (ValidEscape(i))
            i = SkipEscape(i + 1);
        else
            return i;
    }
}

std::size_t Lexer::SkipNumber(std::size_t i) const {
    if (At(i) == '+' || At(i) == '-')
        ++i;
    while (IsDigit(At(i)))
        ++i;
    if (At(i) == '.' && IsDigit(At(i + 1))) {
        i += 2;
        while (IsDigit(At(i)))
            ++i;
    }
    // The exponent is taken only when digits follow the "e" and its sign, so "1em" stops after "1"
    // and leaves "em" for the unit, while "1e3" is one number.
    if ((At(i) | 0x20) == 'e') {
        const std::size_t sign = (At(i + 1) == '+' || At(i + 1) == '-') ? 1 : 0;
        if (IsDigit(At(i + 1 + sign))) {
            i += 2 + sign;
            while (IsDigit(At(i)))
                ++i;
        }
    }
    return i;
}

std::size_t Lexer::SkipSpace(std::size_t i) const {
    while (IsSpace(At(i)))
        ++i;
    return i;
}

// Loops so that back-to-back comments are all skipped; "//" comments count only when lineComments_
// is set and stop before the newline, which stays for the next token.
void Lexer::SkipComments() {
    while (p_ + 1 < end_ && s_[p_] == '/') {
        if (s_[p_ + 1] == '/' && lineComments_) {
            std::size_t at = p_ + 2;
            while (at < end_ && !IsNewline(static_cast<unsigned char>(s_[at])))
                ++at;
            p_ = at;
            continue;
        }
        if (s_[p_ + 1] != '*')
            return;
        std::size_t from = p_ + 2;
        p_ = end_;
        while (from < end_) {
            const void* star = std::memchr(s_.data() + from, '*', end_ - from);
            if (!star)
                break;
            const std::size_t at = static_cast<const char*>(star) - s_.data();
            if (at + 1 < end_ && s_[at + 1] == '/') {
                p_ = at + 2;
                break;
            }
            from = at + 1;
        }
    }
}

// Every token is finished here, moving p_ to its end, where the next call to Next starts.
Token Lexer::Make(Tok type, std::size_t start, std::size_t end) {
    p_ = end;
    Token t;
    t.type = type;
    t.start = start;
    t.end = end;
    return t;
}

Token Lexer::Next() {
    SkipComments();
    const std::size_t start = p_;
    const int c = At(start);
    switch (c) {
    case -1:
        return Make(Tok::End, start, start);
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
        return Make(Tok::Whitespace, start, SkipSpace(start));
    case '"':
    case '\'':
        return String(start, c);
    case '#':
        if ((At(start + 1) >= 0 && IsNameChar(At(start + 1))) || ValidEscape(start + 1)) {
            Token t = Make(Tok::Hash, start, SkipName(start + 1));
            t.nameStart = start + 1;
            t.nameEnd = t.end;
            return t;
        }
        break;
    case '(':
        return Make(Tok::LParen, start, start + 1);
    case ')':
        return Make(Tok::RParen, start, start + 1);
    case '[':
        return Make(Tok::LBracket, start, start + 1);
    case ']':
        return Make(Tok::RBracket, start, start + 1);
    case '{':
        return Make(Tok::LBrace, start, start + 1);
    case '}':
        return Make(Tok::RBrace, start, start + 1);
    case ',':
        return Make(Tok::Comma, start, start + 1);
    case ':':
        return Make(Tok::Colon, start, start + 1);
    case ';':
        return Make(Tok::Semicolon, start, start + 1);
    case '+':
    case '.':
        if (StartsNumber(start))
            return Numeric(start);
        break;
    case '-':
        if (StartsNumber(start))
            return Numeric(start);
        // CDC must be tried before the name, because StartsName accepts "--" and would make "-->"
        // an identifier.
        if (At(start + 1) == '-' && At(start + 2) == '>')
            return Make(Tok::CDC, start, start + 3);
        if (StartsName(start))
            return IdentLike(start);
        break;
    case '<':
        if (At(start + 1) == '!' && At(start + 2) == '-' && At(start + 3) == '-')
            return Make(Tok::CDO, start, start + 4);
        break;
    case '@':
        if (StartsName(start + 1)) {
            Token t = Make(Tok::AtKeyword, start, SkipName(start + 1));
            t.nameStart = start + 1;
            t.nameEnd = t.end;
            return t;
        }
        break;
    case '\\':
        if (ValidEscape(start))
            return IdentLike(start);
        break;
    default:
        if (IsDigit(c))
            return Numeric(start);
        if (IsNameStart(c))
            return IdentLike(start);
        break;
    }
    // Anything unmatched, such as a lone "@" or "<", is a one-character Delim, so each call moves
    // forward except at the end.
    return Make(Tok::Delim, start, start + 1);
}

// nameStart and nameEnd mark the number's own characters: "12px" gives a Dimension with "12" in
// [nameStart, nameEnd) and its unit after it.
Token Lexer::Numeric(std::size_t start) {
    const std::size_t digitsEnd = SkipNumber(start);
    Token t;
    if (StartsName(digitsEnd))
        t = Make(Tok::Dimension, start, SkipName(digitsEnd));
    else if (At(digitsEnd) == '%')
        t = Make(Tok::Percentage, start, digitsEnd + 1);
    else
        t = Make(Tok::Number, start, digitsEnd);
    t.nameStart = start;
    t.nameEnd = digitsEnd;
    return t;
}

Token Lexer::IdentLike(std::size_t start) {
    const std::size_t nameEnd = SkipName(start);
    Token t;
    if (At(nameEnd) == '(') {
        const bool url = nameEnd - start == 3 && (At(start) | 0x20) == 'u' &&
                         (At(start + 1) | 0x20) == 'r' && (At(start + 2) | 0x20) == 'l';
        std::size_t i = nameEnd + 1;
        // An unquoted url( argument is one Url token; with a quote it stays a Function and the
        // string is its own token. The loop leaves at most one white space character, so "url(
        // 'a')" looks past it to the quote.
        if (url) {
            while (IsSpace(At(i)) && IsSpace(At(i + 1)))
                ++i;
            const int next = IsSpace(At(i)) ? At(i + 1) : At(i);
            if (next != '"' && next != '\'')
                return Url(start, nameEnd, i);
        }
        t = Make(Tok::Function, start, nameEnd + 1);
    } else {
        t = Make(Tok::Ident, start, nameEnd);
    }
    t.nameStart = start;
    t.nameEnd = nameEnd;
    return t;
}

// The end of input still closes a String; a raw newline makes a BadString that stops before the
// newline. A backslash before a newline (CR LF as one) continues the string, and a backslash at
// the very end is taken alone.
Token Lexer::String(std::size_t start, int quote) {
    std::size_t i = start + 1;
    for (;;) {
        const int c = At(i);
        if (c == quote)
            return Make(Tok::String, start, i + 1);
        if (c < 0)
            return Make(Tok::String, start, i);
        if (IsNewline(c))
            return Make(Tok::BadString, start, i);
        if (c == '\\') {
            const int next = At(i + 1);
            if (next < 0)
                ++i;
            else if (next == '\r' && At(i + 2) == '\n')
                i += 3;
            else if (IsNewline(next))
                i += 2;
            else
                i = SkipEscape(i + 1);
            continue;
        }
        // Runs of plain characters go by in one step.
        std::size_t j = i + 1;
        for (; j < end_; ++j) {
            const char d = s_[j];
            if (d == quote || d == '\\' || d == '\n' || d == '\r' || d == '\f')
                break;
        }
        i = j;
    }
}

// i is just past "(". White space is allowed only before the closing ")", so "url(a b)" is a
// BadUrl, as is one holding a quote, "(", a backslash that starts no escape, DEL or a control
// character other than tab. A missing ")" ends the token at the end of input.
Token Lexer::Url(std::size_t start, std::size_t nameEnd, std::size_t i) {
    i = SkipSpace(i);
    Token t;
    t.nameStart = start;
    t.nameEnd = nameEnd;
    for (;;) {
        const int c = At(i);
        if (c == ')' || c < 0) {
            t.type = Tok::Url;
            t.start = start;
            t.end = p_ = c < 0 ? i : i + 1;
            return t;
        }
        if (IsSpace(c)) {
            i = SkipSpace(i);
            if (At(i) == ')' || At(i) < 0)
                continue;
        } else if (c == '\\' && ValidEscape(i)) {
            i = SkipEscape(i + 1);
            continue;
        } else if (c != '"' && c != '\'' && c != '(' && c != '\\' && c != 0x7F &&
                   !(c < 0x20 && c != '\t')) {
            ++i;
            continue;
        }
        // A bad url: the rest up to ")" goes with it.
        for (;;) {
            const int d = At(i);
            if (d < 0 || d == ')') {
                t.type = Tok::BadUrl;
                t.start = start;
                t.end = p_ = d < 0 ? i : i + 1;
                return t;
            }
            i = ValidEscape(i) ? SkipEscape(i + 1) : i + 1;
        }
    }
}

// "\31 0" gives "10", since the space after a hex escape is dropped. "\:" gives ":", and a NUL or
// a backslash at the end of the range gives U+FFFD.
std::string Lexer::Decode(std::size_t start, std::size_t end) const {
    std::string out;
    for (std::size_t i = start; i < end;) {
        if (s_[i] != '\\') {
            out += s_[i] == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, s_[i]);
            ++i;
            continue;
        }
        ++i;
        if (i >= end) {
            AppendUtf8(out, 0xFFFD);
            break;
        }
        if (!IsHexDigit(static_cast<unsigned char>(s_[i]))) {
            out += s_[i++];
            continue;
        }
        unsigned long cp = 0;
        for (int n = 0; n < 6 && i < end && IsHexDigit(static_cast<unsigned char>(s_[i])); ++n)
            cp = cp * 16 + HexValue(static_cast<unsigned char>(s_[i++]));
        AppendUtf8(out, cp);
        if (i < end && s_[i] == '\r' && i + 1 < end && s_[i + 1] == '\n')
            i += 2;
        else if (i < end && IsSpace(static_cast<unsigned char>(s_[i])))
            ++i;
    }
    return out;
}

} // namespace quillmere::css
