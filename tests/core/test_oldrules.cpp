/*
 * Tests for reading old scrollbar-colour declarations out of style sheets, markup pages and
 * templates, and for turning what was read into designs and modern CSS. ReadScrollbarRules takes
 * the raw bytes, an optional file name and an optional list for rules it reports as left out, and
 * returns one ScrollbarRule per rule that sets at least one colour. Each rule carries its
 * selector, @-conditions, line, text span, notes and a slot per colour holding the written text
 * and the parsed value. ReadOldPage exposes the decoded text and detected encoding that the spans
 * index into. The helpers in the anonymous namespace flatten rules into strings so that each case
 * compares as a single expectation.
 */
#include "quillmere/modern.h"
#include "quillmere/oldrules.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace quillmere;

namespace {
// Slot indexes into ScrollbarRule::colors, in the order Colors prints them: face comes first and
// track is the seventh of the eight slots.
constexpr int kFace = 0, kTrack = 6;

// The text of each colour the rule sets, "-" where it sets none: "face arrow ... track base".
std::string Colors(const ScrollbarRule& rule) {
    std::string out;
    // Every slot gets a field, so the result always has kRuleColorCount space-separated words and
    // unset slots still hold their place.
    for (int i = 0; i < kRuleColorCount; ++i)
        out += (i ? " " : "") + (rule.colors[i] ? rule.colors[i]->text : std::string("-"));
    return out;
}

// Joins a rule's notes with " | ". A rule without notes gives the empty string, which the tests
// use to assert that a value was taken without any remark.
std::string Notes(const ScrollbarRule& rule) {
    std::string out;
    for (const std::string& n : rule.notes)
        out += (out.empty() ? "" : " | ") + n;
    return out;
}

// Each rule as "selector: word text, word text", the colours it sets, joined with " / ".
std::string Listing(const std::vector<ScrollbarRule>& rules) {
    std::string out;
    for (const ScrollbarRule& rule : rules) {
        // An empty rule list yields "", which is how cases expecting no rules are written. Each
        // selector is followed by ":" even when no colour follows it.
        out += (out.empty() ? "" : " / ") + rule.selector + ":";
        std::string colors;
        for (int i = 0; i < kRuleColorCount; ++i)
            if (rule.colors[i])
                colors += (colors.empty() ? " " : ", ") + std::string(RuleColorWord(i)) + " " +
                          rule.colors[i]->text;
        out += colors;
    }
    return out;
}

// Goes through unsigned char because std::toupper takes only unsigned-char values or EOF, and
// bytes above 0x7F would be negative as plain char.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Turns a written 0xRRGGBB into the ColorValue layout by swapping the outer bytes. For example,
// 0x336699 becomes 0x996633, so red ends up in the low byte and blue in the high byte.
ColorValue Rgb(std::uint32_t rrggbb) {
    return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}

// The face colour one declaration gives, read as the only rule of a sheet.
std::optional<ColorValue> FaceOf(const std::string& value, std::string* note = nullptr) {
    // Wraps the value in a one-declaration body rule, so the value is all that varies between
    // cases.
    const auto rules = ReadScrollbarRules("body { scrollbar-face-color: " + value + " }");
    // A sheet whose only declaration is dropped yields no rule at all, so an invalid value returns
    // nullopt and the note stays untouched.
    if (rules.empty())
        return std::nullopt;
    if (note)
        *note = Notes(rules[0]);
    return rules[0].colors[kFace] ? std::optional(rules[0].colors[kFace]->value) : std::nullopt;
}
} // namespace

// Every value must give the exact colour and leave no note. Worked examples: "#F0c" doubles each
// digit to 0xFF00CC; "rgb(300, -5, 127.6)" clamps 300 to 255 and -5 to 0 and rounds 127.6 to 0x80;
// 50% of 255 rounds to 0x80 in the percent form. A trailing "!important" does not reach the value,
// and a CSS hex escape inside the keyword is resolved before the name is looked up.
TEST(OldRulesColors, ValuesTheOldBrowserTook) {
    const struct {
        const char* value;
        std::uint32_t rgb;
    } cases[] = {
        {"#DEE3E7", 0xDEE3E7},
        {"#dee3e7", 0xDEE3E7},
        {"#F0c", 0xFF00CC},
        {"Silver", 0xC0C0C0},
        {"NAVY", 0x000080},
        {"rebeccapurple", 0x663399},
        // Every system colour, as the classic Windows scheme ("Windows Standard") showed it.
        {"ActiveBorder", 0xC0C0C0},
        {"ActiveCaption", 0x000080},
        {"AppWorkspace", 0x808080},
        {"Background", 0x008080},
        {"ButtonFace", 0xC0C0C0},
        {"ButtonHighlight", 0xFFFFFF},
        {"ButtonShadow", 0x808080},
        {"ButtonText", 0x000000},
        {"CaptionText", 0xFFFFFF},
        {"GrayText", 0x808080},
        {"Highlight", 0x000080},
        {"HighlightText", 0xFFFFFF},
        {"InactiveBorder", 0xC0C0C0},
        {"InactiveCaption", 0x808080},
        {"InactiveCaptionText", 0xC0C0C0},
        {"InfoBackground", 0xFFFFE1},
        {"InfoText", 0x000000},
        {"Menu", 0xC0C0C0},
        {"MenuText", 0x000000},
        {"Scrollbar", 0xC0C0C0},
        {"ThreeDDarkShadow", 0x000000},
        {"ThreeDFace", 0xC0C0C0},
        {"ThreeDHighlight", 0xFFFFFF},
        {"ThreeDLightShadow", 0xC0C0C0},
        {"threedshadow", 0x808080},
        {"Window", 0xFFFFFF},
        {"WindowFrame", 0x000000},
        {"WindowText", 0x000000},
        {"rgb(255, 128, 0)", 0xFF8000},
        {"RGB(100%,50%,0%)", 0xFF8000},
        {"rgba(1, 2, 3, 1)", 0x010203},
        {"rgb(1 2 3 / 100%)", 0x010203},
        {"rgb(300, -5, 127.6)", 0xFF0080},
        {"#ABCDEF !important", 0xABCDEF},
        {"r\\65 d", 0xFF0000},
    };
    // ASSERT stops at the first unreadable value, because dereferencing an empty optional on the
    // next line would be undefined.
    for (const auto& c : cases) {
        std::string note;
        const auto value = FaceOf(c.value, &note);
        ASSERT_TRUE(value) << c.value;
        EXPECT_EQ(*value, Rgb(c.rgb)) << c.value;
        EXPECT_EQ(note, "") << c.value;
    }
}

TEST(OldRulesColors, SixDigitsWithoutHashAreTakenWithANote) {
    // However the tokenizer cuts them (ident, number, dimension, exponent), six digits are one.
    for (const char* digits : {"C0C0C0", "000000", "00FF00", "0E0E0E", "1E5000", "abcdef"}) {
        std::string note;
        const auto value = FaceOf(digits, &note);
        ASSERT_TRUE(value) << digits;
        // Printing the value back with ColorToHtml must give the same six digits in upper case, so
        // none of the token shapes may lose a leading zero or an exponent.
        EXPECT_EQ(ColorToHtml(*value), Upper(digits)) << digits;
        EXPECT_NE(note.find("has no \"#\""), std::string::npos) << note;
    }
}

// Each rejected value must leave the face slot empty and produce exactly one note that quotes the
// value and gives its reason.
TEST(OldRulesColors, AnythingElseIsDroppedWithItsReason) {
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {
        {"inherit", "not a colour"},
        {"transparent", "not a colour"},
        {"#12345", "not a colour"},
        {"#GGHHII", "not a colour"},
        {"C0C0C", "not a colour"},
        {"red blue", "not a colour"},
        {"rgb(1, 2)", "not a colour"},
        {"hsl(0, 100%, 50%)", "not a colour"},
        {"", "not a colour"},
        {"{T_TR_COLOR2}", "a template expression"},
        {"<?=ALTBG1?>", "a template expression"},
        {"<%= skin.face %>", "a template expression"},
        {"$face", "a template expression"},
        {"{{ face }}", "a template expression"},
    };
    for (const auto& c : cases) {
        // The arrow declaration keeps the rule alive, since a rule setting no colour is dropped
        // whole, and without it there would be no rule whose notes could be read.
        const auto rules = ReadScrollbarRules(std::string("body { scrollbar-arrow-color: red; "
                                                          "scrollbar-face-color: ") +
                                              c.value + " }");
        ASSERT_EQ(rules.size(), 1u) << c.value;
        EXPECT_FALSE(rules[0].colors[kFace]) << c.value;
        // Reasons that begin with "a" are template expressions, and those notes add ", not a
        // colour". For "$face" the expected note is: scrollbar-face-color: "$face" dropped: a
        // template expression, not a colour.
        EXPECT_EQ(Notes(rules[0]), std::string("scrollbar-face-color: \"") + c.value +
                                       "\" dropped: " + c.reason +
                                       (c.reason[0] == 'a' ? ", not a colour" : ""));
    }
}

// A half-transparent red keeps its opaque RGB value, 0xFF0000 through Rgb, and only the note
// mentions the lost transparency.
TEST(OldRulesColors, TransparencyIsLeftOutWithANote) {
    std::string note;
    EXPECT_EQ(FaceOf("rgba(255, 0, 0, 0.5)", &note), Rgb(0xFF0000));
    EXPECT_NE(note.find("transparency"), std::string::npos);
}

TEST(OldRules, TheTokenizersHardCases) {
    const struct {
        const char* name;
        const char* sheet;
        const char* selectors; // of the rules found, joined with " / ", conditions in [ ]
        const char* face;      // the first rule's face text, "-" for none
    } cases[] = {
        {"comment inside the value", "body{scrollbar-face-color:/* x */#111111/**/}", "body",
         "#111111"},
        {"commented-out declaration", "body{/*scrollbar-face-color:#222222;*/color:red}", "", "-"},
        {"unterminated comment ends the sheet",
         "p{scrollbar-face-color:#333333}/* q{scrollbar-face-color:#444444}", "p", "#333333"},
        {"missing ; before }", "body{color:red;scrollbar-face-color:#555555}", "body", "#555555"},
        {"missing ; between declarations swallows both",
         "body{scrollbar-face-color:#666666 scrollbar-track-color:#777777;}", "", "-"},
        {"string with a brace in a selector", "a[title=\"}\"]{scrollbar-face-color:#888888}",
         "a[title=\"}\"]", "#888888"},
        {"escaped brace in a selector", "a\\{b{scrollbar-face-color:#999999}", "a\\{b", "#999999"},
        {"escaped property name", "body{scrollbar-face-colo\\72 :#AAAAAA}", "body", "#AAAAAA"},
        // The word itself escaped: no plain "scrollbar" in the whole sheet.
        {"escaped s", "body{\\73 crollbar-face-color:#AAAAA1}", "body", "#AAAAA1"},
        {"escaped C in capitals", "BODY{S\\43 ROLLBAR-FACE-COLOR:#AAAAA2}", "BODY", "#AAAAA2"},
        {"escaped letter that is no hex digit", "body{scro\\llbar-face-color:#AAAAA3}", "body",
         "#AAAAA3"},
        {"escape of six digits", "body{scrollb\\000061r-face-color:#AAAAA4}", "body", "#AAAAA4"},
        {"white space before the colon", "body{scrollbar-face-color\t :#DEE3E7}", "body",
         "#DEE3E7"},
        {"comment before the colon", "body{scrollbar-face-color/* x */ /**/:#DEE3E8}", "body",
         "#DEE3E8"},
        {"-ms- prefix and upper case", "BODY{-MS-SCROLLBAR-FACE-COLOR:#BBBBBB}", "BODY", "#BBBBBB"},
        {"inside @media", "@media screen{div{scrollbar-face-color:#CCCCCC}}", "div [@media screen]",
         "#CCCCCC"},
        {"@MEDIA in capitals", "@MEDIA SCREEN { div{scrollbar-face-color:#CDCDCD} }",
         "div [@MEDIA SCREEN]", "#CDCDCD"},
        {"other at-rules are passed over",
         "@font-face{font-family:x;src:url(a.woff)}@import url(x.css);"
         "i{scrollbar-face-color:#DDDDDD}",
         "i", "#DDDDDD"},
        {"bad url swallows to )", "b{background:url(a b);scrollbar-face-color:#EEEEEE}", "b",
         "#EEEEEE"},
        {"bad string ends at the line",
         "b{content:\"open\nscrollbar-face-color:#010101;scrollbar-arrow-color:#020202}", "b", "-"},
        {"stray } at top level takes the next selector",
         "} body{scrollbar-face-color:#030303} p{scrollbar-face-color:#040404}", "p", "#040404"},
        {"unclosed block runs to the end", "body{scrollbar-face-color:#050505", "body", "#050505"},
        {"HTML comment markers around the rules", "<!--\nbody{scrollbar-face-color:#060606}\n-->",
         "body", "#060606"},
        {"nested blocks in a value", "x{a:{b:(c)};scrollbar-face-color:#070707}", "x", "#070707"},
        {"two selectors in one list", "div.a,\n  TEXTAREA  {scrollbar-face-color:#080808}",
         "div.a, TEXTAREA", "#080808"},
        {"unbalanced ( in a selector keeps its {",
         "a:not(b{scrollbar-face-color:#090909}) {} q{scrollbar-face-color:#0A0A0A}", "q",
         "#0A0A0A"},
        {"function left open at the end of the sheet",
         "i{scrollbar-arrow-color:red}\nbody{scrollbar-face-color:rgb(255, 0, 0", "i / body", "-"},
        // Rules nested in a rule, as CSS nesting, SCSS and Less write them: each is a rule of
        // its own under the selector a browser resolves, and the outer block goes on after it.
        {"nested rules and the declarations after them",
         ".menu{& .item{scrollbar-face-color:#0D0D0D} &:hover, > b{scrollbar-track-color:red}\n"
         "a:hover{scrollbar-arrow-color:red} scrollbar-face-color:#0E0E0E}",
         ".menu / .menu .item / .menu:hover, .menu > b / .menu a:hover", "#0E0E0E"},
        {"nested in a list of parents, and deeper",
         "ul, ol{li{.x &{scrollbar-face-color:#0F0F0F}}}", ".x ul li, .x ol li", "#0F0F0F"},
        {"@media in a rule holds the rule's own declarations",
         ".nav{@media print{scrollbar-face-color:#101010}}", ".nav [@media print]", "#101010"},
        {"} inside @media closes it",
         "@media print{p{scrollbar-face-color:#0B0B0B}} q{scrollbar-face-color:#0C0C0C}",
         "p [@media print] / q", "#0B0B0B"},
    };
    // Each case asserts two things: which rules survive, listed with their bracketed conditions,
    // and the face text of the first rule, written as "-" when there is no rule or no face.
    for (const auto& c : cases) {
        const auto rules = ReadScrollbarRules(c.sheet);
        std::string selectors;
        for (const auto& r : rules) {
            selectors += (selectors.empty() ? "" : " / ") + r.selector;
            for (const std::string& condition : r.conditions)
                selectors += " [" + condition + "]";
        }
        EXPECT_EQ(selectors, c.selectors) << c.name;
        // The short-circuit matters here: rules[0] is read only after emptiness has been ruled
        // out.
        const std::string face =
            rules.empty() || !rules[0].colors[kFace] ? "-" : rules[0].colors[kFace]->text;
        EXPECT_EQ(face, c.face) << c.name;
    }
}

// The cascade within one block works as follows. A later valid declaration replaces an earlier
// one, but an invalid later one ("inherit") does not. A plain declaration cannot override an
// earlier !important one. Of two !important declarations the later wins, even when written "!
// IMPORTANT" with a space. The -ms- prefixed and upper-case spellings count as the same property.
TEST(OldRules, LastValidDeclarationWinsAndImportantBeatsALaterPlainOne) {
    // Wraps the block in "body{...}" and returns the face text, or "-" when nothing survives.
    auto face = [](const char* block) {
        const auto rules = ReadScrollbarRules(std::string("body{") + block + "}");
        return rules.empty() || !rules[0].colors[kFace] ? std::string("-")
                                                        : rules[0].colors[kFace]->text;
    };
    EXPECT_EQ(face("scrollbar-face-color:#111111;scrollbar-face-color:#222222"), "#222222");
    EXPECT_EQ(face("scrollbar-face-color:#111111;scrollbar-face-color:inherit"), "#111111");
    EXPECT_EQ(face("scrollbar-face-color:#111111 !important;scrollbar-face-color:#222222"),
              "#111111");
    EXPECT_EQ(face("scrollbar-face-color:#111111 ! IMPORTANT;"
                   "scrollbar-face-color:#222222!important"),
              "#222222");
    EXPECT_EQ(face("-ms-scrollbar-face-color:#111111;SCROLLBAR-FACE-COLOR:#333333"), "#333333");
}

TEST(OldRules, SelectorLineConditionsAndAllEightColours) {
    // Mixes CRLF, LF and lone CR line ends and puts the rule inside @media, so that the line
    // number, the selector's whitespace and the condition are all checked at once.
    const std::string sheet = "/* skin */\r\n"
                              "@media screen {\r\n"
                              "  HTML ,\r\n    body\t{ scrollbar-face-color: #DEE3E7;\r\n"
                              "  scrollbar-arrow-color: Black; scrollbar-highlight-color: #FFF;\n"
                              "  scrollbar-3dlight-color: silver; scrollbar-shadow-color: gray;\r"
                              "  scrollbar-darkshadow-color: #000; scrollbar-track-color: "
                              "#EFEFEF; scrollbar-base-color: rgb(1,2,3) }\n}";
    const auto rules = ReadScrollbarRules(sheet);
    ASSERT_EQ(rules.size(), 1u);
    // Runs of white space across line breaks collapse to single spaces and trailing space is
    // trimmed, so "HTML ,\r\n    body\t" reads as "HTML , body".
    EXPECT_EQ(rules[0].selector, "HTML , body");
    EXPECT_EQ(rules[0].line, 3);
    EXPECT_EQ(rules[0].conditions, std::vector<std::string>{"@media screen"});
    EXPECT_EQ(Colors(rules[0]), "#DEE3E7 Black #FFF silver gray #000 #EFEFEF rgb(1,2,3)");
    // Being inside a condition is reported as a note on the rule itself.
    EXPECT_EQ(Notes(rules[0]), "inside @media screen");
    // The base slot holds rgb(1,2,3) as written, while its value is in the swapped layout that Rgb
    // produces.
    EXPECT_EQ(rules[0].colors[kRuleBase]->value, Rgb(0x010203));
}

TEST(OldRules, LinesEndWithLfCrLfOrCrAlone) {
    const auto rules = ReadScrollbarRules("a{}\rb{}\r\nc{}\n\r\r\nd { scrollbar-face-color: red }");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].line, 6);
}

TEST(OldRules, PagesStyleElementsAttributesAndTemplates) {
    // One page mixes a style element, style attributes, server template tags, a script holding
    // markup, and a commented-out style element. Only the three live sources may yield rules.
    const std::string page =
        "<?php include 'header.php'; ?>\n"
        "<HTML><HEAD>\n"
        "<STYLE TYPE=\"text/css\">\n"
        "<!--\n"
        "BODY { SCROLLBAR-FACE-COLOR: #DEE3E7; SCROLLBAR-TRACK-COLOR: {T_TR_COLOR2} }\n"
        "-->\n"
        "</STYLE>\n"
        "<script>if (a<b) document.write('<p>');</script>\n"
        "</HEAD>\n"
        "<BODY style=\"scrollbar-arrow-color:red\" bgcolor=<?=BG?>>\n"
        "<td class=\"x\" <?php echo $extra ?> style='scrollbar-track-color:#0000FF'>\n"
        "<!-- <style>div{scrollbar-face-color:#00FF00}</style> -->\n"
        "<textarea style=\"color: red\">a</textarea>\n";
    const auto rules = ReadScrollbarRules(page);
    ASSERT_EQ(rules.size(), 3u); // nothing from the comment
    EXPECT_EQ(rules[0].selector, "BODY");
    EXPECT_EQ(rules[0].line, 5);
    EXPECT_EQ(Colors(rules[0]), "#DEE3E7 - - - - - - -");
    // The template value in the style element is dropped with a note, while the face from the same
    // rule is kept.
    EXPECT_EQ(Notes(rules[0]),
              "SCROLLBAR-TRACK-COLOR: \"{T_TR_COLOR2}\" dropped: a template expression, not a "
              "colour");
    // A style attribute becomes a rule named after its element in lower case plus "[style]", and
    // it takes the line of its tag.
    EXPECT_EQ(rules[1].selector, "body[style]");
    EXPECT_EQ(rules[1].line, 10);
    EXPECT_EQ(Colors(rules[1]), "- red - - - - - -");
    // The PHP tag and the class attribute before style do not stop the attribute from being found.
    EXPECT_EQ(rules[2].selector, "td[style]");
    EXPECT_EQ(rules[2].line, 11);
    EXPECT_EQ(rules[2].colors[kTrack]->value, Rgb(0x0000FF));
}

TEST(OldRules, MarkupAsBrowsersTokenizeIt) {
    const struct {
        const char* name;
        const char* page;
        const char* listing;
    } cases[] = {
        {"a comment hides a style element",
         "<!-- <style>p{scrollbar-face-color:red}</style> -->\n"
         "<style>i{scrollbar-face-color:blue}</style>",
         "i: face blue"},
        {"an unclosed comment runs to the end",
         "<div style=\"scrollbar-face-color:red\">\n<!-- old skin\n"
         "<body style=\"scrollbar-face-color:blue\">",
         "div[style]: face red"},
        {"<!--> is a whole comment", "<!--><div style=\"scrollbar-face-color:red\">",
         "div[style]: face red"},
        {"Internet Explorer's conditional comments are read",
         "<!--[if lt IE 7]>\n<style>body{scrollbar-face-color:#DEE3E7}</style>\n<![endif]-->\n"
         "<!--[if !IE]><!--><p style=\"scrollbar-face-color:red\"><!--<![endif]-->",
         "body: face #DEE3E7 / p[style]: face red"},
        {"title, textarea and xmp hold text",
         "<title>Set <body style=\"scrollbar-face-color:red\"></title>\n"
         "<TEXTAREA style=\"scrollbar-track-color:blue\"><style>p{scrollbar-face-color:red}"
         "</style></TEXTAREA >\n<xmp><i style=\"scrollbar-face-color:red\"></xmp>",
         "textarea[style]: track blue"},
        {"a script runs to its end tag, or to the end",
         "<script>var s = '<b style=\"scrollbar-face-color:red\">';</script>"
         "<i style=\"scrollbar-face-color:blue\">\n<script>\n"
         "document.write('<p style=\"scrollbar-face-color:green\">');",
         "i[style]: face blue"},
        {"the first style attribute of an element wins",
         "<td style=\"scrollbar-face-color:#010101\" class=x STYLE=\"scrollbar-face-color:"
         "#020202;scrollbar-track-color:red\">",
         "td[style]: face #010101"},
        {"character references in a style attribute",
         "<div style=\"scrollbar-face-color:&#35FF0000;scrollbar-track-color:&#x23;00f&#59; "
         "scrollbar-arrow-color&colon;&num;123456&semi;scrollbar-base-color:rgb&lpar;1&comma;2,"
         "3&rpar;\">",
         "div[style]: face #FF0000, arrow #123456, track #00f, base rgb(1,2,3)"},
    };
    // Rules from every source in a page are listed in document order, joined with " / ".
    for (const auto& c : cases)
        EXPECT_EQ(Listing(ReadScrollbarRules(c.page)), c.listing) << c.name;
}

TEST(OldRules, TheFilesNameSaysWhatItIs) {
    const struct {
        const char* file;
        const char* bytes;
        const char* listing;
    } cases[] = {
        // A sheet whatever tags its text mentions; a page without a style element is a page.
        {"skin.css",
         "/* paste into the <style> of every page */\nbody{scrollbar-face-color:#111111}",
         "body: face #111111"},
        {"/site/skin/forum.css.erb",
         "/* <style> */ .post{scrollbar-face-color:<%= face %>; scrollbar-track-color:#EEEEEE}",
         ".post: track #EEEEEE"},
        {"help.html",
         "<html><body>\n<p>Write body { scrollbar-face-color: red } in your sheet.</p>", ""},
        {"TIPS.PHP", "<?php echo 'Try html { scrollbar-base-color: red }'; ?>", ""},
        {"style.css.php", "/* included in each <style> */\nbody { scrollbar-base-color: #336699 }",
         "body: base #336699"},
        // A name that says nothing leaves it to the text.
        {"notes.txt", "body { scrollbar-face-color: red }", "body: face red"},
        {"", "<div style=\"scrollbar-face-color:red\">", "div[style]: face red"},
        // SCSS and Less take "//" comments outside strings and url(), and end a statement at
        // ";" between rules.
        {"_forum.scss",
         "// Forum skin\n$face: #DEE3E7;\n.forum {\n  scrollbar-face-color: $face; // the skin's\n"
         "  scrollbar-track-color: #EFEFEF;\n  // scrollbar-arrow-color: red;\n"
         "  background: url(//cdn.example/x.png); content: \"//\"; scrollbar-base-color: "
         "#123456\n}",
         ".forum: track #EFEFEF, base #123456"},
        {"menu.less",
         "@face: #ABCDEF; // the menu\n.menu { scrollbar-face-color: #ABCDEF;\n"
         "  // .item { scrollbar-face-color: red }\n  .item { scrollbar-track-color: red } }",
         ".menu: face #ABCDEF / .menu .item: track red"},
        {"Menu.vue",
         "<template><textarea v-model=\"text\" /><p>{{ text }}</p></template>\n"
         "<script>export default {}</script>\n<style lang=\"scss\" scoped>\n// the menu's bars\n"
         ".menu { scrollbar-face-color: #222222; }\n</style>",
         ".menu: face #222222"},
    };
    // The second argument is the file name, which decides whether the bytes are read as a sheet or
    // as a page. When the name gives no sign, the content decides.
    for (const auto& c : cases)
        EXPECT_EQ(Listing(ReadScrollbarRules(c.bytes, c.file)), c.listing) << c.file;
}

TEST(OldRules, AStyleSheetThatMentionsTagsInCommentsIsStillASheet) {
    // With no file name, tag-like text inside a CSS comment must not make the input count as
    // markup. The rule then keeps its sheet line, 2.
    const auto rules = ReadScrollbarRules("/* paste into <head> of every <b>page</b> */\n"
                                          "body { scrollbar-face-color: #123456 }");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].line, 2);
}

TEST(OldRules, EncodingsAreReadAsTheirCharacters) {
    // UTF-16 with either byte order: read as its text, the selector in UTF-8.
    const std::u16string sheet = u"\u00E9t\u00E9 { scrollbar-face-color: #ABCDEF }\n";
    // Builds the same text with a byte-order mark in each order. For the code unit 0x00E9, hi is
    // 0x00 and lo is 0xE9, so big-endian appends 0x00 0xE9 and little-endian appends 0xE9 0x00.
    for (bool big : {false, true}) {
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t c : sheet) {
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        const auto rules = ReadScrollbarRules(bytes);
        ASSERT_EQ(rules.size(), 1u) << big;
        // Non-ASCII selector text comes out as UTF-8 whichever byte order was read.
        EXPECT_EQ(rules[0].selector, "\xC3\xA9t\xC3\xA9");
        EXPECT_EQ(rules[0].colors[kFace]->value, Rgb(0xABCDEF));
    }
    // Where a page or sheet declares its encoding, its selectors come out as their own
    // characters. The second bytes of "\x83\x5C" (Shift_JIS), "\xB1\x7B" (GBK) and "\xA5\x5C"
    // (Big5) are "\\" and "{" in ASCII: they stay parts of their characters.
    const struct {
        const char* name;
        std::string bytes;
        const char* selector;
        const char* note;
    } cases[] = {
        {"Shift_JIS in <meta http-equiv>",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
         "<style>.\x83\x5C{scrollbar-face-color:#010203}</style>",
         ".\xE3\x82\xBD", ""},
        {"GBK in @charset",
         "@charset \"GBK\";\np:before{content:\"\xB1\x7B\"} "
         "#\xC4\xE3{scrollbar-face-color:#070809}",
         "#\xE4\xBD\xA0", ""},
        {"Big5 in <meta charset>",
         "<meta charset=big5><style>.\xA5\x5C\xAA\xED{scrollbar-face-color:red}</style>",
         ".\xE5\x8A\x9F\xE8\xA1\xA8", ""},
        {"EUC-KR in an XML declaration",
         "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\n<html><body><style>.\xC7\xD1"
         "{scrollbar-face-color:red}</style>",
         ".\xED\x95\x9C", ""},
        {"windows-1251 in a JSP page directive",
         "<%@ page contentType=\"text/html\" pageEncoding=\"windows-1251\" %>\n"
         "<style>#\xEC\xE5\xED\xFE{scrollbar-face-color:red}</style>",
         "#\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E", ""},
        {"ISO-2022-JP, all seven-bit",
         "<meta charset=iso-2022-jp><style>.\x1B$B%=\x1B(B{scrollbar-face-color:red}</style>",
         ".\xE3\x82\xBD", ""},
        {"ISO-8859-1 read as windows-1252",
         "<meta charset=\"iso-8859-1\"><style>.caf\xE9\x80{scrollbar-face-color:red}</style>",
         ".caf\xC3\xA9\xE2\x82\xAC", ""},
        {"Latin-1 declared nowhere keeps its bytes", "#caf\xE9{scrollbar-face-color:#070809}",
         "#caf\xE9", ""},
        {"a UTF-8 byte-order mark is no part of the first selector",
         "\xEF\xBB\xBF@charset \"GBK\"; body{scrollbar-face-color:#0A0B0C}", "body", ""},
        {"bytes that are not GBK are kept, still read as double bytes",
         "@charset \"gbk\"; .\xB1\x7B\xFF{scrollbar-face-color:red}", ".\xB1\x7B\xFF",
         "the file declares the encoding \"gbk\", but not all of it is in that encoding: its "
         "bytes are read as they are"},
        {"an encoding not known here",
         "<meta charset=x-klingon><style>.\xF8{scrollbar-face-color:red}</style>", ".\xF8",
         "the file declares the encoding \"x-klingon\", which is not known here: its bytes are "
         "read as they are"},
    };
    // Each case must give one rule with a face set, the selector converted to UTF-8 (or kept as
    // raw bytes where stated), and either no note or the note naming the encoding problem.
    for (const auto& c : cases) {
        const auto rules = ReadScrollbarRules(c.bytes);
        ASSERT_EQ(rules.size(), 1u) << c.name;
        EXPECT_EQ(rules[0].selector, c.selector) << c.name;
        EXPECT_TRUE(rules[0].colors[kFace]) << c.name;
        EXPECT_EQ(Notes(rules[0]), c.note) << c.name;
    }
}

TEST(OldRules, EachRuleKnowsWhereItStands) {
    // What the rules span, as the text read shows it: from the selector past the "}" (or to
    // the end of an unclosed sheet), and a style attribute's value between its quotes.
    struct Case {
        std::string bytes;
        std::vector<std::string> spans;
        std::string encoding = {};
    };
    // Each case lists the expected span of every rule, in rule order. The encoding field stays
    // empty unless the input declares one.
    const std::vector<Case> cases = {
        {"a{color:red}\n.x , .y {scrollbar-face-color:red}\nb{}",
         {".x , .y {scrollbar-face-color:red}"}},
        {"@media print {\n  p { scrollbar-track-color: #fff; }\n}",
         {"p { scrollbar-track-color: #fff; }"}},
        {"html { scrollbar-base-color: red", {"html { scrollbar-base-color: red"}},
        {"<p>x</p><div class=a style='scrollbar-arrow-color:red'>", {"scrollbar-arrow-color:red"}},
        {"<style>\r\nbody{scrollbar-face-color:red}</style>", {"body{scrollbar-face-color:red}"}},
        {"\xEF\xBB\xBFi{scrollbar-face-color:red}", {"i{scrollbar-face-color:red}"}},
        // A nested rule spans its own selector and block.
        {".a{scrollbar-arrow-color:red; & .b {scrollbar-face-color:red} }",
         {".a{scrollbar-arrow-color:red; & .b {scrollbar-face-color:red} }",
          "& .b {scrollbar-face-color:red}"}},
        {"<p style=\"scrollbar-face-color:&#35;FF0000\">", {"scrollbar-face-color:&#35;FF0000"}},
        // Decoded text: the spans count in it, not in the bytes.
        {"<meta charset=gbk><b>\xC4\xE3\xBA\xC3</b><style>.\xB9\xF6{scrollbar-face-color:red}",
         {".\xE6\xBB\x9A{scrollbar-face-color:red}"},
         "GBK"},
    };
    for (const Case& c : cases) {
        // The spans are offsets into page.text, the decoded text, so for the GBK case they count
        // UTF-8 bytes and not the original double bytes.
        const OldPage page = ReadOldPage(c.bytes);
        EXPECT_EQ(page.encoding, c.encoding) << c.bytes;
        std::vector<std::string> spans;
        for (const ScrollbarRule& r : page.rules)
            spans.emplace_back(page.text.substr(r.begin, r.end - r.begin));
        EXPECT_EQ(spans, c.spans) << c.bytes;
    }
    std::string utf16 = "\xFF\xFE";
    // Appending a zero byte after each ASCII byte produces little-endian UTF-16, matching the FF
    // FE mark in front.
    for (char c : std::string("q{scrollbar-face-color:red}"))
        utf16 += std::string{c, '\0'};
    const OldPage page = ReadOldPage(utf16);
    EXPECT_EQ(page.encoding, "UTF-16LE");
    // The byte-order mark is reported separately in page.bom, and the span shows that it is not
    // part of the rule.
    EXPECT_EQ(page.bom, "\xFF\xFE");
    ASSERT_EQ(page.rules.size(), 1u);
    EXPECT_EQ(page.text.substr(page.rules[0].begin, page.rules[0].end - page.rules[0].begin),
              "q{scrollbar-face-color:red}");
}

TEST(OldRules, RulesThatSetNoColourAreLeftOut) {
    // Empty input, rules that set no scrollbar colour, an invalid-only declaration, plain markup
    // and NUL bytes all give no rules rather than failing.
    EXPECT_TRUE(ReadScrollbarRules("").empty());
    EXPECT_TRUE(ReadScrollbarRules("body { color: red }").empty());
    EXPECT_TRUE(ReadScrollbarRules("body { scrollbar-face-color: inherit }").empty());
    EXPECT_TRUE(ReadScrollbarRules("<html><body>hello</body></html>").empty());
    EXPECT_TRUE(ReadScrollbarRules(std::string("\0\0\0", 3)).empty());
}

TEST(OldRules, DeepNestingAndLongInputsEndQuickly) {
    // A recursive reader would overflow its stack here.
    const std::string deep =
        std::string(200000, '(') + std::string(200000, '[') + "body{scrollbar-face-color:red}";
    // 400000 unclosed parentheses and brackets swallow the rule that follows, so nothing is found.
    // The point of the case is that reading ends at all.
    EXPECT_TRUE(ReadScrollbarRules(deep).empty());
    // 200000 unclosed braces inside a value give no rule.
    EXPECT_TRUE(ReadScrollbarRules("body{x:" + std::string(200000, '{')).empty());
    // Nested lists and "&" written many times multiply the selector at every level.
    std::string lists, ampersands;
    // Forty levels of "a, b {" and "& & & & {" go past the depth limit of 32 that the expected
    // message names.
    for (int i = 0; i < 40; ++i) {
        lists += "a, b { ";
        ampersands += "& & & & { ";
    }
    // What is left out is said, with its line, and only where it sets colours.
    std::vector<std::string> leftOut;
    const std::string tooDeep = "line 1: a rule that sets scrollbar colours is nested deeper than "
                                "32 levels and was left out";
    // Each call replaces leftOut, so the later expectations see only that call's report. The deep
    // rule is reported once, with the line where it stands.
    EXPECT_TRUE(ReadScrollbarRules(lists + "scrollbar-face-color: red", "a.css", &leftOut).empty());
    EXPECT_EQ(leftOut, std::vector<std::string>{tooDeep});
    EXPECT_TRUE(ReadScrollbarRules(".x { " + ampersands + "scrollbar-face-color: red", "", &leftOut)
                    .empty());
    EXPECT_EQ(leftOut, std::vector<std::string>{tooDeep});
    // The same nesting without an old scrollbar colour (scrollbar-color is not one of them) is
    // dropped silently, which leaves leftOut empty.
    EXPECT_TRUE(
        ReadScrollbarRules(lists + "color: red; scrollbar-color: red", "a.css", &leftOut).empty());
    EXPECT_TRUE(leftOut.empty());
    std::string wide = "p {\n";
    for (int i = 0; i < 16; ++i)
        wide += "a, b { ";
    EXPECT_TRUE(ReadScrollbarRules(wide + "scrollbar-track-color: red", "a.css", &leftOut).empty());
    EXPECT_EQ(leftOut,
              std::vector<std::string>{
                  "line 2: a rule that sets scrollbar colours was left out: its selector, "
                  "joined with those of the rules around it, grows past 16384 characters"});
    // 100000 stray "<" before a real tag must still let the tag's style attribute be read.
    const std::string many = std::string(100000, '<') + "a style=\"scrollbar-face-color:red\">";
    EXPECT_EQ(ReadScrollbarRules(many).size(), 1u);
    // An unclosed attribute value after 100000 quotes yields nothing.
    EXPECT_TRUE(ReadScrollbarRules(std::string(100000, '"') + "<a b=\"").empty());
}

// Pages without the word are passed over by a quick scan before any reading: wherever the word
// stands against the scan's blocks, in any case or with a letter in other clothes, it is seen.
TEST(OldRules, TheWordIsFoundWhereverItStands) {
    // Moving the word right by 0 to 79 spaces puts every letter of it across the quick scan's
    // block edges, in mixed case and with CSS hex escapes.
    for (const char* word : {"scrollbar-face-color", "SCROLLBAR-face-color",
                             "\\73 crollbar-face-color", "scrollba\\72-face-color"})
        for (std::size_t pad = 0; pad < 80; ++pad) {
            const std::string css = std::string(pad, ' ') + "p{" + word + ":red}";
            ASSERT_EQ(ReadScrollbarRules(css, "a.css").size(), 1u) << word << " at " << pad;
        }
    // The same shift for a page, where the first letter of the word is written as a numeric
    // character reference inside a style attribute.
    for (std::size_t pad = 0; pad < 80; ++pad) {
        const std::string page =
            std::string(pad, 'x') + "<p style=\"&#115;crollbar-face-color:red\">";
        ASSERT_EQ(ReadScrollbarRules(page, "a.html").size(), 1u) << pad;
    }
}

// Rules without the word are passed over without the tokenizer, so where a "}" hides from it
// (in a url, parentheses, a comment, a string, after "<!--") the rule after must still be read
// at its place, or not at all where the tokenizer runs on past it.
TEST(OldRules, RulesPassedOverEndWhereTheTokenizerEndsThem) {
    const struct {
        const char* before;
        std::size_t rules;
    } cases[] = {
        {"a { background: url(x}y.gif) }", 1},
        {"a { b: url(a(b)}c) }", 0},
        {"a { b: (}) }", 1},
        {"a { /* } */ }", 1},
        {"a { content: \"}\" }", 1},
        {"a { <!--url(a(b)}c) }", 0},
        {"a { b: my-url(}) }", 1},
        {"a { b: (} }", 0},
        {"a { b: url( x y }", 0},
        {"a { b: \\7d }", 1},
    };
    for (const auto& c : cases) {
        const std::string css = std::string(c.before) + "\nz { scrollbar-face-color: red }";
        const auto rules = ReadScrollbarRules(css, "a.css");
        ASSERT_EQ(rules.size(), c.rules) << c.before;
        // Only when z survives are its selector and its line on the second line checked.
        if (c.rules) {
            EXPECT_EQ(rules[0].selector, "z") << c.before;
            EXPECT_EQ(rules[0].line, 2) << c.before;
        }
    }
}

TEST(OldRulesDesign, ARuleBecomesTheDesignTheOldBrowserShowed) {
    // The current design has a base and a face of its own, so each case shows which of these a
    // rule keeps and which it replaces.
    ScrollbarDesign current;
    current.SetBaseColor(0x123456);
    current.SetPartColor(ScrollbarPart::Face, 0x00FF00);

    // Parts alone: the parts left out take the classic colours; the base stays.
    auto d = DesignFromRule(ReadScrollbarRules("b{scrollbar-arrow-color:#FF0000}")[0], current);
    EXPECT_FALSE(d.BaseMode());
    EXPECT_EQ(d.PartText(ScrollbarPart::Arrow), "FF0000");
    EXPECT_EQ(d.PartColor(ScrollbarPart::Face), 0xC0C0C0u);
    EXPECT_EQ(d.PartColor(ScrollbarPart::Track), 0xE0E0E0u);
    EXPECT_EQ(d.BaseColor(), 0x123456u);

    // A base alone: base mode with that base, the parts as they were.
    d = DesignFromRule(ReadScrollbarRules("b{scrollbar-base-color:#336699}")[0], current);
    EXPECT_TRUE(d.BaseMode());
    EXPECT_EQ(d.BaseText(), "336699");
    EXPECT_EQ(d.PartColor(ScrollbarPart::Face), 0x00FF00u);

    // A base with parts: per-part mode, the others derived from the base.
    d = DesignFromRule(
        ReadScrollbarRules("b{scrollbar-base-color:#336699;scrollbar-arrow-color:white}")[0],
        current);
    EXPECT_FALSE(d.BaseMode());
    // The parts the rule does not name must equal what DeriveFromBaseColor gives for the rule's
    // base, taken in the swapped Rgb layout.
    const auto derived = DeriveFromBaseColor(Rgb(0x336699));
    EXPECT_EQ(d.PartColor(ScrollbarPart::Arrow), 0xFFFFFFu);
    for (ScrollbarPart part : kAllParts)
        if (part != ScrollbarPart::Arrow) {
            EXPECT_EQ(d.PartColor(part), derived[PartIndex(part)]) << PartIndex(part);
        }
    // The base is stored in ColorValue layout, so it is compared through Rgb, unlike the raw
    // 0x123456 set directly on current above.
    EXPECT_EQ(d.BaseColor(), Rgb(0x336699));
}

TEST(OldRulesModern, PageRulesAreUnscopedOthersScopedConditionsKept) {
    const auto rules =
        ReadScrollbarRules("body{scrollbar-face-color:#FF0000}\n"
                           "@media screen{div.box, html{scrollbar-base-color:#00FF00}}\n");
    // A rule for the page itself and a scoped rule inside @media go through the same generator,
    // which is expected to treat the two differently.
    const std::string sheet = GenerateModernCSSForRules(rules);
    // The page's rule is the designer's own modern sheet, after its first line and before its
    // section for forced colours.
    ScrollbarDesign red;
    // 0x0000FF is Rgb(0xFF0000), the same ColorValue that the sheet's #FF0000 gives, so this
    // design's output is what the body rule must reproduce.
    red.SetPartColor(ScrollbarPart::Face, 0x0000FF);
    const std::string own = GenerateModernCSSCode(red);
    // The designer's own sheet is cut after its first line and before the forced-colours section,
    // leaving the part that must appear unchanged under the body rule's heading.
    const std::size_t start = own.find("\r\n") + 2;
    const std::string body = own.substr(start, own.find("\r\n/* forced colours:") - start);
    EXPECT_NE(sheet.find("/* body, line 1 */\r\n" + body + "\r\n"), std::string::npos) << sheet;
    // The scoped rule is headed by its selectors and line, then opens its @media condition before
    // the scrollbar rules.
    EXPECT_NE(sheet.find("/* div.box, html, line 2 */\r\n@media screen {\r\n/* Chrome"),
              std::string::npos)
        << sheet;
    // Only the first selector is shown followed by the webkit pseudo-elements, which checks that
    // each selector in the list gets its own copies.
    EXPECT_NE(sheet.find("\r\ndiv.box::-webkit-scrollbar-thumb,\r\n"
                         "div.box::-webkit-scrollbar-button {\r\n  background-color: #00FF00;"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find("  div.box {\r\n    scrollbar-color: #00FF00 "), std::string::npos);
    // The conditions close before the section for forced colours, which ends the sheet once.
    const std::string forced = ModernForcedColoursRules();
    // The 13 characters are "\r\n  }\r\n}\r\n}\r\n", three closing lines for the last rule's
    // nested blocks including @media screen. The forced-colours section comes only after all of
    // them.
    ASSERT_GT(sheet.size(), forced.size() + 13);
    EXPECT_EQ(sheet.substr(sheet.size() - forced.size() - 13), "\r\n  }\r\n}\r\n}\r\n" + forced);
    // find equal to rfind means the forced-colours media query is written exactly once, not once
    // per rule.
    EXPECT_EQ(sheet.find("@media (forced-colors: active)"),
              sheet.rfind("@media (forced-colors: active)"));
    // rfind starting at position 0 can only match at the start, so this checks that the sheet
    // begins with its header comment.
    EXPECT_EQ(sheet.rfind("/* Scrollbar colours carried over by Quillmere */", 0), 0u);
}

TEST(OldRulesModern, PageSelectors) {
    // Page selectors are html, body, :root and *, in any case, and a style attribute on html or
    // body also counts. Any class, descendant or other element makes the selector scoped.
    for (const char* s : {"html", "BODY", ":root", "*", "body[style]", "HTML[style]"})
        EXPECT_TRUE(IsPageSelector(s)) << s;
    for (const char* s : {"body.dark", "div", "html body", "textarea", "*.x"})
        EXPECT_FALSE(IsPageSelector(s)) << s;
}
