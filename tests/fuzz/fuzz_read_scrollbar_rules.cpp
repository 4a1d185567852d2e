// Any bytes, any length: the reader of old style sheets and pages must end cleanly, and every
// rule it gives must make a design and a modern sheet.
#include "oldread.h"
#include "quillmere/oldrules.h"

#include <cstdlib>

namespace {
void Check(std::string_view bytes, std::string_view fileName) {
    using namespace quillmere;
    const std::vector<ScrollbarRule> rules = ReadScrollbarRules(bytes, fileName);
    int lastLine = 1;
    for (const ScrollbarRule& rule : rules) {
        if (rule.selector.empty() || rule.line < lastLine)
            std::abort();
        lastLine = rule.line;
        bool any = false;
        for (const auto& color : rule.colors)
            if (color) {
                any = true;
                if (color->value > 0xFFFFFF)
                    std::abort();
            }
        if (!any)
            std::abort();
        const ScrollbarDesign design = DesignFromRule(rule, ScrollbarDesign{});
        for (ScrollbarPart part : kAllParts)
            if (design.PartColor(part) > 0xFFFFFF || design.PartText(part).size() != 6)
                std::abort();
    }
    if (!rules.empty() && GenerateModernCSSForRules(rules).empty())
        std::abort();
    // Mending a page in place counts on every span standing inside the text read.
    const OldPage page = ReadOldPage(bytes, fileName);
    for (const ScrollbarRule& rule : page.rules)
        if (rule.begin > rule.end || rule.end > page.text.size())
            std::abort();
}
// Passing over plain rules without the tokenizer finds what the tokenizer alone finds.
void CheckShortcuts(std::string_view text, bool page) {
    using quillmere::oldread::Reader;
    Reader quick(text, text), plain(text, text);
    plain.shortcuts = false;
    if (page) {
        quick.ReadPage();
        plain.ReadPage();
    } else {
        quick.ReadSheet(0, text.size(), false);
        plain.ReadSheet(0, text.size(), false);
    }
    if (quick.rules.size() != plain.rules.size() || quick.leftOut != plain.leftOut)
        std::abort();
    for (std::size_t i = 0; i < quick.rules.size(); ++i) {
        const auto &a = quick.rules[i], &b = plain.rules[i];
        if (a.selector != b.selector || a.line != b.line || a.begin != b.begin || a.end != b.end ||
            a.notes != b.notes || a.conditions != b.conditions || a.outerEnd != b.outerEnd)
            std::abort();
        for (int c = 0; c < quillmere::kRuleColorCount; ++c)
            if (a.colors[c].has_value() != b.colors[c].has_value() ||
                (a.colors[c] && (a.colors[c]->text != b.colors[c]->text ||
                                 a.colors[c]->value != b.colors[c]->value)))
                std::abort();
    }
}
} // namespace

// The same bytes as each kind of file a name can make of them: a name that says nothing, a
// sheet, a sheet for SCSS, a page and a single-file component.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::string_view name : {"", "f.css", "f.scss", "f.html", "f.vue"})
        Check(bytes, name);
    CheckShortcuts(bytes, false);
    CheckShortcuts(bytes, true);
    return 0;
}
