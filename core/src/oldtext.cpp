// The encodings an old page comes in, as text the reader can take.
#include "oldread.h"

#include "csstokens.h"

#include <cctype>

namespace quillmere::oldread {

namespace {
// Where a page declares its encoding, it is named in its first few kilobytes.
constexpr std::size_t kCharsetWindow = 4096;
} // namespace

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

} // namespace quillmere::oldread
