// Reading the scrollbar colours of old pages: the scrollbar-face-color family that only
// Internet Explorer ever showed, found in style sheets, in the <style> elements of pages and
// templates and in style attributes, so that a design can be made of them again. Standard
// library only, like the rest of the core.
#pragma once

#include "quillmere/core.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The colours a rule can set: the seven parts in ScrollbarPart order, then the base colour.
inline constexpr int kRuleColorCount = kPartCount + 1;
inline constexpr int kRuleBase = kPartCount;
// "face" .. "track", then "base": the word between "scrollbar-" and "-color".
std::string_view RuleColorWord(int index);

struct RuleColor {
    std::string text; // as the rule declares it, comments left out and white space collapsed
    ColorValue value = 0;
};

struct ScrollbarRule {
    std::string selector; // white space collapsed; a style attribute is "ELEMENT[style]"
    int line = 0;         // where the rule starts, counted from 1
    // The at-rules around it, outermost first, as their preludes read ("@media print").
    std::vector<std::string> conditions;
    std::array<std::optional<RuleColor>, kRuleColorCount> colors;
    // What the reader dropped or read leniently, one sentence each.
    std::vector<std::string> notes;
    // Where it stands in the text read (OldPage::text): from its selector to just past its
    // "}" (or the end of its sheet where that never comes); for a style attribute, the value
    // between its quotes.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool inAttribute = false; // a style attribute's, not a rule of a sheet
    // A rule nested in another (CSS nesting, SCSS, Less): where the outermost rule around it
    // ends, and how many of its conditions stand outside that rule; outerEnd 0 when not nested.
    std::size_t outerEnd = 0;
    std::size_t outerConditions = 0;

    bool SetsAnyPart() const;
    bool SetsBase() const { return colors[kRuleBase].has_value(); }
};

// The rules that set scrollbar colours, in file order; a rule nested in another comes after
// it. The file's name, where there is one, says whether the bytes are a style sheet (.css, and
// .scss and .less, which take "//" comments) or a page or template (.html, .php, .jsp, .vue...);
// for any other name the text decides: a page has <style> elements or style attributes. The
// bytes are UTF-8, UTF-16 with a byte-order mark, or an encoding the text declares (@charset,
// <meta>, a JSP page directive, an XML declaration), decoded to UTF-8; bytes in no encoding
// that can be decoded are kept as they are, and each rule says so in a note. Any input is read
// in time linear in its size; nothing is ever refused. Rules that set colours but lie past what
// the reader takes (nested too deep, a nested selector grown too long) are not among them:
// `leftOut` gets "line N: why" for each.
// False only when no reading of the bytes can find a scrollbar property: then ReadScrollbarRules
// gives nothing, and a caller with many files need not ask it. One quick pass; bytes holding a
// NUL always give true.
bool MayHoldScrollbarRules(std::string_view bytes);

std::vector<ScrollbarRule> ReadScrollbarRules(std::string_view bytes,
                                              std::string_view fileName = {},
                                              std::vector<std::string>* leftOut = nullptr);

// A page as the reader took it, for changing it and writing it back in its own encoding.
struct OldPage {
    // What `text` was decoded from: empty when it is the bytes themselves (UTF-8, or an 8-bit
    // encoding kept as it is), else the encoding's name as iconv knows it ("UTF-16LE", "GBK").
    // The same bytes always give the same name and text.
    std::string encoding;
    std::string bom; // the byte-order mark the bytes began with, not part of `text`
    // What the rules' begin and end count in: a view of the bytes read (which must outlive the
    // page), or of `decoded` where they were in another encoding. A page is never copied whole.
    std::string_view text;
    std::unique_ptr<const std::string> decoded;
    std::vector<ScrollbarRule> rules;
    std::vector<std::string> leftOut; // as ReadScrollbarRules gives it
};
OldPage ReadOldPage(std::string_view bytes, std::string_view fileName = {});

// The design the rule gave in the old browser. Parts it sets take its colours; a base alone
// switches to base mode with that base and leaves the parts as `current` has them (as loading
// a base-colour design file does); a base with parts gives per-part mode where the parts the
// rule leaves out are derived from the base; without a base they take the classic colours of
// the starting design. The base colour of `current` is kept unless the rule sets one.
ScrollbarDesign DesignFromRule(const ScrollbarRule& rule, const ScrollbarDesign& current);

// A selector that names the page itself (html, body, :root, *, or their style attributes):
// its rule colours the page's own scrollbars and, through inheritance, every other one.
bool IsPageSelector(std::string_view selector);

// The modern rules for one rule's selectors (page-wide ones for a page selector), without its
// conditions, drawn in the given style; lines joined with CR LF.
std::string ModernRulesForRule(const ScrollbarRule& rule, const ModernStyle& style = {});

// The modern style sheet for every rule, in file order: a rule for the page itself gives the
// unscoped rules of GenerateModernCSSCode, any other selector gets its own scoped ones, and
// at-rule conditions are kept around them, each drawn in the given style. Lines are joined with
// CR LF, no line end at the end.
std::string GenerateModernCSSForRules(const std::vector<ScrollbarRule>& rules,
                                      const ModernStyle& style = {});

} // namespace quillmere
