// The selectors of nested rules (CSS nesting, SCSS, Less), resolved as the browser and the
// compilers resolve them.
#include "oldread.h"

namespace quillmere::oldread {

// The loop runs one place past the end with a "," standing there, so the last selector is flushed
// even inside unclosed brackets. A backslash skips the next character, so "\," does not split.
// Only spaces are trimmed, and empty pieces are dropped: "a, ,b" gives "a" and "b".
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

// Every parent selector is joined with every nested one, parents outermost. For example, parent
// "a, b" with "& > c, d" gives "a > c, a d, b > c, b d". The empty result that signals a list
// grown too long is what callers treat as too long.
std::string NestedSelector(std::string_view parent, std::string_view nested) {
    std::string out;
    const std::vector<std::string> own = SplitSelectorList(nested);
    for (const std::string& p : SplitSelectorList(parent))
        for (const std::string& s : own) {
            // Lists in lists, or "&" written many times, multiply at each level; a selector
            // longer than any written by hand is no selector.
            if (out.size() > kLongestSelector)
                return {};
            if (!out.empty())
                out.append(", ");
            std::string one;
            bool amp = false;
            char quote = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const char c = s[i];
                // An escaped character is copied with its backslash, so "\&" stays a literal and
                // is not replaced.
                if (c == '\\' && i + 1 < s.size()) {
                    one.append(s, i++, 2);
                    continue;
                }
                // An "&" inside a quoted string, as in an attribute value, is kept as written.
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '&') {
                    if (one.size() > kLongestSelector)
                        return {};
                    one.append(p);
                    amp = true;
                    continue;
                }
                one += c;
            }
            // Without "&" the nested selector is a descendant: "a" with "d" gives "a d".
            if (amp)
                out.append(one);
            else
                out.append(p).append(" ").append(s);
        }
    return out;
}

} // namespace quillmere::oldread
