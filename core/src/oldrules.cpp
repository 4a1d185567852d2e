/*
 * Turns a file's bytes into the scrollbar colour rules it declares, and those rules into modern
 * CSS. Reading runs a cheap check for the word first, then Decode picks the text (after a UTF-16
 * or UTF-8 byte-order mark, or from a declared encoding). ReadText then hands it to a Reader as a
 * sheet or a page, as the file's name says. Writing builds a ScrollbarDesign from each rule,
 * starting from a design carrying the chosen style. It then emits rule blocks for page-wide and
 * scoped selectors, wrapped in the rule's @media or other conditions.
 */
#include "quillmere/oldrules.h"

#include "lines.h"
#include "oldread.h"
#include "prefilter.h"
#include "quillmere/filekinds.h"
#include "quillmere/modern.h"

#include <algorithm>

namespace quillmere {

using namespace oldread;

// std::array::at throws std::out_of_range for an index outside 0 to kRuleColorCount - 1, rather
// than reading past the words.
std::string_view RuleColorWord(int index) {
    return kWords.at(static_cast<std::size_t>(index));
}

// DesignFromRule takes a rule for which this is false as one that can at most set its base colour.
bool ScrollbarRule::SetsAnyPart() const {
    for (int i = 0; i < kPartCount; ++i)
        if (colors[i])
            return true;
    return false;
}

namespace {
// What a file's name says it is. Content decides only for a name that says nothing.
struct Kind {
    enum Of { Unknown, Sheet, Page } of = Unknown;
    bool preprocessor = false; // written for SCSS or Less
    bool components = false;   // a single-file component
};

// Unknown is left as it is, so ReadText lets the content decide between page and sheet.
Kind KindOfName(std::string_view fileName) {
    Kind kind;
    switch (KindOfFileName(fileName)) {
    case FileKindByName::Unknown:
        break;
    case FileKindByName::Sheet:
        kind.of = Kind::Sheet;
        break;
    case FileKindByName::Preprocessed:
        kind.of = Kind::Sheet;
        kind.preprocessor = true;
        break;
    case FileKindByName::Page:
        kind.of = Kind::Page;
        break;
    case FileKindByName::Component:
        kind.of = Kind::Page;
        kind.components = true;
        break;
    }
    return kind;
}

// The text the reader reads and what it was decoded from; `text` views `bytes` or `decoded`.
struct Decoded {
    std::string_view text;
    std::string decoded;
    std::string encoding;
    std::string_view bom;
    DoubleByte mask = DoubleByte::None; // text left in a double-byte encoding
    std::string note;                   // why it was left so
};

// The order matters: a UTF-16 mark first, then a UTF-8 mark, which is only stripped since the
// bytes are already UTF-8, and only then a declared label. For example, bytes FF FE 41 00 decode
// as UTF-16LE from the bytes after the mark.
void Decode(std::string_view bytes, Decoded& out) {
    out.text = bytes;
    // A missing byte reads as zero, so a file of fewer than two bytes matches no mark.
    const auto b0 = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    const auto b1 = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
        out.decoded = FromUtf16(bytes.substr(2), b0 == 0xFE);
        out.text = out.decoded;
        out.encoding = b0 == 0xFE ? "UTF-16BE" : "UTF-16LE";
        out.bom = bytes.substr(0, 2);
        return;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        out.text.remove_prefix(3);
        out.bom = bytes.substr(0, 3);
        return;
    }
    // Without a label, or with one naming UTF-8 (an empty encoding), the text stays the bytes and
    // the encoding stays empty.
    const std::string label = DeclaredLabel(bytes);
    if (label.empty())
        return;
    const std::string encoding = EncodingOfLabel(label);
    if (encoding.empty())
        return;
    switch (DecodeFrom(bytes, encoding, out.decoded)) {
    case Decoding::Done:
        out.text = out.decoded;
        out.encoding = encoding;
        return;
    // All-ASCII bytes read the same in the declared encoding, so the text stays the bytes and no
    // encoding is reported.
    case Decoding::Unneeded:
        return;
    case Decoding::Unknown:
        out.note = "the file declares the encoding \"" + label +
                   "\", which is not known here: its bytes are read as they are";
        break;
    case Decoding::Failed:
        out.note = "the file declares the encoding \"" + label +
                   "\", but not all of it is in that encoding: its bytes are read as they are";
        break;
    }
    // Clearing matters: ReadOldPage treats the text as decoded only when this string is non-empty
    // and the text views it.
    out.decoded.clear();
    out.mask = DoubleByteOf(encoding);
}

// The Reader takes rule texts from d.text and tokens from lex. The masked copy is a local here, so
// it outlives the reader that views it.
std::vector<ScrollbarRule> ReadText(const Decoded& d, const Kind& kind,
                                    std::vector<std::string>* leftOut) {
    std::string masked;
    std::string_view lex = d.text;
    if (d.mask != DoubleByte::None) {
        masked = MaskSecondBytes(d.text, d.mask);
        lex = masked;
    }
    Reader reader(d.text, lex);
    reader.mask = d.mask;
    reader.components = kind.components;
    if (kind.of == Kind::Sheet) {
        reader.ReadSheet(0, d.text.size(), kind.preprocessor);
    } else if (!reader.ReadPage() && kind.of == Kind::Unknown) {
        reader.rules.clear();
        reader.ReadSheet(0, d.text.size(), false);
    }
    // Each rule gets the decoding note, so every rule read from undecoded bytes says so.
    if (!d.note.empty())
        for (ScrollbarRule& rule : reader.rules)
            rule.notes.push_back(d.note);
    if (leftOut)
        *leftOut = std::move(reader.leftOut);
    return std::move(reader.rules);
}
} // namespace

bool MayHoldScrollbarRules(std::string_view bytes) {
    return detail::MayHoldScrollbarWord(bytes);
}

// Cleared first, so a file that fails the word check leaves no entries from an earlier call.
std::vector<ScrollbarRule> ReadScrollbarRules(std::string_view bytes, std::string_view fileName,
                                              std::vector<std::string>* leftOut) {
    if (leftOut)
        leftOut->clear();
    if (!detail::MayHoldScrollbarWord(bytes))
        return {};
    Decoded d;
    Decode(bytes, d);
    return ReadText(d, KindOfName(fileName), leftOut);
}

// Decoding runs even without the word, so encoding, bom and text are always filled; rules are read
// only when the check passes.
OldPage ReadOldPage(std::string_view bytes, std::string_view fileName) {
    Decoded d;
    Decode(bytes, d);
    OldPage page;
    page.encoding = d.encoding;
    page.bom = d.bom;
    if (detail::MayHoldScrollbarWord(bytes))
        page.rules = ReadText(d, KindOfName(fileName), &page.leftOut);
    // After the move into the unique_ptr, d.text may no longer point at the characters, because a
    // short string keeps them inside the string object. So a decoded text is re-pointed at
    // *page.decoded.
    const bool decoded = !d.decoded.empty() && d.text.data() == d.decoded.data();
    page.decoded = std::make_unique<const std::string>(std::move(d.decoded));
    // An empty text views a literal, so its data pointer is not null.
    page.text = decoded ? std::string_view(*page.decoded) : d.text.empty() ? "" : d.text;
    return page;
}

// Each part takes the rule's own colour, else the colour derived from the rule's base, else the
// part's starting colour. For example, a rule setting face and base keeps its face colour and
// gives arrow derived[PartIndex(arrow)]. A rule setting no part only turns base mode on, and keeps
// it on if current had it.
ScrollbarDesign DesignFromRule(const ScrollbarRule& rule, const ScrollbarDesign& current) {
    ScrollbarDesign design = current;
    const auto& base = rule.colors[kRuleBase];
    if (base)
        design.SetBaseColor(base->value);
    if (!rule.SetsAnyPart()) {
        design.SetBaseMode(base.has_value() || current.BaseMode());
        return design;
    }
    design.SetBaseMode(false);
    // Without a base the zero-filled array is never read, because the choice below then falls to
    // StartingColor.
    const auto derived =
        base ? DeriveFromBaseColor(base->value) : std::array<ColorValue, kPartCount>{};
    for (ScrollbarPart part : kAllParts) {
        const int i = PartIndex(part);
        const ColorValue value = rule.colors[i] ? rule.colors[i]->value
                                 : base         ? derived[i]
                                                : StartingColor(part);
        design.SetPartColor(part, value);
    }
    return design;
}

// The whole selector is compared after ASCII lowering: "HTML" and "Body[style]" match, "html body"
// does not.
bool IsPageSelector(std::string_view selector) {
    const std::string s = LowerAscii(selector);
    for (std::string_view page : {"html", "body", ":root", "*", "html[style]", "body[style]"})
        if (s == page)
            return true;
    return false;
}

namespace {
// A text that may stand inside a CSS comment.
std::string CommentSafe(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')
            out += ' ';
    }
    return out;
}
} // namespace

// Page selectors share one block written with no selector list; the rest share one block for them
// all. For example, "html, .panel, body" gives a page block and a block for ".panel", both from
// the same design.
std::string ModernRulesForRule(const ScrollbarRule& rule, const ModernStyle& style) {
    ScrollbarDesign start;
    start.SetStyle(style);
    const ScrollbarDesign design = DesignFromRule(rule, start);
    bool page = false;
    std::vector<std::string> scoped;
    for (std::string& one : SplitSelectorList(rule.selector)) {
        if (IsPageSelector(one))
            page = true;
        else
            scoped.push_back(std::move(one));
    }
    detail::LineWriter out;
    if (page)
        out.Block(ModernScrollbarRules(design, {}));
    if (!scoped.empty())
        out.Block(ModernScrollbarRules(design, scoped));
    return out.Take();
}

// Each rule's conditions open outermost first and are closed by as many "}". The forced-colours
// rules follow once, and only when there is at least one rule; an empty list gives just the
// heading comment.
std::string GenerateModernCSSForRules(const std::vector<ScrollbarRule>& rules,
                                      const ModernStyle& style) {
    detail::LineWriter out;
    out.Line("/* Scrollbar colours carried over by Quillmere */");
    for (const ScrollbarRule& rule : rules) {
        out.Line("/* " + CommentSafe(rule.selector) + ", line " + std::to_string(rule.line) +
                 " */");
        for (const std::string& condition : rule.conditions)
            out.Line(condition + " {");
        out.Block(ModernRulesForRule(rule, style));
        for (std::size_t i = 0; i < rule.conditions.size(); ++i)
            out.Line("}");
    }
    if (!rules.empty())
        out.Block(ModernForcedColoursRules());
    return out.Take();
}

} // namespace quillmere
