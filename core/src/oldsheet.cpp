// The rules of style sheets, as CSS Syntax reads them, and the scrollbar colours they declare.
#include "oldread.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere::oldread {

namespace {
// Every rule's line is counted from the one before, so the whole text passes through here once;
// sixteen bytes at a time keeps that pass far below the tokenizer's cost.
std::size_t CountNewlines(std::string_view span) {
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    // Each byte lane counts its own newlines (a match is -1, taken away) for up to 255 blocks,
    // then the lanes are summed: no population count, which the baseline processor lacks.
    const __m128i newline = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    __m128i total = zero;
    while (i + 16 <= span.size()) {
        __m128i lanes = zero;
        for (int k = 0; k < 255 && i + 16 <= span.size(); ++k, i += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(span.data() + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, newline));
        }
        total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
    }
    count = static_cast<std::size_t>(_mm_cvtsi128_si64(total)) +
            static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
    return count + static_cast<std::size_t>(
                       std::count(span.begin() + static_cast<std::ptrdiff_t>(i), span.end(), '\n'));
}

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
// Rules nested deeper than this are passed over whole; no sheet written by hand goes near it,
// and reading each level with its own call must not run the stack out.
constexpr int kDeepestNesting = 32;
constexpr const char* kTooDeep =
    "a rule that sets scrollbar colours is nested deeper than 32 levels and was left out";
constexpr const char* kTooLong =
    "a rule that sets scrollbar colours was left out: its selector, joined with those of the "
    "rules around it, grows past 16384 characters";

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
    line_ += static_cast<int>(CountNewlines(span));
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
    Lexer lx = LexerOf(begin, end);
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

int Reader::LineOf(const Nest& nest) {
    // The rules around it stand before it: counting their lines first keeps the count going
    // forward through the text.
    if (nest.line == 0) {
        if (nest.parent)
            LineOf(*nest.parent);
        nest.line = LineOf(nest.begin);
    }
    return nest.line;
}

const std::string& Reader::SelectorOf(const Nest& nest) const {
    if (!nest.resolved) {
        nest.resolved = true;
        if (nest.group)
            nest.selector = SelectorOf(*nest.parent);
        else if (nest.parent)
            nest.selector =
                NestedSelector(SelectorOf(*nest.parent), Collapsed(nest.begin, nest.brace));
        else
            nest.selector = Collapsed(nest.begin, nest.brace);
    }
    return nest.selector;
}

void Reader::Emit(std::string selector, int line, std::size_t begin, std::size_t end,
                  const std::vector<std::string>& conditions, Block& block, std::size_t slot) {
    ScrollbarRule rule;
    rule.selector = std::move(selector);
    rule.line = line;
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
    rules.insert(rules.begin() + static_cast<std::ptrdiff_t>(slot), std::move(rule));
}

void Reader::SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep) {
    // The closers awaited, the first few in place: most blocks skipped are one level deep.
    std::array<Tok, 8> near{closer};
    std::vector<Tok> far;
    std::size_t depth = 1;
    while (depth) {
        const Token t = lx.Next();
        if (t.type == Tok::End)
            return;
        if (keep)
            keep->push_back(t);
        if (const Tok c = CloserOf(t.type); c != Tok::End) {
            if (depth < near.size())
                near[depth] = c;
            else
                far.push_back(c);
            ++depth;
        } else if (t.type == (depth <= near.size() ? near[depth - 1] : far.back())) {
            if (depth > near.size())
                far.pop_back();
            --depth;
        }
    }
}

// From t on, to the ";" that ends a declaration (or the "}" of the block it is in). With a
// shape, it stops as soon as the value holds a {} block beside anything else: then it is no
// declaration, and no part of it need be read twice.
Stop Reader::SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep, Shape* shape) {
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
        if (shape && t.type != Tok::Whitespace) {
            (t.type == Tok::LBrace ? shape->block : shape->other) = true;
            if (shape->block && shape->other)
                return Stop::Semicolon;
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
    // Compared in a buffer of its own: the name is asked of every declaration of a block read.
    char buffer[64];
    std::string decoded;
    std::string_view n;
    if (raw.find('\\') == std::string_view::npos) {
        for (std::size_t i = 0; i < raw.size(); ++i)
            buffer[i] = Lower(raw[i]);
        n = std::string_view(buffer, raw.size());
    } else {
        decoded = LowerAscii(lx.Decode(name.nameStart, name.nameEnd));
        n = decoded;
    }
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
    // "important" written with escapes is only longer.
    if (!value.empty() && value.back().type == Tok::Ident &&
        value.back().nameEnd - value.back().nameStart >= 9 &&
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
    // One token is shown as it stands; more are shown with their white space collapsed.
    std::string shown =
        value.empty() ? std::string()
        : value.size() == 1
            ? std::string(text_.substr(value[0].start, value[0].end - value[0].start))
            : Collapsed(value.front().start, value.back().end);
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
    slot.color = {std::move(shown), d.value};
}

void Reader::Declarations(Lexer& lx, bool inBlock, Block& block, const Nest* nest) {
    // The value's tokens are kept in the reader's one list: filled and read before any rule
    // nested here is read, so the levels never hold it at once.
    std::vector<Token>& value = value_;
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
        case Tok::AtKeyword:
            stop = AtRuleInBlock(lx, t, inBlock, nest);
            break;
        case Tok::Ident: {
            const int index = PropertyIndex(lx, t);
            Token n = lx.Next();
            while (n.type == Tok::Whitespace)
                n = lx.Next();
            if (n.type != Tok::Colon) {
                if (nest) {
                    lx.Seek(t.end);
                    stop = NestedRule(lx, t, *nest);
                } else {
                    stop = SkipTo(lx, n, inBlock, nullptr);
                }
                break;
            }
            value.clear();
            Shape shape;
            stop = SkipTo(lx, lx.Next(), inBlock, index >= 0 ? &value : nullptr,
                          nest ? &shape : nullptr);
            // "a:hover { ... }" is a rule, as is any value of a {} block and more (a custom
            // property aside, which may hold anything).
            if (shape.block && shape.other && text_.compare(t.nameStart, 2, "--") != 0) {
                lx.Seek(t.end);
                stop = NestedRule(lx, t, *nest);
                break;
            }
            if (index >= 0)
                Apply(lx, t, index, value, block);
            break;
        }
        default:
            stop = nest ? NestedRule(lx, t, *nest) : SkipTo(lx, t, inBlock, nullptr);
            break;
        }
        if (stop != Stop::Semicolon)
            return;
    }
}

// An at-rule among declarations ends at its ";" or with its own block. A @media or @supports
// in a rule holds declarations for the rule's own selector, and rules nested in it.
Stop Reader::AtRuleInBlock(Lexer& lx, const Token& at, bool inBlock, const Nest* nest) {
    Token n = lx.Next();
    for (; n.type != Tok::End && n.type != Tok::Semicolon && n.type != Tok::LBrace &&
           !(inBlock && n.type == Tok::RBrace);
         n = lx.Next())
        if (const Tok c = CloserOf(n.type); c != Tok::End)
            SkipNested(lx, c, nullptr);
    if (n.type == Tok::LBrace) {
        if (!nest || nest->depth >= kDeepestNesting ||
            !IsGroupingRule(LowerAscii(lx.Decode(at.nameStart, at.nameEnd)))) {
            SkipNested(lx, Tok::RBrace, nullptr);
            if (nest && nest->depth >= kDeepestNesting)
                PassedOver(at.start, lx.Position(), kTooDeep);
            return Stop::Semicolon;
        }
        Nest group;
        group.parent = nest;
        group.group = true;
        group.begin = at.start;
        group.brace = n.start;
        group.depth = nest->depth + 1;
        group.ownConditions = *nest->conditions;
        group.ownConditions.push_back(Collapsed(at.start, n.start));
        group.conditions = &group.ownConditions;
        const std::size_t slot = rules.size();
        Block block;
        Declarations(lx, true, block, &group);
        if (block.Any())
            Emit(SelectorOf(group), LineOf(group), at.start, lx.Position(), group.ownConditions,
                 block, slot);
        return Stop::Semicolon;
    }
    return n.type == Tok::End      ? Stop::End
           : n.type == Tok::RBrace ? Stop::BlockEnd
                                   : Stop::Semicolon;
}

// A rule in a rule's block, from its first token; what comes after it in the block is still
// the block's.
Stop Reader::NestedRule(Lexer& lx, Token t, const Nest& parent) {
    const std::size_t start = t.start;
    bool valid = true;
    for (;; t = lx.Next()) {
        if (t.type == Tok::LBrace)
            break;
        switch (t.type) {
        case Tok::End:
            return Stop::End;
        case Tok::Semicolon:
            return Stop::Semicolon; // "div span;" is nothing
        case Tok::RBrace:
            return Stop::BlockEnd;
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
    if (parent.depth >= kDeepestNesting) {
        SkipNested(lx, Tok::RBrace, nullptr);
        PassedOver(start, lx.Position(), kTooDeep);
        return Stop::Semicolon;
    }
    Nest nest;
    nest.parent = &parent;
    nest.begin = start;
    nest.brace = t.start;
    nest.depth = parent.depth + 1;
    nest.conditions = parent.conditions;
    const std::size_t slot = rules.size();
    Block block;
    Declarations(lx, true, block, &nest);
    if (!valid || ((block.Any() || rules.size() > slot) && SelectorOf(nest).empty())) {
        // A rule a browser drops (a bad string in its selector) is dropped as it drops it; one
        // whose selector only grew too long is still the author's, and they are told.
        if (valid)
            leftOut.push_back("line " + std::to_string(LineOf(start)) + ": " + kTooLong);
        rules.resize(slot);
        return Stop::Semicolon;
    }
    if (block.Any())
        Emit(SelectorOf(nest), LineOf(nest), start, lx.Position(), *nest.conditions, block, slot);
    return Stop::Semicolon;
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
    // Most rules of a sheet set no scrollbar colour: a plain one without the word is passed
    // over without tokenizing it. Its block is asked about once: before the prelude is
    // tokenized where the prelude is plain, after it otherwise.
    const bool shortcut = shortcuts && !preprocessor_;
    const std::size_t plainBrace =
        shortcut ? PlainPreludeEnd(start, lx.End()) : std::string_view::npos;
    if (plainBrace != std::string_view::npos)
        if (const std::size_t after = PlainBlockEnd(plainBrace + 1, lx.End());
            after != std::string_view::npos) {
            lx.Seek(after);
            return lx.Next();
        }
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
            // The compilers of SCSS and Less end a statement ("$face: #fff;") there.
            if (preprocessor_)
                return lx.Next();
            valid = false;
            break;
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
    if (shortcut && plainBrace == std::string_view::npos)
        if (const std::size_t after = PlainBlockEnd(lx.Position(), lx.End());
            after != std::string_view::npos) {
            lx.Seek(after);
            return lx.Next();
        }
    Nest nest;
    nest.begin = start;
    nest.brace = t.start;
    nest.conditions = &conditions;
    const std::size_t slot = rules.size();
    Block block;
    Declarations(lx, true, block, &nest);
    const std::size_t end = lx.Position();
    // The rules nested in it go with it.
    if (!valid || ((block.Any() || rules.size() > slot) && SelectorOf(nest).empty()))
        rules.resize(slot);
    else if (block.Any())
        Emit(SelectorOf(nest), LineOf(nest), start, end, conditions, block, slot);
    for (std::size_t i = slot; i < rules.size(); ++i)
        if (rules[i].begin != start) {
            rules[i].outerEnd = end;
            rules[i].outerConditions = conditions.size();
        }
    return lx.Next();
}

void Reader::ReadSheet(std::size_t begin, std::size_t end, bool preprocessor) {
    const bool outer = preprocessor_;
    preprocessor_ = preprocessor;
    ReadRules(begin, end);
    preprocessor_ = outer;
}

void Reader::ReadRules(std::size_t begin, std::size_t end) {
    Lexer lx = LexerOf(begin, end);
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
