// What the reader of sheets passes over without the tokenizer: plain rule blocks that cannot
// set a colour, and the blocks past its caps, which it names where they would have.
#include "oldread.h"
#include "prefilter.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere::oldread {

namespace {
// Whether a block passed over names one of the old colour properties (escapes aside).
bool NamesOldColours(std::string_view block) {
    const std::string lower = LowerAscii(block);
    for (std::size_t at = lower.find("scrollbar-"); at != std::string::npos;
         at = lower.find("scrollbar-", at + 1)) {
        const std::string_view rest = std::string_view(lower).substr(at + 10);
        for (std::string_view part :
             {"face", "track", "arrow", "base", "highlight", "shadow", "3dlight", "darkshadow"})
            if (rest.substr(0, part.size()) == part)
                return true;
    }
    return false;
}
} // namespace

void Reader::PassedOver(std::size_t begin, std::size_t end, const char* why) {
    if (NamesOldColours(text_.substr(begin, end - begin)))
        leftOut.push_back("line " + std::to_string(LineOf(begin)) + ": " + why);
}

bool Reader::WordWithin(std::size_t from, std::size_t to) const {
    if (from < wordFrom_ || (wordAt_ != std::string_view::npos && from > wordAt_)) {
        wordFrom_ = from;
        wordAt_ = detail::FindScrollbarWord(lex_, from);
    }
    return wordAt_ != std::string_view::npos && wordAt_ + 9 <= to;
}

namespace {
// The bytes at which a pass over a plain rule must look: everything else is as plain to the
// tokenizer as to the pass.
constexpr std::array<bool, 256> kLookAt = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("{}\"'\\[]/()"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

std::size_t NextToLookAt(std::string_view text, std::size_t i, std::size_t end) {
#if defined(__SSE2__)
    // Sixteen bytes a step. "[" and "{", "]" and "}" differ only in the bit 0x20, "(" and ")"
    // only in the lowest.
    const __m128i x20 = _mm_set1_epi8(0x20), xFE = _mm_set1_epi8(static_cast<char>(0xFE));
    for (; i + 16 <= end; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i folded = _mm_or_si128(c, x20);
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')),
                                   _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_and_si128(c, xFE), _mm_set1_epi8('(')));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('"')),
                                             _mm_cmpeq_epi8(c, _mm_set1_epi8('\''))));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\\')),
                                             _mm_cmpeq_epi8(c, _mm_set1_epi8('/'))));
        if (const int bits = _mm_movemask_epi8(hit))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
    }
#endif
    while (i < end && !kLookAt[static_cast<unsigned char>(text[i])])
        ++i;
    return i;
}

bool UrlBefore(std::string_view text, std::size_t from, std::size_t paren) {
    return paren >= from + 3 && StartsWithNoCase(text, paren - 3, "url");
}

// At a "/": past the comment it begins, if it begins one (i at its last "/"); false where the
// comment does not end before `end`.
bool PassComment(std::string_view text, std::size_t& i, std::size_t end) {
    if (i + 1 >= end || text[i + 1] != '*')
        return true;
    const std::size_t close = text.find("*/", i + 2);
    if (close == std::string_view::npos || close + 2 > end)
        return false;
    i = close + 1;
    return true;
}
} // namespace

// Where a rule's block begins (its "{"), found without the tokenizer, from the first token of
// its prelude; npos where the prelude is not plain. Plain: no string, escape or "}"; comments
// whole; the "{" outside any brackets or parentheses, which keep their pairs as the
// tokenizer's blocks do. (What else makes a rule invalid, a ";" or a bad url(), drops it
// whole, as passing over it does.)
std::size_t Reader::PlainPreludeEnd(std::size_t from, std::size_t end) const {
    char open[8];
    std::size_t depth = 0;
    for (std::size_t i = from;; ++i) {
        i = NextToLookAt(lex_, i, end);
        if (i >= end)
            return std::string_view::npos;
        switch (const char c = lex_[i]) {
        case '{':
            return depth ? std::string_view::npos : i;
        case '(':
        case '[':
            if (depth == sizeof open)
                return std::string_view::npos;
            open[depth++] = c == '(' ? ')' : ']';
            break;
        case ')':
        case ']':
            // A closer of another pair is a token of its own, as in the tokenizer's blocks.
            if (depth && open[depth - 1] == c)
                --depth;
            break;
        case '/':
            if (!PassComment(lex_, i, end))
                return std::string_view::npos;
            break;
        default:
            return std::string_view::npos;
        }
    }
}

// Where a rule's block ends (just past its "}"), found without the tokenizer, when the block is
// plain enough that the tokenizer could not end it elsewhere and holds no "scrollbar" in any
// case; npos otherwise. Plain: no string, escape, bracket or nested block; comments whole; a
// "}" inside parentheses belongs to them, as to a function; an unquoted url() runs to its ")"
// (and is left to the tokenizer where anything in it, or a name run into it, could make it end
// elsewhere).
std::size_t Reader::PlainBlockEnd(std::size_t from, std::size_t end) const {
    std::size_t depth = 0;
    for (std::size_t i = from;; ++i) {
        i = NextToLookAt(lex_, i, end);
        if (i >= end)
            return std::string_view::npos;
        switch (lex_[i]) {
        case '}':
            if (depth)
                break;
            return WordWithin(from, i) ? std::string_view::npos : i + 1;
        case '/':
            if (!PassComment(lex_, i, end))
                return std::string_view::npos;
            break;
        case '(':
            if (UrlBefore(lex_, from, i)) {
                // Whether "url" begins a token of its own ("<!--url(" does) is the
                // tokenizer's to say.
                if (i > from + 3 && css::IsNameChar(static_cast<unsigned char>(lex_[i - 4])))
                    return std::string_view::npos;
                std::size_t j = i + 1;
                for (; j < end && lex_[j] != ')'; ++j) {
                    const auto c = static_cast<unsigned char>(lex_[j]);
                    if (c == '"' || c == '\'' || c == '(' || c == '\\' || c == 0x7F ||
                        (c < 0x20 && !css::IsSpace(c)))
                        return std::string_view::npos;
                }
                if (j == end)
                    return std::string_view::npos;
                i = j;
                break;
            }
            ++depth;
            break;
        case ')':
            if (depth)
                --depth;
            break;
        default: // '{', a string, an escape, a bracket
            return std::string_view::npos;
        }
    }
}

} // namespace quillmere::oldread
