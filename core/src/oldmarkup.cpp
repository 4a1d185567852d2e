// The markup of pages and templates around their <style> elements and style attributes, read
// as browsers tokenize it: comments and the text of raw-text elements hold no markup.
#include "oldread.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere::oldread {

namespace {
// Elements whose content is text up to their end tag, not markup; <plaintext> has no end.
constexpr std::string_view kRawText[] = {"script", "style",   "title",    "textarea", "xmp",
                                         "iframe", "noembed", "noframes", "plaintext"};

// Numeric references to 0x80-0x9F stand for windows-1252's characters there, as HTML reads
// them; the five it leaves undefined stay as they are.
constexpr unsigned short kC1[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The named references that can stand in CSS text. `bare`: HTML takes it without its ";" too.
struct Named {
    std::string_view name;
    unsigned long cp;
    bool bare = false;
};
constexpr Named kNamed[] = {
    {"amp", '&', true},   {"AMP", '&', true}, {"lt", '<', true},   {"LT", '<', true},
    {"gt", '>', true},    {"GT", '>', true},  {"quot", '"', true}, {"QUOT", '"', true},
    {"nbsp", 0xA0, true}, {"apos", '\''},     {"num", '#'},        {"colon", ':'},
    {"semi", ';'},        {"lpar", '('},      {"rpar", ')'},       {"comma", ','},
    {"period", '.'},      {"excl", '!'},      {"sol", '/'},        {"bsol", '\\'},
    {"lbrace", '{'},      {"lcub", '{'},      {"rbrace", '}'},     {"rcub", '}'},
    {"lsqb", '['},        {"lbrack", '['},    {"rsqb", ']'},       {"rbrack", ']'},
    {"percnt", '%'},      {"dollar", '$'},    {"plus", '+'},       {"equals", '='},
    {"ast", '*'},         {"midast", '*'},    {"quest", '?'},      {"commat", '@'},
    {"Hat", '^'},         {"lowbar", '_'},    {"grave", '`'},      {"verbar", '|'},
    {"vert", '|'},        {"Tab", '\t'},      {"NewLine", '\n'},   {"hyphen", 0x2010},
    {"dash", 0x2010},     {"minus", 0x2212},
};

bool IsAlnum(char c) {
    return IsLetter(static_cast<unsigned char>(c)) || css::IsDigit(static_cast<unsigned char>(c));
}

bool IsRawText(std::string_view name) {
    // Asked of every tag: most names are too short or start with another letter.
    if (name.size() < 3 || std::strchr("stxinp", name[0]) == nullptr)
        return false;
    return std::find(std::begin(kRawText), std::end(kRawText), name) != std::end(kRawText);
}

// The sheets of single-file components and of pages that compile their styles in the browser.
bool IsPreprocessed(std::string_view attribute, std::string_view value) {
    const std::string v = LowerAscii(value);
    if (attribute == "lang")
        return v == "scss" || v == "less" || v == "sass";
    return attribute == "type" &&
           (v == "text/scss" || v == "text/less" || v == "text/x-scss" || v == "text/x-less");
}
} // namespace

std::string DecodeReferences(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    std::size_t i = 0;
    while (i < v.size()) {
        const std::size_t amp = v.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(v.substr(i));
            break;
        }
        out.append(v.substr(i, amp - i));
        i = amp + 1;
        if (i < v.size() && v[i] == '#') {
            std::size_t j = i + 1;
            const bool hex = j < v.size() && (v[j] | 0x20) == 'x';
            j += hex ? 1 : 0;
            const std::size_t digits = j;
            unsigned long cp = 0;
            for (; j < v.size(); ++j) {
                const int c = static_cast<unsigned char>(v[j]);
                if (!(hex ? css::IsHexDigit(c) : css::IsDigit(c)))
                    break;
                const int d = css::IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
                cp = std::min<unsigned long>(cp * (hex ? 16 : 10) + d, 0x110000);
            }
            if (j == digits) {
                out += '&'; // "&#" with no digits is text
                continue;
            }
            if (j < v.size() && v[j] == ';')
                ++j;
            if (cp >= 0x80 && cp <= 0x9F)
                cp = kC1[cp - 0x80];
            css::AppendUtf8(out, cp);
            i = j;
            continue;
        }
        std::size_t j = i;
        while (j < v.size() && IsAlnum(v[j]))
            ++j;
        const std::string_view name = v.substr(i, j - i);
        const bool semicolon = j < v.size() && v[j] == ';';
        // In an attribute value a name without its ";" before "=" is text ("?a=1&lt=2").
        const auto known = std::find_if(std::begin(kNamed), std::end(kNamed), [&](const Named& n) {
            return n.name == name && (semicolon || (n.bare && (j >= v.size() || v[j] != '=')));
        });
        if (known == std::end(kNamed)) {
            out += '&';
            continue;
        }
        css::AppendUtf8(out, known->cp);
        i = j + (semicolon ? 1 : 0);
    }
    return out;
}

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

// "<!--" at lt: where the markup after the comment begins. Internet Explorer read the content
// of its conditional comments ("<!--[if lt IE 7]> ... <![endif]-->"), and the pages that hold
// them were written for it, so that content is markup.
std::size_t Reader::Comment(std::size_t lt) const {
    const std::size_t n = text_.size();
    std::size_t i = lt + 4;
    if (i < n && text_[i] == '[' && StartsWithNoCase(text_, i + 1, "if")) {
        const std::size_t close = text_.find('>', i);
        return close == std::string_view::npos ? n : close + 1;
    }
    // "<!-->" and "<!--->" are whole comments.
    if (i < n && text_[i] == '>')
        return i + 1;
    if (i + 1 < n && text_[i] == '-' && text_[i + 1] == '>')
        return i + 2;
    for (; i < n; ++i) {
        i = text_.find("--", i);
        if (i == std::string_view::npos)
            return n;
        if (i + 2 < n && text_[i + 2] == '>')
            return i + 3;
        if (i + 3 < n && text_[i + 2] == '!' && text_[i + 3] == '>')
            return i + 4;
    }
    return n;
}

// Where the end tag of a raw-text element stands (its "<"), searched from `from`; the end of
// the text where it has none.
std::size_t Reader::EndTag(std::size_t from, std::string_view name) const {
    const std::size_t n = text_.size();
    for (std::size_t close = from; close < n; ++close) {
        const void* found = std::memchr(text_.data() + close, '<', n - close);
        if (!found)
            break;
        close = static_cast<const char*>(found) - text_.data();
        const std::size_t after = close + 2 + name.size();
        if (close + 1 < n && text_[close + 1] == '/' && StartsWithNoCase(text_, close + 2, name) &&
            (after >= n || css::IsSpace(static_cast<unsigned char>(text_[after])) ||
             text_[after] == '>' || text_[after] == '/'))
            return close;
    }
    return n;
}

void Reader::StyleAttribute(std::string_view element, std::size_t lt, std::size_t begin,
                            std::size_t end) {
    Block block;
    const std::string_view value = text_.substr(begin, end - begin);
    const bool references = value.find('&') != std::string_view::npos;
    // Without the word, an escape or a reference, no scrollbar property can stand in it.
    if (shortcuts && !references && !WordWithin(begin, end) &&
        value.find('\\') == std::string_view::npos)
        return;
    if (!references) {
        Lexer lx = LexerOf(begin, end);
        Declarations(lx, false, block);
    } else {
        // The browser decodes character references before the CSS is read ("&#35;FF0000").
        const std::string decoded = DecodeReferences(value);
        const std::string masked =
            mask == DoubleByte::None ? std::string() : MaskSecondBytes(decoded, mask);
        Reader inner(decoded, mask == DoubleByte::None ? std::string_view(decoded) : masked);
        Lexer lx = inner.LexerOf(0, decoded.size());
        inner.Declarations(lx, false, block);
    }
    if (block.Any()) {
        Emit(LowerAscii(element).append("[style]"), LineOf(lt), begin, end, {}, block,
             rules.size());
        rules.back().inAttribute = true;
    }
}

namespace {
// What ends a tag's name, an attribute's name or an unquoted value; "<" only where server-side
// code begins there.
enum : unsigned char { kSpace = 1, kSlash = 2, kClose = 4, kEquals = 8, kOpen = 16 };
constexpr std::array<unsigned char, 256> kMarkup = [] {
    std::array<unsigned char, 256> table{};
    for (const char c : std::string_view(" \t\n\r\f"))
        table[static_cast<unsigned char>(c)] = kSpace;
    table['/'] = kSlash;
    table['>'] = kClose;
    table['='] = kEquals;
    table['<'] = kOpen;
    return table;
}();
// Where `a` or `b` first stands from `from` on; the end of the text where neither does.
std::size_t FindEither(std::string_view text, std::size_t from, char a, char b) {
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes a step: most values and runs of text are short, and two searches of the
    // library would each cost more than this one pass.
    const __m128i wantA = _mm_set1_epi8(a), wantB = _mm_set1_epi8(b);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (const int bits = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB))))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
    }
#endif
    while (i < text.size() && text[i] != a && text[i] != b)
        ++i;
    return std::min(i, text.size());
}
} // namespace

// Reads the tag that starts at "<" + letter; returns where the text after it begins.
std::size_t Reader::Tag(std::size_t lt) {
    const std::size_t n = text_.size();
    const char* const s = text_.data();
    auto is = [&](std::size_t i, unsigned char kinds) {
        return (kMarkup[static_cast<unsigned char>(s[i])] & kinds) != 0;
    };
    auto isTemplate = [&](std::size_t i) {
        return i + 1 < n && s[i] == '<' && (s[i + 1] == '?' || s[i + 1] == '%');
    };
    std::size_t i = lt + 1;
    while (i < n && !is(i, kSpace | kSlash | kClose))
        ++i;
    // The name as written, and in lower case where it is short enough to be one that matters.
    const std::string_view written = text_.substr(lt + 1, i - lt - 1);
    char lowered[16];
    const std::size_t length = written.size() < sizeof lowered ? written.size() : 0;
    for (std::size_t k = 0; k < length; ++k)
        lowered[k] = Lower(written[k]);
    const std::string_view name(lowered, length);
    bool styled = false; // a second style attribute on an element is dropped, as any repeat is
    bool preprocessed = false;
    bool selfClosing = false;
    for (;;) {
        while (i < n && is(i, kSpace | kSlash))
            ++i;
        if (i >= n)
            return n;
        if (s[i] == '>') {
            selfClosing = s[i - 1] == '/';
            ++i;
            break;
        }
        if (isTemplate(i)) {
            i = SkipTemplate(i);
            continue;
        }
        const std::size_t nameStart = i;
        for (++i; i < n; ++i) {
            while (i < n && !is(i, kSpace | kSlash | kClose | kEquals | kOpen))
                ++i;
            if (i >= n || s[i] != '<' || isTemplate(i))
                break;
        }
        const std::string_view attribute = text_.substr(nameStart, i - nameStart);
        std::size_t j = i;
        while (j < n && is(j, kSpace))
            ++j;
        if (j >= n || s[j] != '=')
            continue;
        i = j + 1;
        while (i < n && is(i, kSpace))
            ++i;
        std::size_t valueStart = i, valueEnd = i;
        if (i < n && (s[i] == '"' || s[i] == '\'')) {
            const char quote = s[i];
            valueStart = ++i;
            // To the closing quote at once, unless a template may stand before it.
            while ((i = FindEither(text_, i, quote, '<')) < n && s[i] != quote)
                i = isTemplate(i) ? SkipTemplate(i) : i + 1;
            valueEnd = std::min(i, n);
            if (i < n)
                ++i;
        } else {
            while (i < n && !is(i, kSpace | kClose))
                i = isTemplate(i) ? SkipTemplate(i) : i + 1;
            valueEnd = std::min(i, n);
        }
        if (attribute.size() == 5 && StartsWithNoCase(attribute, 0, "style")) {
            sawStyle_ = true;
            if (!styled)
                StyleAttribute(written, lt, valueStart, valueEnd);
            styled = true;
        } else if (name == "style" && attribute.size() == 4) {
            preprocessed =
                preprocessed || IsPreprocessed(LowerAscii(attribute),
                                               text_.substr(valueStart, valueEnd - valueStart));
        }
    }
    if (!IsRawText(name) || (components && selfClosing))
        return i;
    if (name == "plaintext")
        return n;
    // The content runs to the end tag whatever it says, or to the end of the text.
    const std::size_t close = EndTag(i, name);
    if (name == "style") {
        sawStyle_ = true;
        ReadSheet(i, close, preprocessed);
    }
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
        if (at + 1 < n && IsLetter(static_cast<unsigned char>(text_[at + 1])))
            i = Tag(at);
        else if (at + 3 < n && text_[at + 1] == '!' && text_[at + 2] == '-' && text_[at + 3] == '-')
            i = Comment(at);
        else
            i = at + 1;
    }
    return sawStyle_;
}

} // namespace quillmere::oldread
