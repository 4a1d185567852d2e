// The reader of old pages, in one part per stage: the encodings a page comes in, the colour
// values of declarations, the rules of style sheets, and the markup of pages around them.
#pragma once

#include "csstokens.h"
#include "quillmere/oldrules.h"

#include <array>
#include <cstddef>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::oldread {

using css::Lexer;
using css::Tok;
using css::Token;

inline constexpr std::array<std::string_view, kRuleColorCount> kWords = {
    "face", "arrow", "highlight", "3dlight", "shadow", "darkshadow", "track", "base"};

// ---- Text ----

inline char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

inline bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerWord) {
    if (text.size() - at < lowerWord.size() || at > text.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i)
        if (Lower(text[at + i]) != lowerWord[i])
            return false;
    return true;
}

inline bool IsLetter(int c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// ---- Encodings ----

// UTF-16 after its byte-order mark, as UTF-8; a lone surrogate or an odd last byte is U+FFFD.
std::string FromUtf16(std::string_view bytes, bool bigEndian);

enum class DoubleByte { None, ShiftJis, Gbk, Big5 };

// The encoding a page or sheet declares in its first few kilobytes (@charset, <meta charset>,
// <meta http-equiv> content, a JSP page directive, an XML declaration), as a label in lower
// case; empty where it declares none.
std::string DeclaredLabel(std::string_view text);

// The name iconv knows a declared label by, as browsers read it (ISO-8859-1 as windows-1252,
// Shift_JIS as windows-31j...); empty for UTF-8, whose bytes are the text already.
std::string EncodingOfLabel(std::string_view label);

// Text from one encoding to another with the C library's iconv.
class Converter {
public:
    Converter(const std::string& to, const std::string& from);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Open() const; // false when iconv knows either encoding not
    // The whole of `in`, or false at the first byte that is not in the encoding (or a
    // character cut short at the end, or one the other encoding has no place for).
    bool Convert(std::string_view in, std::string& out);

private:
    iconv_t cd_;
};

enum class Decoding { Done, Unneeded, Unknown, Failed };

// The bytes as UTF-8 in `out`, decoded from the named encoding with the C library's iconv.
// Unneeded for bytes all ASCII (no encoding that reads ASCII as ASCII changes them); Unknown
// for an encoding iconv lacks or that does not read ASCII as ASCII; Failed for bytes that are
// not in the encoding.
Decoding DecodeFrom(std::string_view bytes, const std::string& encoding, std::string& out);

// The double-byte encodings whose second bytes can look like ASCII ("\", "{", "}"), by the
// name iconv knows them by.
DoubleByte DoubleByteOf(std::string_view encoding);

// A copy for the tokenizer in which the second byte of each double-byte character no longer
// looks like ASCII; the rules' texts still come from the bytes as they are.
std::string MaskSecondBytes(std::string_view text, DoubleByte kind);

// An attribute value with its character references decoded as HTML decodes them: every
// numeric one, and the named ones that can stand in CSS text.
std::string DecodeReferences(std::string_view value);

// ---- Values ----

struct Declared {
    bool ok = false;
    ColorValue value = 0;
    std::string note; // why it was dropped, or what was read leniently
};

// The colour of one declaration's value (its tokens, white space at both ends and !important
// removed); `shown` is the value as a note quotes it.
Declared ReadColorValue(std::string_view text, const Lexer& lexer, const std::vector<Token>& value,
                        std::string_view property, std::string_view shown);

// ---- Rules and pages ----

// The selectors of a list, split at the commas outside brackets, parentheses and strings.
std::vector<std::string> SplitSelectorList(std::string_view list);

// Past this length a nested selector is no selector anyone wrote: lists in lists, or "&" written
// many times, multiply at each level.
inline constexpr std::size_t kLongestSelector = 16384;

// The selector list of a rule nested in a rule of `parent`: "&" stands for each parent
// selector, and a selector without "&" is a descendant of it; empty past kLongestSelector.
std::string NestedSelector(std::string_view parent, std::string_view nested);

struct Slot {
    bool set = false;
    bool important = false;
    RuleColor color;
};

struct Block {
    std::array<Slot, kRuleColorCount> slots;
    std::vector<std::string> notes;
    bool Any() const {
        for (const Slot& s : slots)
            if (s.set)
                return true;
        return false;
    }
};

enum class Stop { Semicolon, BlockEnd, End };

// A rule whose block is being read, for the rules nested in it. Its selector and line are
// worked out only when a rule in it is kept.
struct Nest {
    const Nest* parent = nullptr;
    std::size_t begin = 0, brace = 0; // its prelude
    bool group = false;               // a @media or @supports in a rule: the rule's selector
    const std::vector<std::string>* conditions = nullptr;
    std::vector<std::string> ownConditions; // a group's: the rule's and its own
    int depth = 0;
    mutable std::string selector;
    mutable bool resolved = false;
    mutable int line = 0;
};

// What the value of a declaration held at its own level, outside any parentheses.
struct Shape {
    bool block = false; // a {} block
    bool other = false; // anything else but white space
};

class Reader {
public:
    Reader(std::string_view text, std::string_view lex) : text_(text), lex_(lex) {}

    std::vector<ScrollbarRule> rules;
    // "line N: why" for each place whose scrollbar colours were left out.
    std::vector<std::string> leftOut;

    // Double-byte characters whose second bytes the tokenizer must not take for ASCII.
    DoubleByte mask = DoubleByte::None;
    // Single-file components (.vue, .svelte) close an element with "/>", as their compilers do.
    bool components = false;
    // Off, every rule and style attribute is read with the tokenizer; what the passes over
    // plain ones find must be the same.
    bool shortcuts = true;

    // Reads every <style> element and style attribute; false when the text has neither.
    bool ReadPage();
    // A sheet written for SCSS or Less takes "//" comments, and ends a statement at a ";".
    void ReadSheet(std::size_t begin, std::size_t end, bool preprocessor);

private:
    void ReadRules(std::size_t begin, std::size_t end);
    Token AtRule(Lexer& lx, const Token& at, std::vector<std::string>& conditions);
    Token QualifiedRule(Lexer& lx, Token t, const std::vector<std::string>& conditions);
    std::size_t PlainPreludeEnd(std::size_t from, std::size_t end) const;
    std::size_t PlainBlockEnd(std::size_t from, std::size_t end) const;
    // Whether "scrollbar", in any case, stands wholly within [from, to) of the tokenized text.
    bool WordWithin(std::size_t from, std::size_t to) const;
    Stop NestedRule(Lexer& lx, Token t, const Nest& parent);
    Stop AtRuleInBlock(Lexer& lx, const Token& at, bool inBlock, const Nest* nest);
    // The rule's block to its "}"; `nest` lets rules stand in it (not in a style attribute).
    void Declarations(Lexer& lx, bool inBlock, Block& block, const Nest* nest = nullptr);
    Stop SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep, Shape* shape = nullptr);
    void SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep);
    int PropertyIndex(const Lexer& lx, const Token& name) const;
    void Apply(const Lexer& lx, const Token& name, int index, std::vector<Token>& value,
               Block& block);
    std::string Collapsed(std::size_t begin, std::size_t end) const;
    const std::string& SelectorOf(const Nest& nest) const;
    int LineOf(const Nest& nest);
    // Puts the rule at `slot` among the rules, so that a rule comes before those nested in it.
    void Emit(std::string selector, int line, std::size_t begin, std::size_t end,
              const std::vector<std::string>& conditions, Block& block, std::size_t slot);
    int LineOf(std::size_t offset);
    // Notes a block passed over whole when it sets scrollbar colours.
    void PassedOver(std::size_t begin, std::size_t end, const char* why);
    Lexer LexerOf(std::size_t begin, std::size_t end) const {
        return Lexer(lex_, begin, end, preprocessor_);
    }
    std::size_t SkipTemplate(std::size_t i) const;
    std::size_t Comment(std::size_t lt) const;
    std::size_t EndTag(std::size_t from, std::string_view name) const;
    std::size_t Tag(std::size_t lt);
    void StyleAttribute(std::string_view name, std::size_t lt, std::size_t begin, std::size_t end);

    std::string_view text_;
    std::string_view lex_;
    std::size_t lineOffset_ = 0;
    int line_ = 1;
    bool sawStyle_ = false;     // a <style> element or a style attribute
    std::vector<Token> value_;  // the tokens of the declaration being read
    bool preprocessor_ = false; // the sheet being read is written for SCSS or Less
    // The word's first place at or after wordFrom_ (npos: none); the reader asks from places
    // further on, so it is searched for again only once passed.
    mutable std::size_t wordFrom_ = std::string_view::npos;
    mutable std::size_t wordAt_ = std::string_view::npos;
};
} // namespace quillmere::oldread
