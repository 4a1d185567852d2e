/*
 * Checks with GoogleTest the colour conversions and the scrollbar design model. ColorValue numbers
 * are written two ways: ColorToHtml gives the bytes low byte first, and ColorToHex gives the
 * number as it stands. HexToColor reads only the second form. The per-part tables are checked in
 * kAllParts index order. ScrollbarDesign keeps each part's colour and text apart, so a test can
 * set one without the other, and its base colour and mode sit beside the parts.
 */
#include "quillmere/core.h"

#include <gtest/gtest.h>

using namespace quillmere;

// ColorToHtml writes the lowest byte first and drops anything above the third byte. For example
// 0x030201 gives "010203", and 0xFF0000FF gives "FF0000".
TEST(ColorToHtml, WritesRedGreenBlueWithTwoDigitsEach) {
    const struct {
        ColorValue value;
        const char* html;
    } cases[] = {
        {0x000000, "000000"}, {0xFFFFFF, "FFFFFF"}, {0x0000FF, "FF0000"},
        {0xFF0000, "0000FF"}, {0x030201, "010203"}, {0xFF0000FF, "FF0000"},
        {0x0080FF, "FF8000"}, {0xC0C0C0, "C0C0C0"}, {0x0A0B0C, "0C0B0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHtml(c.value), c.html) << std::hex << c.value;
}

// ColorToHex writes the number in its own order, in upper case, padded with zeros to six digits.
// For example 0x000001 gives "000001", so it is the reverse of ColorToHtml for any colour whose
// bytes differ.
TEST(ColorToHex, WritesTheValueBlueFirstPaddedToSix) {
    const struct {
        ColorValue value;
        const char* hex;
    } cases[] = {
        {0x0000FF, "0000FF"}, {0xC0C0C0, "C0C0C0"}, {0, "000000"},
        {0x0080FF, "0080FF"}, {0xABCDEF, "ABCDEF"}, {0x000001, "000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHex(c.value), c.hex);
}

// HexToColor undoes ColorToHex, not ColorToHtml. The last check shows this: "0080FF" reads as
// 0x0080FF, which ColorToHtml writes as "FF8000".
TEST(HexToColor, ReadsSixDigitsInEitherCase) {
    const struct {
        const char* text;
        ColorValue value;
    } cases[] = {
        {"0000ff", 0x0000FF}, {"00FFFF", 0x00FFFF}, {"008000", 0x008000},
        {"FFFFFF", 0xFFFFFF}, {"000000", 0},        {"aBcDeF", 0xABCDEF},
    };
    for (const auto& c : cases) {
        const auto value = HexToColor(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
    EXPECT_EQ(ColorToHtml(*HexToColor("0080FF")), "FF8000");
}

// Anything but exactly six hex digits fails with an empty optional. That includes the empty
// string, signs, spaces at either end and a "0x" prefix.
TEST(HexToColor, FailsOnAnythingButHexDigits) {
    for (const char* text : {"00GG00", "", " 12345", "+12345", "12345 ", "-00001", "0x1234"})
        EXPECT_FALSE(HexToColor(text).has_value()) << text;
    EXPECT_FALSE(HexToColor(std::string_view("12\0345", 6)).has_value());
}

// A part's index in kAllParts is its position in each table here, so all four lookups must keep
// that one order.
TEST(ScrollbarPart, WordsCaptionsAndStartingColoursInIndexOrder) {
    const char* words[] = {"face",   "arrow",      "highlight", "3dlight",
                           "shadow", "darkshadow", "track"};
    const char* captions[] = {
        "Face Color:",   "Arrow Color:",      "Highlight Color:", "3D Light Color:",
        "Shadow Color:", "Darkshadow Color:", "Track Color:"};
    const ColorValue colors[] = {0xC0C0C0, 0x000000, 0xFFFFFF, 0xC0C0C0,
                                 0x808080, 0x000000, 0xE0E0E0};
    // All seven parts are walked, and each table must list them in that same order.
    for (int i = 0; i < kPartCount; ++i) {
        const ScrollbarPart part = kAllParts[i];
        EXPECT_EQ(PartIndex(part), i);
        EXPECT_EQ(CssWord(part), words[i]);
        EXPECT_EQ(LabelCaption(part), captions[i]);
        EXPECT_EQ(StartingColor(part), colors[i]);
    }
}

// Each starting text equals ColorToHtml of the starting colour. The greys read the same in either
// byte order, so for example 0xE0E0E0 gives "E0E0E0".
TEST(ScrollbarDesign, StartsAsTheGreyPerPartDesignWithAWhiteBase) {
    const ScrollbarDesign d;
    const char* texts[] = {"C0C0C0", "000000", "FFFFFF", "C0C0C0", "808080", "000000", "E0E0E0"};
    for (int i = 0; i < kPartCount; ++i) {
        EXPECT_EQ(d.PartText(kAllParts[i]), texts[i]);
        EXPECT_EQ(d.PartColor(kAllParts[i]), StartingColor(kAllParts[i]));
    }
    EXPECT_FALSE(d.BaseMode());
    EXPECT_EQ(d.BaseColor(), 0xFFFFFFu);
    EXPECT_EQ(d.BaseText(), "FFFFFF");
}

// SetPartText stores the text and leaves the colour alone. SetPartColor stores the colour and
// rewrites the text as ColorToHtml, so 0x00FF00 gives "00FF00". SetPart and SetBase store both
// exactly as given. Track is changed here too, so it is left out of the final loop.
TEST(ScrollbarDesign, EachOperationChangesOnlyWhatItNames) {
    ScrollbarDesign d;
    const ScrollbarDesign start;

    d.SetPartText(ScrollbarPart::Face, "red");
    EXPECT_EQ(d.PartText(ScrollbarPart::Face), "red");
    EXPECT_EQ(d.PartColor(ScrollbarPart::Face), 0xC0C0C0u);
    d.SetPartColor(ScrollbarPart::Face, 0x00FF00);
    EXPECT_EQ(d.PartText(ScrollbarPart::Face), "00FF00");
    EXPECT_EQ(d.PartColor(ScrollbarPart::Face), 0x00FF00u);

    d.SetPart(ScrollbarPart::Track, 0x123456, "any text");
    EXPECT_EQ(d.PartColor(ScrollbarPart::Track), 0x123456u);
    EXPECT_EQ(d.PartText(ScrollbarPart::Track), "any text");

    // An empty base text is allowed and does not touch the base colour, which stays white.
    d.SetBaseText("");
    EXPECT_EQ(d.BaseText(), "");
    EXPECT_EQ(d.BaseColor(), 0xFFFFFFu);
    d.SetBaseColor(0x0080FF);
    EXPECT_EQ(d.BaseText(), "FF8000");
    d.SetBase(0x010203, "x");
    EXPECT_EQ(d.BaseColor(), 0x010203u);
    EXPECT_EQ(d.BaseText(), "x");

    // The other parts were never touched.
    for (ScrollbarPart p :
         {ScrollbarPart::Arrow, ScrollbarPart::Highlight, ScrollbarPart::ThreeDLight,
          ScrollbarPart::Shadow, ScrollbarPart::DarkShadow}) {
        EXPECT_EQ(d.PartText(p), start.PartText(p));
        EXPECT_EQ(d.PartColor(p), start.PartColor(p));
    }
}

// Turning base mode on and off again must leave every part and base field as it was. The equality
// operator compares the whole design, so this catches any field the mode switch resets.
TEST(ScrollbarDesign, SwitchingTheModeLosesNothing) {
    ScrollbarDesign d;
    d.SetPartText(ScrollbarPart::Arrow, "typed");
    d.SetBaseColor(0x112233);
    const ScrollbarDesign before = d;
    d.SetBaseMode(true);
    EXPECT_TRUE(d.BaseMode());
    d.SetBaseMode(false);
    EXPECT_EQ(d, before);
}
