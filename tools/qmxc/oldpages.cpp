#include "oldpages.h"

#include "quillmere/core.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace qmxc::oldpages {

using namespace quillmere;

namespace {
// Larger files are no pages anyone wrote by hand; reading them whole would only eat memory.
constexpr std::uintmax_t kLargest = 512u << 20;

// Text for a terminal, appended to `out`: control characters are shown as "?". (Appended in
// place: a listing of a whole site writes many short pieces, and a string for each would cost
// more than the writing.)
std::string& AppendShown(std::string& out, std::string_view text) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) {
            out.append(text.substr(from, i - from)) += '?';
            from = i + 1;
        }
    return out.append(text.substr(from));
}

std::string Shown(std::string_view text) {
    std::string out;
    return AppendShown(out, text);
}

// The length of the UTF-8 character at i, or 0 where the bytes are not one (overlong forms,
// surrogates and code points past U+10FFFF are not).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t length = c >= 0xF0 && c <= 0xF4   ? 4
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xC2 && c <= 0xDF ? 2
                                                        : 0;
    if (length == 0 || i + length > s.size())
        return 0;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F))
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            continue;
        const std::size_t n = Utf8Length(text, i);
        if (n == 0)
            return false;
        i += n - 1;
    }
    return true;
}

// A JSON string, always valid: a byte that is no part of a UTF-8 character (a name or an 8-bit
// page's) becomes U+FFFD; JsonText keeps the bytes beside it.
std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (const std::size_t n = Utf8Length(text, i); n) {
            out.append(text.substr(i, n));
            i += n - 1;
        } else {
            out += "\xEF\xBF\xBD";
        }
    }
    return out + "\"";
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// "key": "text", and where the text is not UTF-8 also "key_bytes": its bytes in base64, so a
// script tells \xFF.html from \xC3\xBF.html and can open the very file.
std::string JsonText(std::string_view key, std::string_view text) {
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + for an overlapping copy.
    std::string out = "\"";
    out.append(key).append("\": ").append(JsonString(text));
    if (!IsUtf8(text))
        out.append(", \"").append(key).append("_bytes\": \"").append(Base64(text)).append("\"");
    return out;
}
} // namespace

namespace {
// "face #DEE3E7, track #EFEFEF": each colour as the rule declares it, appended to `out`.
void AppendDeclaredColours(std::string& out, const ScrollbarRule& rule) {
    const char* separator = "";
    for (int i = 0; i < kRuleColorCount; ++i) {
        if (!rule.colors[i])
            continue;
        out.append(separator).append(RuleColorWord(i)).append(" ");
        AppendShown(out, rule.colors[i]->text);
        separator = ", ";
    }
}

// {"face": ...}: each colour the rule sets, as declared or as "#RRGGBB".
std::string JsonColours(const ScrollbarRule& rule, bool resolved) {
    std::string out = "{";
    const char* separator = "";
    for (int i = 0; i < kRuleColorCount; ++i) {
        if (!rule.colors[i])
            continue;
        const std::string value = resolved
                                      ? std::string("#").append(ColorToHtml(rule.colors[i]->value))
                                      : rule.colors[i]->text;
        out.append(separator)
            .append(JsonString(RuleColorWord(i)))
            .append(": ")
            .append(JsonString(value));
        separator = ", ";
    }
    return out.append("}");
}

// [{"selector": ..., "line": ..., "parts": {...}, "colors": {...}, "notes": [...]}, ...]
std::string JsonRules(const std::vector<ScrollbarRule>& rules) {
    std::string out = "[";
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const ScrollbarRule& rule = rules[r];
        out.append(r ? ", {" : "{").append(JsonText("selector", rule.selector));
        out.append(", \"line\": ").append(std::to_string(rule.line));
        out.append(", \"parts\": ").append(JsonColours(rule, false));
        out.append(", \"colors\": ").append(JsonColours(rule, true));
        out.append(", \"notes\": [");
        for (std::size_t n = 0; n < rule.notes.size(); ++n)
            out.append(n ? ", " : "").append(JsonString(rule.notes[n]));
        out.append("]}");
    }
    return out.append("]");
}
} // namespace

std::string List(const std::vector<ScrollbarRule>& rules) {
    std::string out;
    for (const ScrollbarRule& rule : rules) {
        AppendShown(out, rule.selector).append(", line ").append(std::to_string(rule.line));
        out.append(":");
        if (rule.SetsAnyPart() || rule.SetsBase())
            out.append(" ");
        AppendDeclaredColours(out, rule);
        out.append("\n");
        for (const std::string& note : rule.notes)
            out.append("  note: ").append(Shown(note)).append("\n");
    }
    return out;
}

std::string ListWithFile(std::string_view file, const std::vector<ScrollbarRule>& rules,
                         const std::vector<std::string>& leftOut) {
    std::string out;
    std::string where; // "FILE:LINE: "
    AppendShown(where, file).append(":");
    const std::size_t fileEnd = where.size();
    for (const ScrollbarRule& rule : rules) {
        where.resize(fileEnd);
        where.append(std::to_string(rule.line)).append(": ");
        AppendShown(out.append(where), rule.selector).append(": ");
        AppendDeclaredColours(out, rule);
        out.append("\n");
        for (const std::string& note : rule.notes)
            AppendShown(out.append(where).append("note: "), note).append("\n");
    }
    for (const std::string& why : leftOut) {
        // "line N: why" as a place, the way the rules' lines are written.
        const std::string_view place =
            std::string_view(why).substr(why.rfind("line ", 0) == 0 ? 5 : 0);
        AppendShown(out.append(where, 0, fileEnd), place).append("\n");
    }
    return out;
}

namespace {
// , "left_out": [...], where the reader left rules out.
void AppendLeftOut(std::string& out, const std::vector<std::string>& leftOut) {
    if (leftOut.empty())
        return;
    out.append(", \"left_out\": [");
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        out.append(i ? ", " : "").append(JsonString(leftOut[i]));
    out.append("]");
}
} // namespace

std::string Json(const std::vector<ScrollbarRule>& rules, const std::vector<std::string>& leftOut) {
    std::string out = std::string("{\"rules\": ").append(JsonRules(rules));
    AppendLeftOut(out, leftOut);
    return out.append("}\n");
}

std::string JsonLine(std::string_view file, const std::vector<ScrollbarRule>& rules,
                     const std::vector<std::string>& leftOut) {
    std::string out = std::string("{").append(JsonText("file", file));
    out.append(", \"rules\": ").append(JsonRules(rules));
    AppendLeftOut(out, leftOut);
    return out.append("}\n");
}

std::string Convert(const std::vector<ScrollbarRule>& rules, Form form, const ModernStyle& style,
                    const std::vector<std::string>& leftOut) {
    switch (form) {
    case Form::List:
        return List(rules);
    case Form::Json:
        return Json(rules, leftOut);
    case Form::Modern:
        return GenerateModernCSSForRules(rules, style);
    }
    return {};
}

std::string ReadWhole(const std::string& path, std::string& content) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return "Cannot read \"" + Shown(path) + "\": " + error.message();
    if (size > kLargest)
        return std::string("Cannot read \"").append(Shown(path)) +
               "\": it is too large to be a page (" + std::to_string(size >> 20) +
               " MB, more than " + std::to_string(kLargest >> 20) + " MB)";
    // A file that grows while it is read is read as far as it went when its size was taken.
    const FileResult read = ReadFilePrefix(path, static_cast<std::size_t>(size), content);
    return read.error;
}

} // namespace qmxc::oldpages
