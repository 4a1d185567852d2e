/*
 * Fixes the design file format with GoogleTest. A file starts with "qmx" and a four-character mode
 * word, then has twelve characters per colour: a six-wide text field followed by the colour in
 * ColorToHex order. A file in base mode carries one such pair and a per-part file carries seven.
 * ReadDesignFile applies fields in order to a ScrollbarDesign it is given. It stops at the first
 * fault and reports a status and counts, so fields before a fault stay applied and later ones keep
 * their old values.
 */
#include "quillmere/core.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {
// Seven header characters plus seven parts of twelve characters make 91. Each pair repeats its six
// digits because these greys read the same in both byte orders.
const std::string kStartingFile = "qmxnone"
                                  "C0C0C0C0C0C0"
                                  "000000000000"
                                  "FFFFFFFFFFFF"
                                  "C0C0C0C0C0C0"
                                  "808080808080"
                                  "000000000000"
                                  "E0E0E0E0E0E0";

// A design that differs from the starting one in every field the file can carry.
ScrollbarDesign Altered() {
    // Part i gets 0x010101 times (i + 1), so Face is 0x010101 and Track is 0x070707, and the base
    // becomes 0x445566. None of these match a starting value, so any field a read overwrites
    // shows.
    ScrollbarDesign d;
    for (int i = 0; i < kPartCount; ++i)
        d.SetPartColor(kAllParts[i], 0x010101u * static_cast<ColorValue>(i + 1));
    d.SetBaseColor(0x445566);
    return d;
}
} // namespace

// kPerPartFileSize must equal the 91 characters of the starting example.
TEST(WriteDesignFile, StartingDesignIsTheNinetyOneCharacterExample) {
    const std::string file = WriteDesignFile(ScrollbarDesign{});
    EXPECT_EQ(file, kStartingFile);
    EXPECT_EQ(file.size(), kPerPartFileSize);
}

// A base file is the 7-character header plus one 12-character pair, 19 in all. The pair is
// "FF8000", the ColorToHtml text, followed by "0080FF", the ColorToHex digits.
TEST(WriteDesignFile, BaseDesignIsNineteenCharacters) {
    ScrollbarDesign d;
    d.SetBaseMode(true);
    d.SetBaseColor(0x0080FF);
    EXPECT_EQ(WriteDesignFile(d), "qmxbaseFF80000080FF");
}

// The text field keeps the last six characters, right-aligned behind spaces. Each non-ASCII
// character, each invalid byte and each control character becomes one "?", so the field is always
// six bytes wide. The colour half is unaffected: "C0C0C0" for Face and "FFFFFF" for the base.
TEST(WriteDesignFile, TextFieldIsTheLastSixCharactersAlwaysSixWide) {
    const struct {
        std::string text;
        const char* field;
    } cases[] = {
        {"FF0000", "FF0000"},
        {"#FF0000", "FF0000"}, // seven characters: the last six
        {"0123456789", "456789"},
        {"", "      "}, // shorter texts are right-aligned behind blanks
        {"red", "   red"},
        {"r\xC3\xA9"
         "d",
         "   r?d"}, // one character outside ASCII: one "?"
        {"\xE2\x82\xAC"
         "12345",
         "?12345"},
        {"ab\xF0\x9F\x8E\xA8", "   ab?"}, // a four-byte character
        {"\xFF\xFE", "    ??"},           // bytes that are not UTF-8 count one each
        {"a\r\nb", "  a??b"},             // no line break ever reaches the file
    };
    for (const auto& c : cases) {
        ScrollbarDesign d;
        d.SetPartText(ScrollbarPart::Face, c.text);
        d.SetBaseText(c.text);
        const std::string file = WriteDesignFile(d);
        ASSERT_EQ(file.size(), kPerPartFileSize) << c.text;
        EXPECT_EQ(file.substr(7, 6), c.field) << c.text;
        EXPECT_EQ(file.substr(13, 6), "C0C0C0");
        d.SetBaseMode(true);
        const std::string base = WriteDesignFile(d);
        ASSERT_EQ(base.size(), kBaseFileSize);
        EXPECT_EQ(base.substr(7, 12), std::string(c.field) + "FFFFFF");
    }
}

// The writer saves the typed text, but the reader takes only the colour field and rebuilds the
// text as ColorToHtml. Both the saved "FF0000" and the old "junk" therefore end up as "C0C0C0".
TEST(WriteDesignFile, OvertypedTextIsSavedButTheColourWins) {
    ScrollbarDesign d;
    d.SetPartText(ScrollbarPart::Face, "FF0000");
    const std::string file = WriteDesignFile(d);
    EXPECT_EQ(file.substr(7, 12), "FF0000C0C0C0");

    ScrollbarDesign loaded;
    loaded.SetPartText(ScrollbarPart::Face, "junk");
    EXPECT_EQ(ReadDesignFile(file, loaded).status, DesignReadStatus::Complete);
    EXPECT_EQ(loaded.PartText(ScrollbarPart::Face), "C0C0C0");
}

// A Face colour of 0x0000FF writes "FF0000" as its text, then "0000FF" as its colour.
TEST(WriteDesignFile, PureRedFacePairIsRedFirstThenBlueFirst) {
    ScrollbarDesign d;
    d.SetPartColor(ScrollbarPart::Face, 0x0000FF);
    EXPECT_EQ(WriteDesignFile(d).substr(7, 12), "FF00000000FF");
}

// The loaded design starts in the opposite mode, so a pass proves the mode word was read.
// colorsApplied is 1 for a base file and kPartCount for a per-part one.
TEST(ReadDesignFile, RoundTripsBothLayouts) {
    for (bool base : {false, true}) {
        ScrollbarDesign saved = Altered();
        saved.SetBaseMode(base);
        ScrollbarDesign loaded;
        loaded.SetBaseMode(!base);
        const DesignReadResult r = ReadDesignFile(WriteDesignFile(saved), loaded);
        EXPECT_EQ(r.status, DesignReadStatus::Complete);
        EXPECT_EQ(r.colorsApplied, base ? 1 : kPartCount);
        EXPECT_EQ(loaded.BaseMode(), base);
        if (base) {
            EXPECT_EQ(loaded.BaseColor(), saved.BaseColor());
            EXPECT_EQ(loaded.BaseText(), ColorToHtml(saved.BaseColor()));
            // A base file leaves the seven parts alone.
            EXPECT_EQ(loaded.PartColor(ScrollbarPart::Face), 0xC0C0C0u);
        } else {
            for (ScrollbarPart p : kAllParts) {
                EXPECT_EQ(loaded.PartColor(p), saved.PartColor(p));
                EXPECT_EQ(loaded.PartText(p), ColorToHtml(saved.PartColor(p)));
            }
            // A per-part file leaves the base colour alone.
            EXPECT_EQ(loaded.BaseColor(), 0xFFFFFFu);
            EXPECT_EQ(loaded.BaseText(), "FFFFFF");
        }
    }
}

// Only the exact lower-case word "base" selects base mode. Any other word is read as per-part: it
// turns base mode off, restores all seven parts and leaves the base colour at 0x445566.
TEST(ReadDesignFile, AnyModeWordButBaseIsPerPart) {
    for (const char* word : {"none", "BASE", "xxxx", "Base", "bas "}) {
        std::string file = kStartingFile;
        file.replace(3, 4, word);
        ScrollbarDesign d = Altered();
        d.SetBaseMode(true);
        EXPECT_EQ(ReadDesignFile(file, d).status, DesignReadStatus::Complete) << word;
        EXPECT_FALSE(d.BaseMode()) << word;
        EXPECT_EQ(d.PartColor(ScrollbarPart::Track), 0xE0E0E0u) << word;
        EXPECT_EQ(d.BaseColor(), 0x445566u) << word;
    }
}

// The text field "XXXXXX" is never checked. The colour digits are read in either case, and the
// text is rebuilt as ColorToHtml, "EFCDAB".
TEST(ReadDesignFile, LowerCaseColourDigitsAreAccepted) {
    ScrollbarDesign d;
    EXPECT_EQ(ReadDesignFile("qmxbaseXXXXXXabcdef", d).status, DesignReadStatus::Complete);
    EXPECT_EQ(d.BaseColor(), 0xABCDEFu);
    EXPECT_EQ(d.BaseText(), "EFCDAB");
}

// Anything not starting with "qmx" exactly, including "q" and "qm", is NotDesignFile. Such input
// touches nothing. Empty input has its own status, Empty.
TEST(ReadDesignFile, ContentThatIsNotADesignFileChangesNothing) {
    for (std::string content :
         {std::string("q"), std::string("qm"), std::string("QMXnone"), std::string("xyz"),
          std::string("\0\0\0", 3), std::string("<html>")}) {
        ScrollbarDesign d = Altered();
        const DesignReadResult r = ReadDesignFile(content, d);
        EXPECT_EQ(r.status, DesignReadStatus::NotDesignFile) << content;
        EXPECT_FALSE(r.Touched());
        EXPECT_EQ(d, Altered());
    }
    ScrollbarDesign d = Altered();
    EXPECT_EQ(ReadDesignFile("", d).status, DesignReadStatus::Empty);
    EXPECT_EQ(d, Altered());
}

// A file cut at every length: the fields before the cut are applied, the rest keep their values.
TEST(ReadDesignFile, EndingEarlyKeepsWhatWasReadBeforeTheEnd) {
    // Worked example at length 30: the mode is read because 30 is at least 7, and (30 - 7) / 12 =
    // 1, so only Face returns to its starting colour. Lengths 3 to 6 hold "qmx" but no whole mode
    // word, so the design stays in base mode.
    for (std::size_t length = 3; length < kStartingFile.size(); ++length) {
        ScrollbarDesign d = Altered();
        d.SetBaseMode(true);
        const DesignReadResult r =
            ReadDesignFile(std::string_view(kStartingFile).substr(0, length), d);
        EXPECT_EQ(r.status, DesignReadStatus::EndedEarly) << length;
        const bool modeRead = length >= 7;
        EXPECT_EQ(r.modeSet, modeRead) << length;
        EXPECT_EQ(d.BaseMode(), !modeRead) << length;
        const int applied = modeRead ? static_cast<int>((length - 7) / 12) : 0;
        EXPECT_EQ(r.colorsApplied, applied) << length;
        for (int i = 0; i < kPartCount; ++i)
            EXPECT_EQ(d.PartColor(kAllParts[i]),
                      i < applied ? StartingColor(kAllParts[i]) : Altered().PartColor(kAllParts[i]))
                << length << " part " << i;
    }
}

TEST(ReadDesignFile, ABadColourFieldStopsThereWithEarlierPartsApplied) {
    std::string file = kStartingFile;
    // The offset is 7 + 12 * 3 + 6 = 49, which is the colour half of part index 3. Parts 0 to 2
    // are applied before the read stops.
    file.replace(7 + 12 * 3 + 6, 6, "C0C0GG"); // 3dlight's colour field
    ScrollbarDesign d = Altered();
    const DesignReadResult r = ReadDesignFile(file, d);
    EXPECT_EQ(r.status, DesignReadStatus::BadColorField);
    EXPECT_EQ(r.colorsApplied, 3);
    EXPECT_EQ(d.PartColor(ScrollbarPart::Highlight), 0xFFFFFFu);
    EXPECT_EQ(d.PartColor(ScrollbarPart::ThreeDLight),
              Altered().PartColor(ScrollbarPart::ThreeDLight));
    EXPECT_EQ(d.PartColor(ScrollbarPart::Track), Altered().PartColor(ScrollbarPart::Track));

    // A bad text field is never looked at.
    std::string textJunk = kStartingFile;
    // Unreadable bytes in a text field do not fail the read, because only colour fields are
    // parsed.
    textJunk.replace(7, 6, std::string("\xFF\0zz!?", 6));
    ScrollbarDesign e;
    EXPECT_EQ(ReadDesignFile(textJunk, e).status, DesignReadStatus::Complete);
}

// Bytes past the layout are ignored. A megabyte of 'q' fails at the header. After "qmx", the 0xFF
// bytes form a mode word that is not "base" and then a colour field that is not hex, so the read
// stops with BadColorField.
TEST(ReadDesignFile, ReadsNoMoreThanTheLayoutNeeds) {
    ScrollbarDesign d;
    const std::string longer = kStartingFile + "trailing bytes are ignored";
    EXPECT_EQ(ReadDesignFile(longer, d).status, DesignReadStatus::Complete);
    const std::string big(1 << 20, 'q');
    EXPECT_EQ(ReadDesignFile(big, d).status, DesignReadStatus::NotDesignFile);
    EXPECT_EQ(ReadDesignFile("qmx" + std::string(1 << 20, '\xFF'), d).status,
              DesignReadStatus::BadColorField);
}
