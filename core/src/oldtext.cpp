// The encodings an old page comes in, as text the reader can take.
#include "oldread.h"

#include "csstokens.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::string DeclaredLabel(std::string_view text) {
    const std::string_view head = text.substr(0, kCharsetWindow);
    for (std::size_t at = 0; at < head.size(); ++at) {
        const char c = Lower(head[at]);
        if (c != 'c' && c != 'e')
            continue;
        // "pageEncoding" and XML's "encoding" take "=", as <meta>'s "charset" does; @charset
        // takes its quoted name. "accept-charset" and "Content-Encoding" name something else.
        const bool charset = StartsWithNoCase(head, at, "charset");
        if ((!charset && !StartsWithNoCase(head, at, "encoding")) ||
            (at > 0 && (head[at - 1] == '-' || head[at - 1] == '_')))
            continue;
        std::size_t i = at + (charset ? 7 : 8);
        while (i < head.size() && css::IsSpace(static_cast<unsigned char>(head[i])))
            ++i;
        if (i < head.size() && head[i] == '=') {
            ++i;
            while (i < head.size() && css::IsSpace(static_cast<unsigned char>(head[i])))
                ++i;
        } else if (!charset || i >= head.size() || (head[i] != '"' && head[i] != '\'')) {
            continue;
        }
        if (i < head.size() && (head[i] == '"' || head[i] == '\''))
            ++i;
        std::size_t end = i;
        while (end < head.size() &&
               (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' ||
                head[end] == '_' || head[end] == '.' || head[end] == ':'))
            ++end;
        if (end > i)
            return LowerAscii(head.substr(i, end - i));
    }
    return {};
}

std::string EncodingOfLabel(std::string_view label) {
    // Browsers read these labels as the larger encodings their pages were written in: a page
    // that says ISO-8859-1 was written on windows-1252, one that says Shift_JIS or EUC-KR on
    // Windows' code pages, and glibc's SHIFT_JIS would read every backslash as a yen sign.
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"utf-8", ""},
        {"utf8", ""},
        {"unicode-1-1-utf-8", ""},
        // A page in UTF-16 has its byte-order mark; one that names UTF-16 without it is not.
        {"utf-16", ""},
        {"utf-16le", ""},
        {"utf-16be", ""},
        {"us-ascii", "CP1252"},
        {"ascii", "CP1252"},
        {"iso-8859-1", "CP1252"},
        {"iso8859-1", "CP1252"},
        {"iso_8859-1", "CP1252"},
        {"latin1", "CP1252"},
        {"l1", "CP1252"},
        {"cp819", "CP1252"},
        {"ibm819", "CP1252"},
        {"csisolatin1", "CP1252"},
        {"shift_jis", "CP932"},
        {"shift-jis", "CP932"},
        {"sjis", "CP932"},
        {"x-sjis", "CP932"},
        {"windows-31j", "CP932"},
        {"cp932", "CP932"},
        {"ms932", "CP932"},
        {"ms_kanji", "CP932"},
        {"csshiftjis", "CP932"},
        {"gbk", "GBK"},
        {"gb2312", "GBK"},
        {"gb_2312-80", "GBK"},
        {"cp936", "GBK"},
        {"x-gbk", "GBK"},
        {"chinese", "GBK"},
        {"euc-cn", "GBK"},
        {"csgb2312", "GBK"},
        {"windows-936", "GBK"},
        {"gb18030", "GB18030"},
        {"big5", "BIG5-HKSCS"},
        {"big5-hkscs", "BIG5-HKSCS"},
        {"cn-big5", "BIG5-HKSCS"},
        {"x-x-big5", "BIG5-HKSCS"},
        {"csbig5", "BIG5-HKSCS"},
        {"cp950", "BIG5-HKSCS"},
        {"euc-kr", "CP949"},
        {"cseuckr", "CP949"},
        {"korean", "CP949"},
        {"ks_c_5601-1987", "CP949"},
        {"ks_c_5601-1989", "CP949"},
        {"ksc5601", "CP949"},
        {"ksc_5601", "CP949"},
        {"windows-949", "CP949"},
        {"cp949", "CP949"},
    };
    for (const auto& [name, encoding] : kLabels)
        if (label == name)
            return std::string(encoding);
    for (std::string_view prefix : {"windows-125", "x-cp125", "cp125"})
        if (label.size() == prefix.size() + 1 && label.substr(0, prefix.size()) == prefix &&
            css::IsDigit(static_cast<unsigned char>(label.back())))
            return std::string("CP125") + label.back();
    std::string name(label);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return name;
}

namespace {
// Text that no encoding reading ASCII as ASCII changes: no byte past 0x7F, and no escape, with
// which ISO-2022 switches to other characters.
bool AllAscii(std::string_view bytes) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: every page declaring a charset passes here whole, most of them
    // ASCII, so this runs at the speed of memory rather than a byte at a time.
    const __m128i escape = _mm_set1_epi8(0x1B);
    for (; i + 64 <= bytes.size(); i += 64) {
        __m128i seen = _mm_setzero_si128();
        for (std::size_t k = 0; k < 64; k += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i + k));
            // A byte equal to the escape becomes 0xFF: its high bit is set like any non-ASCII.
            seen = _mm_or_si128(seen, _mm_or_si128(chunk, _mm_cmpeq_epi8(chunk, escape)));
        }
        if (_mm_movemask_epi8(seen) != 0)
            return false;
    }
#endif
    // Eight bytes at a time: a high bit, or a byte equal to the escape.
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        const std::uint64_t escapes = word ^ (kOnes * 0x1B);
        if ((word | ((escapes - kOnes) & ~escapes)) & kHigh)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80 || bytes[i] == 0x1B)
            return false;
    return true;
}

// What any encoding a page can declare and be read in keeps as it is.
constexpr std::string_view kAsciiProbe = "<a b='c'>{d:e}~{f};+g-\\\"#@&</a>\r\n";
} // namespace

Converter::Converter(const std::string& to, const std::string& from)
    : cd_(::iconv_open(to.c_str(), from.c_str())) {}

Converter::~Converter() {
    if (Open())
        ::iconv_close(cd_);
}

bool Converter::Open() const {
    return cd_ != reinterpret_cast<iconv_t>(-1);
}

bool Converter::Convert(std::string_view in, std::string& out) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() + in.size() / 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    std::size_t used = 0;
    bool flushing = false;
    for (;;) {
        char* dst = out.data() + used;
        std::size_t room = out.size() - used;
        // Once the input is taken, a stateful decoder may still hold a character back.
        const std::size_t done = flushing ? ::iconv(cd_, nullptr, nullptr, &dst, &room)
                                          : ::iconv(cd_, &src, &left, &dst, &room);
        used = out.size() - room;
        if (done != static_cast<std::size_t>(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        if (errno != E2BIG)
            return false;
        out.resize(out.size() * 2);
    }
    out.resize(used);
    return true;
}

Decoding DecodeFrom(std::string_view bytes, const std::string& encoding, std::string& out) {
    if (AllAscii(bytes))
        return Decoding::Unneeded;
    Converter converter("UTF-8", encoding);
    std::string probe;
    if (!converter.Open() || !converter.Convert(kAsciiProbe, probe) || probe != kAsciiProbe)
        return Decoding::Unknown;
    return converter.Convert(bytes, out) ? Decoding::Done : Decoding::Failed;
}

DoubleByte DoubleByteOf(std::string_view encoding) {
    if (encoding == "CP932")
        return DoubleByte::ShiftJis;
    if (encoding == "GBK" || encoding == "GB18030")
        return DoubleByte::Gbk;
    if (encoding == "BIG5-HKSCS")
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
