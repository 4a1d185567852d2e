#include "quillmere/mend.h"

#include "csstokens.h"
#include "oldread.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <cstdint>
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

std::size_t LineAt(std::string_view text, std::size_t at) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

std::string BeginComment(std::string_view between) {
    return std::string(kMendBeginPrefix).append(", check ").append(MendBlockCheck(between)) +
           ") */";
}

// A block an earlier mend put after the rule, from `next` (its first comment) to the end of its
// last: where it ends, or a fault when it is not as that mend left it. Blocks from before the
// check are taken only when they hold exactly what this mend would write (`fresh`, between the
// comments).
std::optional<std::size_t> EarlierBlock(std::string_view text, std::size_t next,
                                        std::string_view fresh, std::string& fault) {
    const std::size_t headEnd = text.find("*/", next);
    const std::size_t last =
        headEnd == std::string_view::npos ? headEnd : text.find(kMendEnd, headEnd);
    // Counted only for a fault: counting for every block would make a long sheet quadratic.
    const auto where = [&] { return "line " + std::to_string(LineAt(text, next)) + ": "; };
    // Any other of our comments before the end comment means this block lost its own end.
    const std::size_t other =
        headEnd == std::string_view::npos ? headEnd : text.find("/* Quillmere:", headEnd);
    if (last == std::string_view::npos || other < last) {
        fault = where() + "the block qmxc --fix added there has lost its end comment \"" +
                std::string(kMendEnd) + "\"";
        return std::nullopt;
    }
    const std::string_view head = text.substr(next, headEnd + 2 - next);
    const std::string_view between = text.substr(headEnd + 2, last - headEnd - 2);
    const bool legacy = head.substr(kMendBeginPrefix.size()) == ") */";
    if (legacy ? between != fresh : head != BeginComment(between)) {
        fault = where() + (legacy ? "the block qmxc --fix added there was written without a check "
                                    "and differs from what it writes now"
                                  : "the block qmxc --fix added there was changed by hand since");
        return std::nullopt;
    }
    return last + kMendEnd.size();
}

// What follows a rule in a sheet: the modern rules of it and of the rules nested in it (whose
// selectors the reader resolved, so they stand outside it), between the two comments and
// indented as the line of its "}". Replaces what an earlier mend put there, when nobody changed
// it since; otherwise `fault` says where and nothing is replaced.
std::optional<Edit> AfterRule(std::string_view text, std::size_t at,
                              const std::vector<const ScrollbarRule*>& rules,
                              const ModernStyle& style, std::string_view eol, std::string& fault) {
    // A block the sheet never closed has no "after"; adding rules would put them inside it.
    if (at == 0 || text[at - 1] != '}')
        return std::nullopt;
    const std::string_view indent = IndentAt(text, at - 1);
    std::string between;
    for (const ScrollbarRule* rule : rules) {
        // An @media inside the rule stays around its modern rules; those outside the outermost
        // rule are around the place already.
        const std::size_t outside = rule->outerEnd
                                        ? std::min(rule->outerConditions, rule->conditions.size())
                                        : rule->conditions.size();
        const auto inner = rule->conditions.begin() + static_cast<std::ptrdiff_t>(outside);
        std::string nested(indent);
        for (auto c = inner; c != rule->conditions.end(); ++c) {
            between.append(eol).append(nested).append(*c).append(" {");
            nested += "  ";
        }
        AppendLines(between, ModernRulesForRule(*rule, style), nested, eol);
        for (auto c = inner; c != rule->conditions.end(); ++c) {
            nested.resize(nested.size() - 2);
            between.append(eol).append(nested).append("}");
        }
    }
    between.append(eol).append(indent);
    Edit edit{at, at, {}};
    std::size_t next = at;
    while (next < text.size() && css::IsSpace(static_cast<unsigned char>(text[next])))
        ++next;
    if (text.substr(next, kMendBeginPrefix.size()) == kMendBeginPrefix) {
        const std::optional<std::size_t> end = EarlierBlock(text, next, between, fault);
        if (!end)
            return std::nullopt;
        edit.end = *end;
        // An unchecked block that holds what would be written is left as it is.
        if (text.substr(next + kMendBeginPrefix.size(), 4) == ") */")
            return Edit{at, edit.end, std::string(text.substr(at, edit.end - at))};
    }
    edit.text.append(eol).append(indent).append(BeginComment(between));
    edit.text.append(between).append(kMendEnd);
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

std::string MendBlockCheck(std::string_view between) {
    // FNV-1a: a hand edit is what it must notice, not an adversary.
    std::uint32_t hash = 2166136261u;
    for (const char c : between)
        if (c != '\r')
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, hash >>= 4)
        out[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return out;
}

namespace {
// A place to mend, in page order: after a rule of a sheet (with the rules whose modern rules go
// there), or a style attribute's value. Its text is made only when its turn comes, so a long
// page's additions are never all held at once.
struct Place {
    std::size_t begin = 0;
    const std::vector<const ScrollbarRule*>* rules = nullptr;
    const ScrollbarRule* attribute = nullptr;
};

// The mended page (or its edits) in the page's own bytes, put together piece by piece. An
// encoded page is converted piece by piece, and only when its unchanged pieces go back to the
// very bytes they were read from may it be written back: anything the decoder replaced or
// guessed would otherwise change beside the mend.
class Writer {
public:
    Writer(std::string_view bytes, const OldPage& page, MendForm form, PageMend& mend,
           const ContentSink* sink)
        : body_(bytes.substr(page.bom.size())), bom_(page.bom.size()), form_(form), mend_(mend),
          sink_(sink) {
        if (!page.encoding.empty())
            back_.emplace(page.encoding, "UTF-8");
        exact_ = !back_ || back_->Open();
        Put(page.bom);
    }

    bool Exact() const { return exact_ && at_ == body_.size(); }

    // Text left as it was.
    void Same(std::string_view same) { Put(Kept(same)); }

    // Text replaced: `old` as it was, `text` in its place.
    void Edit(std::string_view old, std::string_view text) {
        const std::size_t begin = at_;
        Kept(old);
        const std::string_view bytes = Encode(text);
        exact_ = exact_ && (text.empty() || !bytes.empty());
        if (form_ == MendForm::Edits)
            mend_.edits.push_back({bom_ + begin, bom_ + at_, std::string(bytes)});
        else
            Put(bytes);
    }

private:
    // The bytes the text was read from, passed: they must be the very ones there.
    std::string_view Kept(std::string_view text) {
        const std::string_view bytes = Encode(text);
        exact_ =
            exact_ && body_.substr(at_, bytes.size()) == bytes && (text.empty() || !bytes.empty());
        at_ += bytes.size();
        return bytes;
    }

    void Put(std::string_view bytes) {
        if (sink_)
            exact_ = exact_ && (*sink_)(bytes);
        else if (form_ == MendForm::Bytes)
            mend_.bytes.append(bytes);
    }

    std::string_view Encode(std::string_view text) {
        if (!back_)
            return text;
        return back_->Convert(text, piece_) ? std::string_view(piece_) : std::string_view();
    }

    std::string_view body_;
    std::size_t bom_;
    MendForm form_;
    PageMend& mend_;
    const ContentSink* sink_;
    std::optional<oldread::Converter> back_;
    std::string piece_;
    std::size_t at_ = 0; // in the bytes after the mark
    bool exact_ = true;
};
} // namespace

namespace {
PageMend Mend(std::string_view bytes, const ModernStyle& style, std::string_view fileName,
              MendForm form, const ContentSink* sink) {
    const OldPage page = ReadOldPage(bytes, fileName);
    PageMend mend;
    mend.rules = page.rules.size();
    mend.leftOut = page.leftOut;
    if (page.rules.empty())
        return mend;
    const std::string_view text = page.text;
    const std::string_view eol = LineEndOf(text);
    // Each place gets one edit: the rules of a sheet by the end of the outermost rule they are
    // in, the style attributes by their values.
    std::map<std::size_t, std::vector<const ScrollbarRule*>> afterRules;
    std::vector<Place> places;
    for (const ScrollbarRule& rule : page.rules) {
        if (!rule.inAttribute)
            afterRules[rule.outerEnd ? rule.outerEnd : rule.end].push_back(&rule);
        else
            places.push_back({rule.begin, nullptr, &rule});
    }
    for (const auto& [at, rules] : afterRules)
        places.push_back({at, &rules, nullptr});
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.begin < b.begin; });
    if (form == MendForm::Bytes && !sink)
        mend.bytes.reserve(bytes.size() + bytes.size() / 2);
    Writer writer(bytes, page, form, mend, sink);
    std::size_t copied = 0, covered = 0;
    for (const Place& place : places) {
        if (place.begin < covered)
            continue; // inside a place already mended
        std::string fault;
        const std::optional<Edit> edit =
            place.attribute ? InAttribute(text, *place.attribute, style)
                            : AfterRule(text, place.begin, *place.rules, style, eol, fault);
        if (!fault.empty()) {
            mend = PageMend{MendStatus::Edited, {},          {}, page.rules.size(), 0,
                            std::move(fault),   page.leftOut};
            return mend;
        }
        if (!edit)
            continue;
        covered = edit->end;
        const std::string_view old = text.substr(edit->begin, edit->end - edit->begin);
        if (old == edit->text)
            continue; // as this mend would write it
        ++mend.mended;
        writer.Same(text.substr(copied, edit->begin - copied));
        writer.Edit(old, edit->text);
        copied = edit->end;
    }
    if (mend.mended == 0) {
        mend.bytes.clear();
        mend.bytes.shrink_to_fit();
        mend.status = MendStatus::UpToDate;
        return mend;
    }
    writer.Same(text.substr(copied));
    if (!writer.Exact()) {
        mend.bytes.clear();
        mend.edits.clear();
        mend.status = MendStatus::CannotEncode;
        mend.reason = "its text does not convert back to " + page.encoding + " unchanged";
        return mend;
    }
    mend.status = MendStatus::Changed;
    return mend;
}
} // namespace

PageMend MendOldPage(std::string_view bytes, const ModernStyle& style, std::string_view fileName,
                     MendForm form) {
    return Mend(bytes, style, fileName, form, nullptr);
}

PageMend MendOldPageTo(std::string_view bytes, const ModernStyle& style, std::string_view fileName,
                       const ContentSink& write) {
    return Mend(bytes, style, fileName, MendForm::Bytes, &write);
}

} // namespace quillmere
