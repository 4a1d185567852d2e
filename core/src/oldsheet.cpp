// The rules of style sheets, as CSS Syntax reads them, and the scrollbar colours they declare.
#include "oldread.h"

#include <algorithm>

namespace quillmere::oldread {

namespace {
Tok CloserOf(Tok t) {
    switch (t) {
    case Tok::LParen:
    case Tok::Function:
        return Tok::RParen;
    case Tok::LBracket:
        return Tok::RBracket;
    case Tok::LBrace:
        return Tok::RBrace;
    default:
        return Tok::End;
    }
}
bool IsGroupingRule(const std::string& name) {
    for (std::string_view n :
         {"media", "supports", "document", "-moz-document", "layer", "container"})
        if (name == n)
            return true;
    return false;
}
} // namespace

int Reader::LineOf(std::size_t offset) {
    if (offset < lineOffset_) {
        lineOffset_ = 0;
        line_ = 1;
    }
    // Lines end with LF, CR LF, or (in old Macintosh files) CR alone.
    const std::string_view span = text_.substr(lineOffset_, offset - lineOffset_);
    line_ += static_cast<int>(std::count(span.begin(), span.end(), '\n'));
    for (std::size_t cr = span.find('\r'); cr != std::string_view::npos;
         cr = span.find('\r', cr + 1)) {
        const std::size_t at = lineOffset_ + cr;
        if (at + 1 >= text_.size() || text_[at + 1] != '\n')
            ++line_;
    }
    lineOffset_ = offset;
    return line_;
}

std::string Reader::Collapsed(std::size_t begin, std::size_t end) const {
    Lexer lx(lex_, begin, end);
    std::string out;
    bool space = false;
    for (Token t = lx.Next(); t.type != Tok::End; t = lx.Next()) {
        if (t.type == Tok::Whitespace) {
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out.append(text_.substr(t.start, t.end - t.start));
    }
    return out;
}

void Reader::Emit(std::string selector, std::size_t at, std::size_t begin, std::size_t end,
                  const std::vector<std::string>& conditions, Block& block) {
    ScrollbarRule rule;
    rule.selector = std::move(selector);
    rule.line = LineOf(at);
    rule.begin = begin;
    rule.end = end;
    rule.conditions = conditions;
    for (const std::string& c : conditions)
        rule.notes.push_back("inside " + c);
    for (int i = 0; i < kRuleColorCount; ++i)
        if (block.slots[i].set)
            rule.colors[i] = std::move(block.slots[i].color);
    for (std::string& n : block.notes)
        rule.notes.push_back(std::move(n));
    rules.push_back(std::move(rule));
}

void Reader::SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep) {
    std::vector<Tok> open{closer};
    while (!open.empty()) {
        const Token t = lx.Next();
        if (t.type == Tok::End)
            return;
        if (keep)
            keep->push_back(t);
        if (const Tok c = CloserOf(t.type); c != Tok::End)
            open.push_back(c);
        else if (t.type == open.back())
            open.pop_back();
    }
}

// From t on, to the ";" that ends a declaration (or the "}" of the block it is in).
Stop Reader::SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep) {
    for (;; t = lx.Next()) {
        switch (t.type) {
        case Tok::End:
            return Stop::End;
        case Tok::Semicolon:
            return Stop::Semicolon;
        case Tok::RBrace:
            if (inBlock)
                return Stop::BlockEnd;
            break;
        default:
            break;
        }
        if (keep)
            keep->push_back(t);
        if (const Tok c = CloserOf(t.type); c != Tok::End)
            SkipNested(lx, c, keep);
    }
}

int Reader::PropertyIndex(const Lexer& lx, const Token& name) const {
    std::string_view raw = text_.substr(name.nameStart, name.nameEnd - name.nameStart);
    // The shortest is "scrollbar-face-color"; anything far longer is another property.
    if (raw.size() < 19 || raw.size() > 64)
        return -1;
    std::string lower = raw.find('\\') == std::string_view::npos
                            ? LowerAscii(raw)
                            : LowerAscii(lx.Decode(name.nameStart, name.nameEnd));
    std::string_view n = lower;
    if (n.substr(0, 4) == "-ms-")
        n.remove_prefix(4);
    if (n.substr(0, 10) != "scrollbar-" || n.size() < 16 || n.substr(n.size() - 6) != "-color")
        return -1;
    const std::string_view word = n.substr(10, n.size() - 16);
    for (int i = 0; i < kRuleColorCount; ++i)
        if (word == kWords[i])
            return i;
    return -1;
}

void Reader::Apply(const Lexer& lx, const Token& name, int index, std::vector<Token>& value,
                   Block& block) {
    auto trim = [&] {
        while (!value.empty() && value.back().type == Tok::Whitespace)
            value.pop_back();
    };
    trim();
    std::size_t first = 0;
    while (first < value.size() && value[first].type == Tok::Whitespace)
        ++first;
    value.erase(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(first));
    bool important = false;
    if (!value.empty() && value.back().type == Tok::Ident &&
        LowerAscii(lx.Decode(value.back().nameStart, value.back().nameEnd)) == "important") {
        std::size_t bang = value.size() - 1;
        while (bang > 0 && value[bang - 1].type == Tok::Whitespace)
            --bang;
        if (bang > 0 && value[bang - 1].type == Tok::Delim && text_[value[bang - 1].start] == '!') {
            important = true;
            value.resize(bang - 1);
            trim();
        }
    }
    const std::string shown =
        value.empty() ? std::string() : Collapsed(value.front().start, value.back().end);
    const std::string_view property = text_.substr(name.start, name.end - name.start);
    const Declared d = ReadColorValue(text_, lx, value, property, shown);
    if (!d.note.empty())
        block.notes.push_back(d.note);
    if (!d.ok)
        return;
    Slot& slot = block.slots[index];
    // An !important declaration keeps its place against a later plain one.
    if (slot.set && slot.important && !important)
        return;
    slot.set = true;
    slot.important = important;
    slot.color = {shown, d.value};
}

void Reader::Declarations(Lexer& lx, bool inBlock, Block& block) {
    std::vector<Token> value;
    for (;;) {
        const Token t = lx.Next();
        Stop stop = Stop::Semicolon;
        switch (t.type) {
        case Tok::End:
            return;
        case Tok::RBrace:
            if (inBlock)
                return;
            stop = SkipTo(lx, lx.Next(), inBlock, nullptr);
            break;
        case Tok::Whitespace:
        case Tok::Semicolon:
            continue;
        case Tok::AtKeyword: {
            // An at-rule among declarations ends at its ";" or with its own block.
            Token n = lx.Next();
            for (; n.type != Tok::End && n.type != Tok::Semicolon && n.type != Tok::LBrace &&
                   !(inBlock && n.type == Tok::RBrace);
                 n = lx.Next())
                if (const Tok c = CloserOf(n.type); c != Tok::End)
                    SkipNested(lx, c, nullptr);
            if (n.type == Tok::LBrace)
                SkipNested(lx, Tok::RBrace, nullptr);
            stop = n.type == Tok::End      ? Stop::End
                   : n.type == Tok::RBrace ? Stop::BlockEnd
                                           : Stop::Semicolon;
            break;
        }
        case Tok::Ident: {
            const int index = PropertyIndex(lx, t);
            Token n = lx.Next();
            while (n.type == Tok::Whitespace)
                n = lx.Next();
            if (n.type != Tok::Colon) {
                stop = SkipTo(lx, n, inBlock, nullptr);
                break;
            }
            value.clear();
            stop = SkipTo(lx, lx.Next(), inBlock, index >= 0 ? &value : nullptr);
            if (index >= 0)
                Apply(lx, t, index, value, block);
            break;
        }
        default:
            stop = SkipTo(lx, t, inBlock, nullptr);
            break;
        }
        if (stop != Stop::Semicolon)
            return;
    }
}

Token Reader::AtRule(Lexer& lx, const Token& at, std::vector<std::string>& conditions) {
    for (Token t = lx.Next();; t = lx.Next()) {
        switch (t.type) {
        case Tok::End:
            return t;
        case Tok::Semicolon:
            return lx.Next();
        case Tok::RBrace:
            // Inside a block the "}" closes that block and the at-rule goes with it.
            if (!conditions.empty())
                return t;
            continue;
        case Tok::LBrace:
            if (IsGroupingRule(LowerAscii(lx.Decode(at.nameStart, at.nameEnd)))) {
                conditions.push_back(Collapsed(at.start, t.start));
                return lx.Next();
            }
            SkipNested(lx, Tok::RBrace, nullptr);
            return lx.Next();
        default:
            if (const Tok c = CloserOf(t.type); c != Tok::End)
                SkipNested(lx, c, nullptr);
            continue;
        }
    }
}

Token Reader::QualifiedRule(Lexer& lx, Token t, const std::vector<std::string>& conditions) {
    const std::size_t start = t.start;
    bool valid = true;
    for (;; t = lx.Next()) {
        if (t.type == Tok::End)
            return t;
        if (t.type == Tok::LBrace)
            break;
        switch (t.type) {
        case Tok::RBrace:
            if (!conditions.empty())
                return t; // closes the enclosing block; the unfinished rule is dropped
            valid = false;
            break;
        case Tok::Semicolon:
        case Tok::BadString:
        case Tok::BadUrl:
            valid = false;
            break;
        default:
            if (const Tok c = CloserOf(t.type); c != Tok::End)
                SkipNested(lx, c, nullptr);
            break;
        }
    }
    const std::size_t brace = t.start;
    Block block;
    Declarations(lx, true, block);
    const std::size_t end = lx.Position();
    if (valid && block.Any()) {
        std::string selector = Collapsed(start, brace);
        if (!selector.empty())
            Emit(std::move(selector), start, start, end, conditions, block);
    }
    return lx.Next();
}

void Reader::ReadSheet(std::size_t begin, std::size_t end) {
    Lexer lx(lex_, begin, end);
    std::vector<std::string> conditions;
    Token t = lx.Next();
    for (;;) {
        switch (t.type) {
        case Tok::End:
            return;
        case Tok::Whitespace:
            t = lx.Next();
            continue;
        case Tok::CDO:
        case Tok::CDC:
            if (conditions.empty()) {
                t = lx.Next();
                continue;
            }
            break;
        case Tok::RBrace:
            if (!conditions.empty()) {
                conditions.pop_back();
                t = lx.Next();
                continue;
            }
            break;
        case Tok::AtKeyword:
            t = AtRule(lx, t, conditions);
            continue;
        default:
            break;
        }
        t = QualifiedRule(lx, t, conditions);
    }
}

} // namespace quillmere::oldread
