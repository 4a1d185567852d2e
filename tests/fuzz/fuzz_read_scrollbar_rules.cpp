// Any bytes, any length: the reader of old style sheets and pages must end cleanly, and every
// rule it gives must make a design and a modern sheet.
#include "quillmere/oldrules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quillmere;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<ScrollbarRule> rules = ReadScrollbarRules(bytes);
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
    return 0;
}
