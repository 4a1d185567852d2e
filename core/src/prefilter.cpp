// Most pages of a site set no scrollbar colour at all. Before the reader tokenizes a page, one
// quick pass tells whether it can hold the word "scrollbar" in any way a browser would read it:
// in any case, or with any of its letters written as a CSS escape or as a character reference.
// Only a page that cannot is passed over unread, so the answer is never wrong, only sometimes
// slower than it need be.
#include "prefilter.h"

#include <array>
#include <cstring>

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

// Boyer-Moore-Horspool for the word in any case: on text it looks at one byte in about seven.
bool HasWordInAnyCase(std::string_view text) {
    static const std::array<std::size_t, 256> skip = [] {
        std::array<std::size_t, 256> table{};
        table.fill(kWord.size());
        for (std::size_t i = 0; i + 1 < kWord.size(); ++i) {
            const auto c = static_cast<unsigned char>(kWord[i]);
            table[c] = kWord.size() - 1 - i;
            table[c & ~0x20u] = kWord.size() - 1 - i;
        }
        return table;
    }();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t last = kWord.size() - 1;
    for (std::size_t i = last; i < text.size(); i += skip[bytes[i]]) {
        if (Fold(bytes[i]) != static_cast<unsigned char>(kWord[last]))
            continue;
        std::size_t k = 0;
        while (k < last && Fold(bytes[i - last + k]) == static_cast<unsigned char>(kWord[k]))
            ++k;
        if (k == last)
            return true;
    }
    return false;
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

template <typename Check> bool AnyAt(std::string_view text, char c, Check check) {
    const char* start = text.data();
    const char* end = start + text.size();
    for (const char* p = start; (p = static_cast<const char*>(std::memchr(p, c, end - p))); ++p)
        if (check(text, static_cast<std::size_t>(p - start)))
            return true;
    return false;
}
} // namespace

bool MayHoldScrollbarWord(std::string_view bytes) {
    // Text in UTF-16 (or anything else with NUL bytes) is left to the reader, which decodes it.
    if (std::memchr(bytes.data(), '\0', bytes.size()))
        return true;
    return HasWordInAnyCase(bytes) || AnyAt(bytes, '\\', EscapesALetter) ||
           AnyAt(bytes, '&', ReferencesALetter);
}

} // namespace quillmere::detail
