#include "quillmere/mend.h"

#include "csstokens.h"
#include "oldread.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace quillmere {

namespace {
struct Edit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

// The page's own line end: its first one, LF where it has none.
std::string_view LineEndOf(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n')
        return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

// The white space the line holding `at` begins with.
std::string_view IndentAt(std::string_view text, std::size_t at) {
    const std::size_t lineStart = text.find_last_of("\r\n", at == 0 ? 0 : at - 1);
    const std::size_t start = lineStart == std::string_view::npos || (at == 0) ? 0 : lineStart + 1;
    std::size_t end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return text.substr(start, end - start);
}

// Appends the lines of a text joined with CR LF, each indented, with the page's line ends.
void AppendLines(std::string& out, std::string_view lines, std::string_view indent,
                 std::string_view eol) {
    for (std::size_t at = 0; at <= lines.size();) {
        std::size_t lineEnd = lines.find("\r\n", at);
        if (lineEnd == std::string_view::npos)
            lineEnd = lines.size();
        const std::string_view line = lines.substr(at, lineEnd - at);
        out.append(eol);
        if (!line.empty())
            out.append(indent).append(line);
        at = lineEnd + 2;
    }
}

// What follows a rule in a sheet: the modern rules of it and of the rules nested in it (whose
// selectors the reader resolved, so they stand outside it), between the two comments and
// indented as the line of its "}". Replaces what an earlier mend put there.
std::optional<Edit> AfterRule(std::string_view text, std::size_t at,
                              const std::vector<const ScrollbarRule*>& rules,
                              const ModernStyle& style, std::string_view eol) {
    // A block the sheet never closed has no "after"; adding rules would put them inside it.
    if (at == 0 || text[at - 1] != '}')
        return std::nullopt;
    const std::string_view indent = IndentAt(text, at - 1);
    Edit edit{at, at, {}};
    std::size_t next = at;
    while (next < text.size() && css::IsSpace(static_cast<unsigned char>(text[next])))
        ++next;
    if (text.substr(next, kMendBegin.size()) == kMendBegin)
        if (const std::size_t last = text.find(kMendEnd, next); last != std::string_view::npos)
            edit.end = last + kMendEnd.size();
    std::string& out = edit.text;
    out.append(eol).append(indent).append(kMendBegin);
    for (const ScrollbarRule* rule : rules) {
        // An @media inside the rule stays around its modern rules; those outside the outermost
        // rule are around the place already.
        const std::size_t outside = rule->outerEnd
                                        ? std::min(rule->outerConditions, rule->conditions.size())
                                        : rule->conditions.size();
        const auto inner = rule->conditions.begin() + static_cast<std::ptrdiff_t>(outside);
        std::string nested(indent);
        for (auto c = inner; c != rule->conditions.end(); ++c) {
            out.append(eol).append(nested).append(*c).append(" {");
            nested += "  ";
        }
        AppendLines(out, ModernRulesForRule(*rule, style), nested, eol);
        for (auto c = inner; c != rule->conditions.end(); ++c) {
            nested.resize(nested.size() - 2);
            out.append(eol).append(nested).append("}");
        }
    }
    out.append(eol).append(indent).append(kMendEnd);
    return edit;
}

// The declaration an earlier mend ended the value with, "scrollbar-color: #XXXXXX #XXXXXX",
// or npos. Anything the author wrote is left where it is.
std::size_t EarlierDeclaration(std::string_view value) {
    constexpr std::string_view kName = "scrollbar-color: ";
    const std::size_t at = value.rfind(kName);
    if (at == std::string_view::npos)
        return at;
    std::string_view rest = value.substr(at + kName.size());
    while (!rest.empty() &&
           (css::IsSpace(static_cast<unsigned char>(rest.back())) || rest.back() == ';'))
        rest.remove_suffix(1);
    if (rest.size() != 15 || rest[0] != '#' || rest[7] != ' ' || rest[8] != '#' ||
        !HtmlToColor(rest.substr(1, 6)) || !HtmlToColor(rest.substr(9)))
        return std::string_view::npos;
    return at;
}

// A style attribute that sets the old colours also sets scrollbar-color, the standard property
// that today's Chrome and Firefox both show.
std::optional<Edit> InAttribute(std::string_view text, const ScrollbarRule& rule,
                                const ModernStyle& style) {
    ScrollbarDesign start;
    start.SetStyle(style);
    const ScrollbarDesign design = DesignFromRule(rule, start);
    const std::string declaration =
        "scrollbar-color: #" + ColorToHtml(design.PartColor(ScrollbarPart::Face) & 0xFFFFFF) +
        " #" + ColorToHtml(design.PartColor(ScrollbarPart::Track) & 0xFFFFFF);
    const std::string_view value = text.substr(rule.begin, rule.end - rule.begin);
    std::string mended(value);
    if (const std::size_t earlier = EarlierDeclaration(value); earlier != std::string_view::npos) {
        mended.replace(earlier, std::string::npos, declaration);
    } else {
        std::size_t kept = mended.size();
        while (kept > 0 && css::IsSpace(static_cast<unsigned char>(mended[kept - 1])))
            --kept;
        mended.resize(kept);
        if (kept > 0)
            mended.append(mended.back() == ';' ? " " : "; ");
        mended.append(declaration);
    }
    const bool quoted =
        rule.begin > 0 && (text[rule.begin - 1] == '"' || text[rule.begin - 1] == '\'');
    if (quoted)
        return Edit{rule.begin, rule.end, std::move(mended)};
    // A value without quotes ends at the first space: the added one needs them.
    const char quote = value.find('"') == std::string_view::npos    ? '"'
                       : value.find('\'') == std::string_view::npos ? '\''
                                                                    : '\0';
    if (!quote)
        return std::nullopt;
    return Edit{rule.begin, rule.end, quote + mended + quote};
}

} // namespace

PageMend MendOldPage(std::string_view bytes, const ModernStyle& style, std::string_view fileName) {
    OldPage page = ReadOldPage(bytes, fileName);
    PageMend mend;
    mend.rules = page.rules.size();
    if (page.rules.empty())
        return mend;
    const std::string_view text = page.text;
    const std::string_view eol = LineEndOf(text);
    // Each place gets one edit: the rules of a sheet by the end of the outermost rule they are
    // in, the style attributes by their values.
    std::map<std::size_t, std::vector<const ScrollbarRule*>> afterRules;
    std::vector<Edit> edits;
    for (const ScrollbarRule& rule : page.rules) {
        if (!rule.inAttribute)
            afterRules[rule.outerEnd ? rule.outerEnd : rule.end].push_back(&rule);
        else if (std::optional<Edit> edit = InAttribute(text, rule, style))
            edits.push_back(std::move(*edit));
    }
    for (const auto& [at, rules] : afterRules)
        if (std::optional<Edit> edit = AfterRule(text, at, rules, style, eol))
            edits.push_back(std::move(*edit));
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::vector<Edit> kept;
    for (Edit& edit : edits) {
        if (!kept.empty() && edit.begin < kept.back().end)
            continue; // inside a place already mended
        if (text.substr(edit.begin, edit.end - edit.begin) != edit.text)
            ++mend.mended;
        kept.push_back(std::move(edit));
    }
    edits = std::move(kept);
    std::string after;
    after.reserve(text.size() + edits.size() * 1024);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        after.append(text.substr(copied, edit.begin - copied)).append(edit.text);
        copied = edit.end;
    }
    after.append(text.substr(copied));
    if (mend.mended == 0) {
        mend.status = MendStatus::UpToDate;
        return mend;
    }
    mend.before = std::move(page.text);
    mend.after = std::move(after);
    if (page.encoding.empty()) {
        mend.bytes = page.bom + mend.after;
    } else {
        // Only a text that goes back to the very bytes it was read from may be written back:
        // anything the decoder replaced or guessed would otherwise change beside the mend.
        oldread::Converter back(page.encoding, "UTF-8");
        std::string again, mended;
        if (!back.Open() || !back.Convert(mend.before, again) ||
            again != bytes.substr(page.bom.size()) || !back.Convert(mend.after, mended)) {
            mend.status = MendStatus::CannotEncode;
            mend.reason = "its text does not convert back to " + page.encoding + " unchanged";
            return mend;
        }
        mend.bytes = page.bom + mended;
    }
    mend.status = MendStatus::Changed;
    return mend;
}

} // namespace quillmere
