#include "quillmere/oldrules.h"

#include "lines.h"
#include "oldread.h"
#include "prefilter.h"
#include "quillmere/modern.h"

namespace quillmere {

using namespace oldread;

std::string_view RuleColorWord(int index) {
    return kWords.at(static_cast<std::size_t>(index));
}

bool ScrollbarRule::SetsAnyPart() const {
    for (int i = 0; i < kPartCount; ++i)
        if (colors[i])
            return true;
    return false;
}

namespace {
// The text the reader reads and what it was decoded from; `text` views `bytes` or `decoded`.
struct Decoded {
    std::string_view text;
    std::string decoded;
    std::string_view encoding;
    std::string_view bom;
};

void Decode(std::string_view bytes, Decoded& out) {
    out.text = bytes;
    const auto b0 = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    const auto b1 = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
        out.decoded = FromUtf16(bytes.substr(2), b0 == 0xFE);
        out.text = out.decoded;
        out.encoding = b0 == 0xFE ? "UTF-16BE" : "UTF-16LE";
        out.bom = bytes.substr(0, 2);
    } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        out.text.remove_prefix(3);
        out.bom = bytes.substr(0, 3);
    }
}

std::vector<ScrollbarRule> ReadText(std::string_view text) {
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
} // namespace

std::vector<ScrollbarRule> ReadScrollbarRules(std::string_view bytes) {
    if (!detail::MayHoldScrollbarWord(bytes))
        return {};
    Decoded d;
    Decode(bytes, d);
    return ReadText(d.text);
}

OldPage ReadOldPage(std::string_view bytes) {
    Decoded d;
    Decode(bytes, d);
    OldPage page;
    page.encoding = d.encoding;
    page.bom = d.bom;
    page.text = d.text;
    if (detail::MayHoldScrollbarWord(bytes))
        page.rules = ReadText(page.text);
    return page;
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

std::string ModernRulesForRule(const ScrollbarRule& rule, const ModernStyle& style) {
    ScrollbarDesign start;
    start.SetStyle(style);
    const ScrollbarDesign design = DesignFromRule(rule, start);
    bool page = false;
    std::vector<std::string> scoped;
    for (std::string& one : SplitSelectorList(rule.selector)) {
        if (IsPageSelector(one))
            page = true;
        else
            scoped.push_back(std::move(one));
    }
    detail::LineWriter out;
    if (page)
        out.Block(ModernScrollbarRules(design, {}));
    if (!scoped.empty())
        out.Block(ModernScrollbarRules(design, scoped));
    return out.Take();
}

std::string GenerateModernCSSForRules(const std::vector<ScrollbarRule>& rules,
                                      const ModernStyle& style) {
    detail::LineWriter out;
    out.Line("/* Scrollbar colours carried over by Quillmere */");
    for (const ScrollbarRule& rule : rules) {
        out.Line("/* " + CommentSafe(rule.selector) + ", line " + std::to_string(rule.line) +
                 " */");
        for (const std::string& condition : rule.conditions)
            out.Line(condition + " {");
        out.Block(ModernRulesForRule(rule, style));
        for (std::size_t i = 0; i < rule.conditions.size(); ++i)
            out.Line("}");
    }
    return out.Take();
}

} // namespace quillmere
