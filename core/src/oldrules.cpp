#include "quillmere/oldrules.h"

#include "csstokens.h"
#include "lines.h"
#include "oldcolors.h"
#include "quillmere/modern.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quillmere {

using css::Lexer;
using css::Tok;
using css::Token;

namespace {
constexpr std::array<std::string_view, kRuleColorCount> kWords = {
    "face", "arrow", "highlight", "3dlight", "shadow", "darkshadow", "track", "base"};

// Where a page declares its encoding, it is named in its first few kilobytes.
constexpr std::size_t kCharsetWindow = 4096;
// A value quoted in a note is cut to this many bytes.
constexpr std::size_t kNoteValueLimit = 80;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
    if (text.size() - at < lowerWord.size() || at > text.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i)
        if (Lower(text[at + i]) != lowerWord[i])
            return false;
    return true;
}

bool IsLetter(int c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// ---- Encodings ----

// UTF-16 after its byte-order mark, as UTF-8; a lone surrogate or an odd last byte is U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) -> unsigned {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const unsigned u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const unsigned low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                css::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        css::AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    if (i < bytes.size())
        css::AppendUtf8(out, 0xFFFD);
    return out;
}

enum class DoubleByte { None, ShiftJis, Gbk, Big5 };

// The double-byte encodings whose second bytes can look like ASCII ("\", "{", "}"), by the
// charset a page or a sheet declares.
DoubleByte DeclaredDoubleByte(std::string_view text) {
    const std::string_view head = text.substr(0, kCharsetWindow);
    std::size_t at = 0;
    for (; at < head.size(); ++at)
        if (StartsWithNoCase(head, at, "charset"))
            break;
    if (at >= head.size())
        return DoubleByte::None;
    std::size_t i = at + 7;
    while (i < head.size() && (css::IsSpace(static_cast<unsigned char>(head[i])) ||
                               head[i] == '=' || head[i] == '"' || head[i] == '\''))
        ++i;
    std::size_t end = i;
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                                 head[end] == '-' || head[end] == '_'))
        ++end;
    const std::string name = LowerAscii(head.substr(i, end - i));
    for (std::string_view n : {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j", "cp932",
                               "ms932", "ms_kanji", "csshiftjis"})
        if (name == n)
            return DoubleByte::ShiftJis;
    for (std::string_view n : {"gbk", "gb2312", "gb18030", "cp936", "x-gbk", "chinese", "euc-cn",
                               "csgb2312", "windows-936"})
        if (name == n)
            return DoubleByte::Gbk;
    for (std::string_view n : {"big5", "big5-hkscs", "cp950", "x-x-big5", "csbig5"})
        if (name == n)
            return DoubleByte::Big5;
    return DoubleByte::None;
}

// A copy for the tokenizer in which the second byte of each double-byte character no longer
// looks like ASCII; the rules' texts still come from the bytes as they are.
std::string MaskSecondBytes(std::string_view text, DoubleByte kind) {
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x81)
            continue;
        const bool lead =
            kind == DoubleByte::ShiftJis ? (c <= 0x9F || (c >= 0xE0 && c <= 0xFC)) : c <= 0xFE;
        if (!lead)
            continue;
        const auto next = static_cast<unsigned char>(out[i + 1]);
        if (next >= 0x30 && next <= 0x7E)
            out[i + 1] = static_cast<char>(0x80);
        ++i;
    }
    return out;
}

// A value for a note, cut short where it is long (never inside a UTF-8 sequence).
// (Appended piece by piece: GCC 12 at -O3 warns falsely about '"' + a string.)
std::string Quote(std::string_view value) {
    std::string out(1, '"');
    if (value.size() <= kNoteValueLimit) {
        out.append(value);
    } else {
        std::size_t cut = kNoteValueLimit;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(value.substr(0, cut)).append("...");
    }
    return out += '"';
}

// ---- Values ----

struct Declared {
    bool ok = false;
    ColorValue value = 0;
    std::string note; // why it was dropped, or what was read leniently
};

bool AllHex(std::string_view text) {
    for (char c : text)
        if (!css::IsHexDigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

ColorValue FromRgb(unsigned r, unsigned g, unsigned b) {
    return r | g << 8 | b << 16;
}

// "RRGGBB" or "RGB" in hexadecimal.
ColorValue FromHexDigits(std::string_view digits) {
    auto nibble = [&](std::size_t i) {
        const int c = static_cast<unsigned char>(digits[i]);
        return static_cast<unsigned>(css::IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    };
    if (digits.size() == 3)
        return FromRgb(nibble(0) * 17, nibble(1) * 17, nibble(2) * 17);
    return FromRgb(nibble(0) * 16 + nibble(1), nibble(2) * 16 + nibble(3),
                   nibble(4) * 16 + nibble(5));
}

class ValueReader {
public:
    ValueReader(std::string_view text, const Lexer& lexer) : text_(text), lexer_(lexer) {}

    // The tokens of one declaration's value, white space at both ends and !important removed.
    Declared Read(const std::vector<Token>& v, std::string_view property,
                  std::string_view shown) const {
        Declared d;
        const std::string quoted = Quote(shown);
        const std::string head = std::string(property) + ": " + quoted;
        if (LooksLikeTemplate(v) || HasTemplateDelim(v)) {
            d.note = head + " dropped: a template expression, not a colour";
            return d;
        }
        if (v.size() == 1 && ReadSingle(v[0], head, d))
            return d;
        if (!v.empty() && v[0].type == Tok::Function && ReadRgb(v, property, quoted, d))
            return d;
        d.ok = false;
        d.note = head + " dropped: not a colour";
        return d;
    }

private:
    std::string_view Span(std::size_t a, std::size_t b) const { return text_.substr(a, b - a); }

    static bool LooksLikeTemplate(const std::vector<Token>& v) {
        for (const Token& t : v)
            if (t.type == Tok::LBrace || t.type == Tok::RBrace || t.type == Tok::CDO ||
                t.type == Tok::CDC)
                return true;
        return false;
    }

    bool HasTemplateDelim(const std::vector<Token>& v) const {
        for (const Token& t : v)
            if (t.type == Tok::Delim && std::strchr("<>$?%", text_[t.start]) != nullptr &&
                text_[t.start] != '\0')
                return true;
        return false;
    }

    bool ReadSingle(const Token& t, const std::string& head, Declared& d) const {
        const std::string_view raw = Span(t.start, t.end);
        switch (t.type) {
        case Tok::Hash: {
            const std::string_view digits = Span(t.nameStart, t.nameEnd);
            if ((digits.size() == 3 || digits.size() == 6) && AllHex(digits)) {
                d.ok = true;
                d.value = FromHexDigits(digits);
                return true;
            }
            return false;
        }
        case Tok::Ident: {
            const std::string name = LowerAscii(lexer_.Decode(t.nameStart, t.nameEnd));
            if (const auto named = oldcolors::Named(name)) {
                d.ok = true;
                d.value = *named;
                return true;
            }
            if (const auto system = oldcolors::System(name)) {
                d.ok = true;
                d.value = *system;
                return true;
            }
            return Hashless(raw, head, d);
        }
        case Tok::Number:
        case Tok::Dimension:
            return Hashless(raw, head, d);
        default:
            return false;
        }
    }

    // Six digits without "#": the old browser took them as a colour.
    static bool Hashless(std::string_view raw, const std::string& head, Declared& d) {
        if (raw.size() != 6 || !AllHex(raw))
            return false;
        d.ok = true;
        d.value = FromHexDigits(raw);
        d.note =
            head + " has no \"#\": read as #" + std::string(raw) + ", as Internet Explorer read it";
        return true;
    }

    bool Number(const Token& t, double& value) const {
        std::string_view digits = Span(t.nameStart, t.nameEnd);
        bool negative = false;
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
            negative = digits[0] == '-';
            digits.remove_prefix(1);
        }
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  value, std::chars_format::general);
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            return false;
        if (negative)
            value = -value;
        return true;
    }

    // rgb() and rgba(), with commas or with spaces and "/" before the alpha.
    bool ReadRgb(const std::vector<Token>& v, std::string_view property, const std::string& quoted,
                 Declared& d) const {
        const std::string name = LowerAscii(lexer_.Decode(v[0].nameStart, v[0].nameEnd));
        if ((name != "rgb" && name != "rgba") || v.back().type != Tok::RParen)
            return false;
        std::vector<double> channels;
        bool alphaShown = false;
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            const Token& t = v[i];
            if (t.type == Tok::Whitespace || t.type == Tok::Comma)
                continue;
            if (t.type == Tok::Delim && text_[t.start] == '/' && channels.size() == 3)
                continue;
            double x = 0;
            if ((t.type != Tok::Number && t.type != Tok::Percentage) || !Number(t, x) ||
                channels.size() == 4)
                return false;
            if (channels.size() == 3)
                alphaShown = t.type == Tok::Percentage ? x < 100 : x < 1;
            else
                channels.push_back(t.type == Tok::Percentage ? x * 255 / 100 : x);
            if (channels.size() == 3 && alphaShown)
                break;
        }
        if (channels.size() != 3)
            return false;
        auto channel = [](double x) {
            return static_cast<unsigned>(std::lround(std::clamp(x, 0.0, 255.0)));
        };
        d.ok = true;
        d.value = FromRgb(channel(channels[0]), channel(channels[1]), channel(channels[2]));
        if (alphaShown)
            d.note = std::string(property) + ": the transparency of " + quoted +
                     " is left out: a scrollbar's colours are solid";
        return true;
    }

    std::string_view text_;
    const Lexer& lexer_;
};

// ---- Rules ----

struct Slot {
    bool set = false;
    bool important = false;
    RuleColor color;
};

struct Block {
    std::array<Slot, kRuleColorCount> slots;
    std::vector<std::string> notes;
    bool Any() const {
        for (const Slot& s : slots)
            if (s.set)
                return true;
        return false;
    }
};

enum class Stop { Semicolon, BlockEnd, End };

Tok CloserOf(Tok t) {
    switch (t) {
    case Tok::LParen:
    case Tok::Function:
        return Tok::RParen;
    case Tok::LBracket:
        return Tok::RBracket;
    case Tok::LBrace:
        return Tok::RBrace;
    default:
        return Tok::End;
    }
}

class Reader {
public:
    Reader(std::string_view text, std::string_view lex) : text_(text), lex_(lex) {}

    std::vector<ScrollbarRule> rules;

    // Reads every <style> element and style attribute; false when the text has neither.
    bool ReadPage();
    void ReadSheet(std::size_t begin, std::size_t end);

private:
    Token AtRule(Lexer& lx, const Token& at, std::vector<std::string>& conditions);
    Token QualifiedRule(Lexer& lx, Token t, const std::vector<std::string>& conditions);
    void Declarations(Lexer& lx, bool inBlock, Block& block);
    Stop SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep);
    void SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep);
    int PropertyIndex(const Lexer& lx, const Token& name) const;
    void Apply(const Lexer& lx, const Token& name, int index, std::vector<Token>& value,
               Block& block);
    std::string Collapsed(std::size_t begin, std::size_t end) const;
    void Emit(std::string selector, std::size_t at, const std::vector<std::string>& conditions,
              Block& block);
    int LineOf(std::size_t offset);
    std::size_t SkipTemplate(std::size_t i) const;
    std::size_t Tag(std::size_t lt);

    std::string_view text_;
    std::string_view lex_;
    std::size_t lineOffset_ = 0;
    int line_ = 1;
    bool sawStyle_ = false; // a <style> element or a style attribute
};

int Reader::LineOf(std::size_t offset) {
    if (offset < lineOffset_) {
        lineOffset_ = 0;
        line_ = 1;
    }
    // Lines end with LF, CR LF, or (in old Macintosh files) CR alone.
    const std::string_view span = text_.substr(lineOffset_, offset - lineOffset_);
    line_ += static_cast<int>(std::count(span.begin(), span.end(), '\n'));
    for (std::size_t cr = span.find('\r'); cr != std::string_view::npos;
         cr = span.find('\r', cr + 1)) {
        const std::size_t at = lineOffset_ + cr;
        if (at + 1 >= text_.size() || text_[at + 1] != '\n')
            ++line_;
    }
    lineOffset_ = offset;
    return line_;
}

std::string Reader::Collapsed(std::size_t begin, std::size_t end) const {
    Lexer lx(lex_, begin, end);
    std::string out;
    bool space = false;
    for (Token t = lx.Next(); t.type != Tok::End; t = lx.Next()) {
        if (t.type == Tok::Whitespace) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out.append(text_.substr(t.start, t.end - t.start));
    }
    return out;
}

void Reader::Emit(std::string selector, std::size_t at, const std::vector<std::string>& conditions,
                  Block& block) {
    ScrollbarRule rule;
    rule.selector = std::move(selector);
    rule.line = LineOf(at);
    rule.conditions = conditions;
    for (const std::string& c : conditions)
        rule.notes.push_back("inside " + c);
    for (int i = 0; i < kRuleColorCount; ++i)
        if (block.slots[i].set)
            rule.colors[i] = std::move(block.slots[i].color);
    for (std::string& n : block.notes)
        rule.notes.push_back(std::move(n));
    rules.push_back(std::move(rule));
}

void Reader::SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep) {
    std::vector<Tok> open{closer};
    while (!open.empty()) {
        const Token t = lx.Next();
        if (t.type == Tok::End)
            return;
        if (keep)
            keep->push_back(t);
        if (const Tok c = CloserOf(t.type); c != Tok::End)
            open.push_back(c);
        else if (t.type == open.back())
            open.pop_back();
    }
}

// From t on, to the ";" that ends a declaration (or the "}" of the block it is in).
Stop Reader::SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep) {
    for (;; t = lx.Next()) {
        switch (t.type) {
        case Tok::End:
            return Stop::End;
        case Tok::Semicolon:
            return Stop::Semicolon;
        case Tok::RBrace:
            if (inBlock)
                return Stop::BlockEnd;
            break;
        default:
            break;
        }
        if (keep)
            keep->push_back(t);
        if (const Tok c = CloserOf(t.type); c != Tok::End)
            SkipNested(lx, c, keep);
    }
}

int Reader::PropertyIndex(const Lexer& lx, const Token& name) const {
    std::string_view raw = text_.substr(name.nameStart, name.nameEnd - name.nameStart);
    // The shortest is "scrollbar-face-color"; anything far longer is another property.
    if (raw.size() < 19 || raw.size() > 64)
        return -1;
    std::string lower = raw.find('\\') == std::string_view::npos
                            ? LowerAscii(raw)
                            : LowerAscii(lx.Decode(name.nameStart, name.nameEnd));
    std::string_view n = lower;
    if (n.substr(0, 4) == "-ms-")
        n.remove_prefix(4);
    if (n.substr(0, 10) != "scrollbar-" || n.size() < 16 || n.substr(n.size() - 6) != "-color")
        return -1;
    const std::string_view word = n.substr(10, n.size() - 16);
    for (int i = 0; i < kRuleColorCount; ++i)
        if (word == kWords[i])
            return i;
    return -1;
}

void Reader::Apply(const Lexer& lx, const Token& name, int index, std::vector<Token>& value,
                   Block& block) {
    auto trim = [&] {
        while (!value.empty() && value.back().type == Tok::Whitespace)
            value.pop_back();
    };
    trim();
    std::size_t first = 0;
    while (first < value.size() && value[first].type == Tok::Whitespace)
        ++first;
    value.erase(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(first));
    bool important = false;
    if (!value.empty() && value.back().type == Tok::Ident &&
        LowerAscii(lx.Decode(value.back().nameStart, value.back().nameEnd)) == "important") {
        std::size_t bang = value.size() - 1;
        while (bang > 0 && value[bang - 1].type == Tok::Whitespace)
            --bang;
        if (bang > 0 && value[bang - 1].type == Tok::Delim && text_[value[bang - 1].start] == '!') {
            important = true;
            value.resize(bang - 1);
            trim();
        }
    }
    const std::string shown =
        value.empty() ? std::string() : Collapsed(value.front().start, value.back().end);
    const std::string_view property = text_.substr(name.start, name.end - name.start);
    const Declared d = ValueReader(text_, lx).Read(value, property, shown);
    if (!d.note.empty())
        block.notes.push_back(d.note);
    if (!d.ok)
        return;
    Slot& slot = block.slots[index];
    // An !important declaration keeps its place against a later plain one.
    if (slot.set && slot.important && !important)
        return;
    slot.set = true;
    slot.important = important;
    slot.color = {shown, d.value};
}

void Reader::Declarations(Lexer& lx, bool inBlock, Block& block) {
    std::vector<Token> value;
    for (;;) {
        const Token t = lx.Next();
        Stop stop = Stop::Semicolon;
        switch (t.type) {
        case Tok::End:
            return;
        case Tok::RBrace:
            if (inBlock)
                return;
            stop = SkipTo(lx, lx.Next(), inBlock, nullptr);
            break;
        case Tok::Whitespace:
        case Tok::Semicolon:
            continue;
        case Tok::AtKeyword: {
            // An at-rule among declarations ends at its ";" or with its own block.
            Token n = lx.Next();
            for (; n.type != Tok::End && n.type != Tok::Semicolon && n.type != Tok::LBrace &&
                   !(inBlock && n.type == Tok::RBrace);
                 n = lx.Next())
                if (const Tok c = CloserOf(n.type); c != Tok::End)
                    SkipNested(lx, c, nullptr);
            if (n.type == Tok::LBrace)
                SkipNested(lx, Tok::RBrace, nullptr);
            stop = n.type == Tok::End      ? Stop::End
                   : n.type == Tok::RBrace ? Stop::BlockEnd
                                           : Stop::Semicolon;
            break;
        }
        case Tok::Ident: {
            const int index = PropertyIndex(lx, t);
            Token n = lx.Next();
            while (n.type == Tok::Whitespace)
                n = lx.Next();
            if (n.type != Tok::Colon) {
                stop = SkipTo(lx, n, inBlock, nullptr);
                break;
            }
            value.clear();
            stop = SkipTo(lx, lx.Next(), inBlock, index >= 0 ? &value : nullptr);
            if (index >= 0)
                Apply(lx, t, index, value, block);
            break;
        }
        default:
            stop = SkipTo(lx, t, inBlock, nullptr);
            break;
        }
        if (stop != Stop::Semicolon)
            return;
    }
}

bool IsGroupingRule(const std::string& name) {
    for (std::string_view n :
         {"media", "supports", "document", "-moz-document", "layer", "container"})
        if (name == n)
            return true;
    return false;
}

Token Reader::AtRule(Lexer& lx, const Token& at, std::vector<std::string>& conditions) {
    for (Token t = lx.Next();; t = lx.Next()) {
        switch (t.type) {
        case Tok::End:
            return t;
        case Tok::Semicolon:
            return lx.Next();
        case Tok::RBrace:
            // Inside a block the "}" closes that block and the at-rule goes with it.
            if (!conditions.empty())
                return t;
            continue;
        case Tok::LBrace:
            if (IsGroupingRule(LowerAscii(lx.Decode(at.nameStart, at.nameEnd)))) {
                conditions.push_back(Collapsed(at.start, t.start));
                return lx.Next();
            }
            SkipNested(lx, Tok::RBrace, nullptr);
            return lx.Next();
        default:
            if (const Tok c = CloserOf(t.type); c != Tok::End)
                SkipNested(lx, c, nullptr);
            continue;
        }
    }
}

Token Reader::QualifiedRule(Lexer& lx, Token t, const std::vector<std::string>& conditions) {
    const std::size_t start = t.start;
    bool valid = true;
    for (;; t = lx.Next()) {
        if (t.type == Tok::End)
            return t;
        if (t.type == Tok::LBrace)
            break;
        switch (t.type) {
        case Tok::RBrace:
            if (!conditions.empty())
                return t; // closes the enclosing block; the unfinished rule is dropped
            valid = false;
            break;
        case Tok::Semicolon:
        case Tok::BadString:
        case Tok::BadUrl:
            valid = false;
            break;
        default:
            if (const Tok c = CloserOf(t.type); c != Tok::End)
                SkipNested(lx, c, nullptr);
            break;
        }
    }
    const std::size_t brace = t.start;
    Block block;
    Declarations(lx, true, block);
    if (valid && block.Any()) {
        std::string selector = Collapsed(start, brace);
        if (!selector.empty())
            Emit(std::move(selector), start, conditions, block);
    }
    return lx.Next();
}

void Reader::ReadSheet(std::size_t begin, std::size_t end) {
    Lexer lx(lex_, begin, end);
    std::vector<std::string> conditions;
    Token t = lx.Next();
    for (;;) {
        switch (t.type) {
        case Tok::End:
            return;
        case Tok::Whitespace:
            t = lx.Next();
            continue;
        case Tok::CDO:
        case Tok::CDC:
            if (conditions.empty()) {
                t = lx.Next();
                continue;
            }
            break;
        case Tok::RBrace:
            if (!conditions.empty()) {
                conditions.pop_back();
                t = lx.Next();
                continue;
            }
            break;
        case Tok::AtKeyword:
            t = AtRule(lx, t, conditions);
            continue;
        default:
            break;
        }
        t = QualifiedRule(lx, t, conditions);
    }
}

// ---- Pages ----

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
            if (block.Any())
                Emit(name + "[style]", lt, {}, block);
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

} // namespace

std::string_view RuleColorWord(int index) {
    return kWords.at(static_cast<std::size_t>(index));
}

bool ScrollbarRule::SetsAnyPart() const {
    for (int i = 0; i < kPartCount; ++i)
        if (colors[i])
            return true;
    return false;
}

std::vector<ScrollbarRule> ReadScrollbarRules(std::string_view bytes) {
    std::string decoded;
    std::string_view text = bytes;
    const auto b0 = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    const auto b1 = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
        decoded = FromUtf16(bytes.substr(2), b0 == 0xFE);
        text = decoded;
    } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::string masked;
    std::string_view lex = text;
    if (const DoubleByte kind = DeclaredDoubleByte(text); kind != DoubleByte::None) {
        masked = MaskSecondBytes(text, kind);
        lex = masked;
    }
    Reader reader(text, lex);
    if (!reader.ReadPage()) {
        reader.rules.clear();
        reader.ReadSheet(0, text.size());
    }
    return std::move(reader.rules);
}

ScrollbarDesign DesignFromRule(const ScrollbarRule& rule, const ScrollbarDesign& current) {
    ScrollbarDesign design = current;
    const auto& base = rule.colors[kRuleBase];
    if (base)
        design.SetBaseColor(base->value);
    if (!rule.SetsAnyPart()) {
        design.SetBaseMode(base.has_value() || current.BaseMode());
        return design;
    }
    design.SetBaseMode(false);
    const auto derived =
        base ? DeriveFromBaseColor(base->value) : std::array<ColorValue, kPartCount>{};
    for (ScrollbarPart part : kAllParts) {
        const int i = PartIndex(part);
        const ColorValue value = rule.colors[i] ? rule.colors[i]->value
                                 : base         ? derived[i]
                                                : StartingColor(part);
        design.SetPartColor(part, value);
    }
    return design;
}

bool IsPageSelector(std::string_view selector) {
    const std::string s = LowerAscii(selector);
    for (std::string_view page : {"html", "body", ":root", "*", "html[style]", "body[style]"})
        if (s == page)
            return true;
    return false;
}

namespace {
// The selectors of a list, split at the commas outside brackets, parentheses and strings.
std::vector<std::string> SplitSelectorList(std::string_view list) {
    std::vector<std::string> out;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (i < list.size() && c == '\\') {
            ++i;
            continue;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == ',' && (depth == 0 || i == list.size())) {
            std::string_view one = list.substr(start, i - start);
            while (!one.empty() && one.front() == ' ')
                one.remove_prefix(1);
            while (!one.empty() && one.back() == ' ')
                one.remove_suffix(1);
            if (!one.empty())
                out.emplace_back(one);
            start = i + 1;
        }
    }
    return out;
}

// A text that may stand inside a CSS comment.
std::string CommentSafe(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')
            out += ' ';
    }
    return out;
}
} // namespace

std::string GenerateModernCSSForRules(const std::vector<ScrollbarRule>& rules,
                                      const ModernStyle& style) {
    detail::LineWriter out;
    out.Line("/* Scrollbar colours carried over by Quillmere */");
    ScrollbarDesign start;
    start.SetStyle(style);
    for (const ScrollbarRule& rule : rules) {
        const ScrollbarDesign design = DesignFromRule(rule, start);
        bool page = false;
        std::vector<std::string> scoped;
        for (std::string& one : SplitSelectorList(rule.selector)) {
            if (IsPageSelector(one))
                page = true;
            else
                scoped.push_back(std::move(one));
        }
        out.Line("/* " + CommentSafe(rule.selector) + ", line " + std::to_string(rule.line) +
                 " */");
        for (const std::string& condition : rule.conditions)
            out.Line(condition + " {");
        if (page)
            out.Block(ModernScrollbarRules(design, {}));
        if (!scoped.empty())
            out.Block(ModernScrollbarRules(design, scoped));
        for (std::size_t i = 0; i < rule.conditions.size(); ++i)
            out.Line("}");
    }
    return out.Take();
}

} // namespace quillmere
