// What the reader of sheets passes over without the tokenizer: plain rule blocks that cannot
// set a colour, and the blocks past its caps, which it names where they would have.
#include "oldread.h"

namespace quillmere::oldread {

namespace {
// Whether a block passed over names one of the old colour properties (escapes aside).
bool NamesOldColours(std::string_view block) {
    const std::string lower = LowerAscii(block);
    for (std::size_t at = lower.find("scrollbar-"); at != std::string::npos;
         at = lower.find("scrollbar-", at + 1)) {
        const std::string_view rest = std::string_view(lower).substr(at + 10);
        for (std::string_view part :
             {"face", "track", "arrow", "base", "highlight", "shadow", "3dlight", "darkshadow"})
            if (rest.substr(0, part.size()) == part)
                return true;
    }
    return false;
}
} // namespace

void Reader::PassedOver(std::size_t begin, std::size_t end, const char* why) {
    if (NamesOldColours(text_.substr(begin, end - begin)))
        leftOut.push_back("line " + std::to_string(LineOf(begin)) + ": " + why);
}

// Where a rule's block ends (just past its "}"), found without the tokenizer, when the block is
// plain enough that the tokenizer could not end it elsewhere and holds no "scrollbar" in any
// case; npos otherwise. Plain: no string, escape, bracket or nested block; comments whole; a
// "}" inside parentheses belongs to them, as to a function; an unquoted url() runs to its ")"
// (and is left to the tokenizer where anything in it, or a name run into it, could make it end
// elsewhere).
std::size_t Reader::PlainBlockEnd(std::size_t from, std::size_t end) const {
    std::size_t depth = 0;
    for (std::size_t i = from; i < end; ++i) {
        switch (lex_[i]) {
        case '}':
            if (depth)
                break;
            if (LowerAscii(lex_.substr(from, i - from)).find("scrollbar") != std::string::npos)
                return std::string_view::npos;
            return i + 1;
        case '{':
        case '"':
        case '\'':
        case '\\':
        case '[':
        case ']':
            return std::string_view::npos;
        case '/':
            if (i + 1 < end && lex_[i + 1] == '*') {
                const std::size_t close = lex_.find("*/", i + 2);
                if (close == std::string_view::npos || close + 2 > end)
                    return std::string_view::npos;
                i = close + 1;
            }
            break;
        case '(':
            if (i >= from + 3 && LowerAscii(lex_.substr(i - 3, 3)) == "url") {
                // Whether "url" begins a token of its own ("<!--url(" does) is the
                // tokenizer's to say.
                if (i > from + 3 && css::IsNameChar(static_cast<unsigned char>(lex_[i - 4])))
                    return std::string_view::npos;
                std::size_t j = i + 1;
                for (; j < end && lex_[j] != ')'; ++j) {
                    const auto c = static_cast<unsigned char>(lex_[j]);
                    if (c == '"' || c == '\'' || c == '(' || c == '\\' || c == 0x7F ||
                        (c < 0x20 && !css::IsSpace(c)))
                        return std::string_view::npos;
                }
                if (j == end)
                    return std::string_view::npos;
                i = j;
                break;
            }
            ++depth;
            break;
        case ')':
            if (depth)
                --depth;
            break;
        default:
            break;
        }
    }
    return std::string_view::npos;
}

} // namespace quillmere::oldread
