// The colour values of old declarations: hex with and without "#", named and system colours, rgb().
#include "oldcolors.h"
#include "oldread.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quillmere::oldread {

namespace {
// A value quoted in a note is cut to this many bytes.
constexpr std::size_t kNoteValueLimit = 80;

// A value for a note, cut short where it is long (never inside a UTF-8 sequence).
// (Appended piece by piece: GCC 12 at -O3 warns falsely about '"' + a string.)
std::string Quote(std::string_view value) {
    // The note's quoted value: at most the first 80 bytes and then "...", so a longer value gives
    // 83 characters between the quotes. Where byte 80 is a UTF-8 continuation byte (10xxxxxx), the
    // cut steps back to its lead byte, so the whole partial character is dropped.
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

// Empty text passes, so each caller checks the length first.
bool AllHex(std::string_view text) {
    for (char c : text)
        if (!css::IsHexDigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Red in the low byte, green in the next, blue in bits 16–23: FromRgb(0x12, 0x34, 0x56) is
// 0x563412. Every caller passes channels of at most 255, so no channel spills into the next.
ColorValue FromRgb(unsigned r, unsigned g, unsigned b) {
    return r | g << 8 | b << 16;
}

// "RRGGBB" or "RGB" in hexadecimal.
ColorValue FromHexDigits(std::string_view digits) {
    // (c | 0x20) lowers an ASCII letter, so 'B' and 'b' both give 11. Callers pass only 3 or 6 hex
    // digits, which keeps every index in range.
    auto nibble = [&](std::size_t i) {
        const int c = static_cast<unsigned char>(digits[i]);
        return static_cast<unsigned>(css::IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    };
    // Multiplying by 17 repeats a digit: "f80" gives 0xff, 0x88, 0x00, as #ff8800 would.
    if (digits.size() == 3)
        return FromRgb(nibble(0) * 17, nibble(1) * 17, nibble(2) * 17);
    return FromRgb(nibble(0) * 16 + nibble(1), nibble(2) * 16 + nibble(3),
                   nibble(4) * 16 + nibble(5));
}

// The tokens hold offsets into text_, and the lexer decodes escaped names from the same text, so
// both must be of one sheet.
class ValueReader {
public:
    ValueReader(std::string_view text, const Lexer& lexer) : text_(text), lexer_(lexer) {}

    // The tokens of one declaration's value, white space at both ends and !important removed.
    Declared Read(const std::vector<Token>& v, std::string_view property,
                  std::string_view shown) const {
        Declared d;
        // Most values are colours read without a note: the note's words are put together only
        // where one is written.
        const Head head{property, shown};
        // The template checks come first, so a value such as "<%= c %>" is dropped with its own
        // note before any colour reading is tried.
        if (LooksLikeTemplate(v) || HasTemplateDelim(v)) {
            d.note = head.Text() + " dropped: a template expression, not a colour";
            return d;
        }
        if (v.size() == 1 && ReadSingle(v[0], head, d))
            return d;
        if (!v.empty() && v[0].type == Tok::Function && ReadRgb(v, head, d))
            return d;
        d.ok = false;
        d.note = head.Text() + " dropped: not a colour";
        return d;
    }

private:
    // "property: "value"", as a note begins.
    struct Head {
        std::string_view property, shown;
        std::string Text() const { return std::string(property).append(": ") + Quote(shown); }
    };

private:
    std::string_view Span(std::size_t a, std::size_t b) const { return text_.substr(a, b - a); }

    // Braces and "<!--"/"-->" inside one value mean markup or a template, not CSS.
    static bool LooksLikeTemplate(const std::vector<Token>& v) {
        for (const Token& t : v)
            if (t.type == Tok::LBrace || t.type == Tok::RBrace || t.type == Tok::CDO ||
                t.type == Tok::CDC)
                return true;
        return false;
    }

    // The check against '\0' is needed because strchr also finds the string's terminator, which
    // would count a NUL delimiter as a template sign.
    bool HasTemplateDelim(const std::vector<Token>& v) const {
        for (const Token& t : v)
            if (t.type == Tok::Delim && std::strchr("<>$?%", text_[t.start]) != nullptr &&
                text_[t.start] != '\0')
                return true;
        return false;
    }

    // An identifier is tried as a named colour, then a system colour, then as hex without "#". So
    // "abcdef" is read as #abcdef only because no colour has that name.
    bool ReadSingle(const Token& t, const Head& head, Declared& d) const {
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
        // Six hex digits without "#" can tokenize as a Number ("123456") or a Dimension ("00ff00":
        // 00 with unit "ff00"). Hashless reads the whole token span, so both reach the same
        // colour.
        case Tok::Number:
        case Tok::Dimension:
            return Hashless(raw, head, d);
        default:
            return false;
        }
    }

    // Six digits without "#": the old browser took them as a colour.
    static bool Hashless(std::string_view raw, const Head& head, Declared& d) {
        if (raw.size() != 6 || !AllHex(raw))
            return false;
        d.ok = true;
        d.value = FromHexDigits(raw);
        d.note = head.Text() + " has no \"#\": read as #" + std::string(raw) +
                 ", as Internet Explorer read it";
        return true;
    }

    // The sign is taken off by hand because from_chars does not accept a leading "+". A trailing
    // character, or "inf" and "nan", which from_chars can parse, makes the number fail.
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
    bool ReadRgb(const std::vector<Token>& v, const Head& head, Declared& d) const {
        const std::string name = LowerAscii(lexer_.Decode(v[0].nameStart, v[0].nameEnd));
        if (name != "rgb" && name != "rgba")
            return false;
        // Its ")", or none where the sheet ends first: the end of a sheet closes what is open.
        std::size_t close = v.size();
        // The value's first token is the rgb( function, so depth is 1 from the start. close is
        // where the depth comes back to 0, or v.size() if the sheet ended first.
        for (std::size_t i = 0, depth = 0; i < v.size() && close == v.size(); ++i)
            if (v[i].type == Tok::Function || v[i].type == Tok::LParen)
                ++depth;
            else if (v[i].type == Tok::RParen && --depth == 0)
                close = i;
        // Any token after the ")" rejects the whole value, as in "rgb(1,2,3) red".
        if (close + 1 < v.size())
            return false;
        std::array<double, 3> channels{};
        std::size_t count = 0;
        bool alphaShown = false;
        // Commas and spaces are skipped alike, so both syntaxes and any mix of them pass, and "/"
        // is allowed only once three channels are read. A percentage is scaled to 255: 50% gives
        // 127.5, rounded to 128.
        for (std::size_t i = 1; i < close; ++i) {
            const Token& t = v[i];
            if (t.type == Tok::Whitespace || t.type == Tok::Comma)
                continue;
            if (t.type == Tok::Delim && text_[t.start] == '/' && count == 3)
                continue;
            double x = 0;
            if ((t.type != Tok::Number && t.type != Tok::Percentage) || !Number(t, x))
                return false;
            // A fourth number is the alpha. A transparent one (0.5, or 40%) stops the loop, so
            // later tokens go unchecked. An opaque one lets reading go on, and a further number is
            // taken as alpha again.
            if (count == 3)
                alphaShown = t.type == Tok::Percentage ? x < 100 : x < 1;
            else
                channels[count++] = t.type == Tok::Percentage ? x * 255 / 100 : x;
            if (count == 3 && alphaShown)
                break;
        }
        if (count != 3)
            return false;
        // Channels are clamped before rounding: 300 becomes 255 and -4 becomes 0. So
        // rgba(300,0,0,0.5) gives 0x0000FF and the transparency note.
        auto channel = [](double x) {
            return static_cast<unsigned>(std::lround(std::clamp(x, 0.0, 255.0)));
        };
        d.ok = true;
        d.value = FromRgb(channel(channels[0]), channel(channels[1]), channel(channels[2]));
        if (alphaShown)
            d.note = std::string(head.property) + ": the transparency of " + Quote(head.shown) +
                     " is left out: a scrollbar's colours are solid";
        return true;
    }

    std::string_view text_;
    const Lexer& lexer_;
};
} // namespace

// A ValueReader is built for each declaration; it keeps only views and a reference, so text and
// lexer must outlive the call.
Declared ReadColorValue(std::string_view text, const Lexer& lexer, const std::vector<Token>& value,
                        std::string_view property, std::string_view shown) {
    return ValueReader(text, lexer).Read(value, property, shown);
}

} // namespace quillmere::oldread
