/*
 * Converts a ColorValue to and from two hexadecimal texts. The HTML form writes the lowest byte
 * first, and the plain form writes the number itself, highest digits first. HtmlToColor swaps the
 * digit pairs back and leaves the digit check to HexToColor.
 */
#include "quillmere/core.h"

namespace quillmere {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendByte(std::string& out, unsigned byte) {
    out += kHexDigits[(byte >> 4) & 0xF];
    out += kHexDigits[byte & 0xF];
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

// The lowest byte comes first, so 0x00336699 gives "996633".
HtmlColor ColorToHtml(ColorValue value) {
    std::string out;
    out.reserve(6);
    AppendByte(out, value & 0xFF);
    AppendByte(out, (value >> 8) & 0xFF);
    AppendByte(out, (value >> 16) & 0xFF);
    return out;
}

// Digits taken from the low end are put in front, then padded with zeros to six: 0x1A gives
// "00001A" and zero gives "000000", while a value above 0xFFFFFF gives seven or eight digits.
std::string ColorToHex(ColorValue value) {
    std::string digits;
    for (ColorValue v = value; v != 0; v >>= 4)
        digits.insert(digits.begin(), kHexDigits[v & 0xF]);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

std::optional<ColorValue> HexToColor(std::string_view text) {
    // More than eight digits would overflow a ColorValue; a design-file field has six.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    ColorValue value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<ColorValue>(digit);
    }
    return value;
}

std::optional<ColorValue> HtmlToColor(std::string_view text) {
    if (text.size() != 6)
        return std::nullopt;
    return HexToColor(std::string{text[4], text[5], text[2], text[3], text[0], text[1]});
}

} // namespace quillmere
