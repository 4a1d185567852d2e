// Most pages of a site set no scrollbar colour at all. Before the reader tokenizes a page, one
// quick pass tells whether it can hold the word "scrollbar" in any way a browser would read it:
// in any case, or with any of its letters written as a CSS escape or as a character reference.
// Only a page that cannot is passed over unread, so the answer is never wrong, only sometimes
// slower than it need be.
#include "prefilter.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quillmere::detail {

namespace {
constexpr std::string_view kWord = "scrollbar";

constexpr unsigned char Fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c | 0x20) : c;
}

constexpr bool InWord(unsigned long c) {
    return c < 0x80 && kWord.find(static_cast<char>(Fold(static_cast<unsigned char>(c)))) !=
                           std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Whether a CSS escape at the backslash can stand for a letter of the word.
bool EscapesALetter(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size())
        return false;
    unsigned long value = 0;
    std::size_t digits = 0;
    while (digits < 6 && at + 1 + digits < text.size()) {
        const int v = HexValue(text[at + 1 + digits]);
        if (v < 0)
            break;
        value = value * 16 + static_cast<unsigned long>(v);
        ++digits;
    }
    if (digits)
        return InWord(value);
    return InWord(static_cast<unsigned char>(text[at + 1])); // "\s" is "s"
}

// Whether a numeric character reference at the ampersand can stand for a letter of the word.
// No named reference stands for a letter.
bool ReferencesALetter(std::string_view text, std::size_t at) {
    if (at + 2 >= text.size() || text[at + 1] != '#')
        return false;
    std::size_t i = at + 2;
    const bool hex = text[i] == 'x' || text[i] == 'X';
    i += hex ? 1 : 0;
    unsigned long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && digits < 8; ++i, ++digits) {
        const int v =
            hex ? HexValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (v < 0)
            break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(v);
    }
    return digits && InWord(value);
}

// Whether the word, or a letter of it in other clothes, or a NUL (text left to the decoder)
// begins at `at`.
// Whether the word itself, in any case, begins at `at`.
bool WordAt(std::string_view text, std::size_t at) {
    if (at + kWord.size() > text.size())
        return false;
    for (std::size_t k = 0; k < kWord.size(); ++k)
        if (Fold(static_cast<unsigned char>(text[at + k])) != static_cast<unsigned char>(kWord[k]))
            return false;
    return true;
}

bool HoldsAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '\0')
        return true;
    if (c == '\\')
        return EscapesALetter(text, at);
    if (c == '&')
        return ReferencesALetter(text, at);
    return WordAt(text, at);
}

bool ScanFrom(std::string_view text, std::size_t from) {
    for (std::size_t at = from; at < text.size(); ++at)
        if (HoldsAt(text, at))
            return true;
    return false;
}

#if defined(__x86_64__)
// One pass on wide registers: each block marks where an "s" stands with an "r" eight bytes on
// (the word's first and last letters, in any case) and where a NUL, a backslash or an ampersand
// stands; only those places are looked at closely. (Written out twice: the wider registers'
// function must hold its own loop to be compiled for them.)
constexpr std::size_t kReach = kWord.size() - 1;

bool Marked(std::string_view text, std::size_t at, unsigned bits) {
    for (; bits; bits &= bits - 1)
        if (HoldsAt(text, at + static_cast<std::size_t>(__builtin_ctz(bits))))
            return true;
    return false;
}

__attribute__((target("avx2"))) bool ScanAvx2(std::string_view text) {
    const __m256i lower = _mm256_set1_epi8(0x20), s = _mm256_set1_epi8('s'),
                  r = _mm256_set1_epi8('r'), zero = _mm256_setzero_si256(),
                  backslash = _mm256_set1_epi8('\\'), amp = _mm256_set1_epi8('&');
    std::size_t at = 0;
    for (; at + 32 + kReach <= text.size(); at += 32) {
        const char* p = text.data() + at;
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kReach));
        const __m256i word = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(first, lower), s),
                                              _mm256_cmpeq_epi8(_mm256_or_si256(last, lower), r));
        const __m256i other = _mm256_or_si256(
            _mm256_cmpeq_epi8(first, zero),
            _mm256_or_si256(_mm256_cmpeq_epi8(first, backslash), _mm256_cmpeq_epi8(first, amp)));
        const auto bits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(word, other)));
        if (bits && Marked(text, at, bits))
            return true;
    }
    return ScanFrom(text, at);
}

// Of the sixteen places from p, where an "s" stands with an "r" eight bytes on, in any case.
__m128i WordMarksSse2(const char* p) {
    const __m128i lower = _mm_set1_epi8(0x20);
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + kReach));
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(first, lower), _mm_set1_epi8('s')),
                         _mm_cmpeq_epi8(_mm_or_si128(last, lower), _mm_set1_epi8('r')));
}

bool ScanSse2(std::string_view text) {
    const __m128i zero = _mm_setzero_si128(), backslash = _mm_set1_epi8('\\'),
                  amp = _mm_set1_epi8('&');
    std::size_t at = 0;
    for (; at + 16 + kReach <= text.size(); at += 16) {
        const char* p = text.data() + at;
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i word = WordMarksSse2(p);
        const __m128i other =
            _mm_or_si128(_mm_cmpeq_epi8(first, zero), _mm_or_si128(_mm_cmpeq_epi8(first, backslash),
                                                                   _mm_cmpeq_epi8(first, amp)));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(word, other)));
        if (bits && Marked(text, at, bits))
            return true;
    }
    return ScanFrom(text, at);
}
#endif
} // namespace

std::size_t FindScrollbarWord(std::string_view text, std::size_t from) {
    std::size_t at = from;
#if defined(__x86_64__)
    for (; at + 16 + kReach <= text.size(); at += 16)
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(WordMarksSse2(text.data() + at)));
             bits; bits &= bits - 1)
            if (const std::size_t found = at + static_cast<std::size_t>(__builtin_ctz(bits));
                WordAt(text, found))
                return found;
#endif
    for (; at + kWord.size() <= text.size(); ++at)
        if (WordAt(text, at))
            return at;
    return std::string_view::npos;
}

bool MayHoldScrollbarWord(std::string_view bytes) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? ScanAvx2(bytes) : ScanSse2(bytes);
#else
    return ScanFrom(bytes, 0);
#endif
}

} // namespace quillmere::detail
