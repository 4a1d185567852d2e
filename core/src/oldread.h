// The reader of old pages, in one part per stage: the encodings a page comes in, the colour
// values of declarations, the rules of style sheets, and the markup of pages around them.
#pragma once

#include "csstokens.h"
#include "quillmere/oldrules.h"

#include <array>
#include <cstddef>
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

// The double-byte encodings whose second bytes can look like ASCII ("\", "{", "}"), by the
// charset a page or a sheet declares.
DoubleByte DeclaredDoubleByte(std::string_view text);

// A copy for the tokenizer in which the second byte of each double-byte character no longer
// looks like ASCII; the rules' texts still come from the bytes as they are.
std::string MaskSecondBytes(std::string_view text, DoubleByte kind);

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

class Reader {
public:
    Reader(std::string_view text, std::string_view lex) : text_(text), lex_(lex) {}

    std::vector<ScrollbarRule> rules;

    // Reads every <style> element and style attribute; false when the text has neither.
    bool ReadPage();
    void ReadSheet(std::size_t begin, std::size_t end);

private:
    Token AtRule(Lexer& lx, const Token& at, std::vector<std::string>& conditions);
    Token QualifiedRule(Lexer& lx, Token t, const std::vector<std::string>& conditions);
    void Declarations(Lexer& lx, bool inBlock, Block& block);
    Stop SkipTo(Lexer& lx, Token t, bool inBlock, std::vector<Token>* keep);
    void SkipNested(Lexer& lx, Tok closer, std::vector<Token>* keep);
    int PropertyIndex(const Lexer& lx, const Token& name) const;
    void Apply(const Lexer& lx, const Token& name, int index, std::vector<Token>& value,
               Block& block);
    std::string Collapsed(std::size_t begin, std::size_t end) const;
    // `at` is where the rule starts for its line; `begin` and `end` what it spans.
    void Emit(std::string selector, std::size_t at, std::size_t begin, std::size_t end,
              const std::vector<std::string>& conditions, Block& block);
    int LineOf(std::size_t offset);
    std::size_t SkipTemplate(std::size_t i) const;
    std::size_t Tag(std::size_t lt);

    std::string_view text_;
    std::string_view lex_;
    std::size_t lineOffset_ = 0;
    int line_ = 1;
    bool sawStyle_ = false; // a <style> element or a style attribute
};
} // namespace quillmere::oldread
