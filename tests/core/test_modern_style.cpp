// The modern sheet in each style against its exact text, the style in the design file, the
// derived state colours and the contrast figures.
#include "FileBytes.h"
#include "TestDesigns.h"
#include "quillmere/core.h"
#include "quillmere/modern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace quillmere;

namespace {
// The same colours as values, as a design file carries them.
ScrollbarDesign SevenValues() {
    ScrollbarDesign d;
    for (ScrollbarPart part : kAllParts)
        d.SetPartColor(part, 0x102030u * static_cast<ColorValue>(PartIndex(part) + 1));
    return d;
}

// The design the window is shown with in the manual: flat, 8 px, rounded, with a dark variant.
ScrollbarDesign FlatThinDark() {
    return Styled(SevenColours(), [](ModernStyle& s) {
        s.look = ScrollbarLook::Flat;
        s.width = ScrollbarWidth::Pixels;
        s.pixels = 8;
        s.radius = 6;
        s.states = true;
        s.dark = 0x302B2B; // #2B2B30
    });
}

// A dark scheme as dark schemes look: a dark track, the thumb a step lighter.
ScrollbarDesign FlatThinDarkTrack() {
    return Styled(FlatThinDark(), [](ModernStyle& s) {
        s.dark.reset();
        s.darkTrack = 0x302B2B; // #2B2B30
    });
}

ScrollbarDesign ClassicStatesOwnDarkThumb() {
    return Styled(SevenColours(), [](ModernStyle& s) {
        s.states = true;
        s.hover = 0x0000FF;     // the light thumb's own, never the dark one's
        s.darkTrack = 0x242120; // #202124
        s.darkThumb = 0x68635F; // #5F6368
    });
}

std::string Sheet(const char* name) {
    return Slurp(std::filesystem::path(MODERN_SHEETS) / (std::string(name) + ".css"));
}

} // namespace

// Each style's sheet is kept whole in tests/core/modern/. A sheet that differs is written to
// the build folder beside the test, to be read and, when the change is meant, copied over.
TEST(ModernStyleSheets, EachStyleGivesItsExactSheet) {
    struct Case {
        const char* name;
        std::function<std::string()> sheet;
    };
    const Case cases[] = {
        // The sheet of the default style is the one the program wrote before it had styles.
        {"default", [] { return GenerateModernCSSCode(ScrollbarDesign{}); }},
        {"classic-thin-states",
         [] {
             return GenerateModernCSSCode(Styled(SevenColours(), [](ModernStyle& s) {
                 s.width = ScrollbarWidth::Thin;
                 s.states = true;
             }));
         }},
        {"classic-24px-dark",
         [] {
             return GenerateModernCSSCode(Styled(ScrollbarDesign{}, [](ModernStyle& s) {
                 s.width = ScrollbarWidth::Pixels;
                 s.pixels = 24;
                 s.dark = 0x303030;
             }));
         }},
        {"flat-8px-round-dark", [] { return GenerateModernCSSCode(FlatThinDark()); }},
        {"flat-arrows-own-states",
         [] {
             return GenerateModernCSSCode(Styled(SevenColours(), [](ModernStyle& s) {
                 s.look = ScrollbarLook::Flat;
                 s.arrows = true;
                 s.radius = 0;
                 s.states = true;
                 s.hover = 0x0000FF;   // red
                 s.pressed = 0x00FF00; // green
             }));
         }},
        {"scoped-flat-dark",
         [] {
             return ModernScrollbarRules(FlatThinDark(), {".box", "#list"});
         }},
        {"flat-dark-track", [] { return GenerateModernCSSCode(FlatThinDarkTrack()); }},
        {"classic-states-dark-thumb",
         [] { return GenerateModernCSSCode(ClassicStatesOwnDarkThumb()); }},
        // Nothing said about hover and press: the flat look has them.
        {"flat-states-unsaid",
         [] {
             return GenerateModernCSSCode(
                 Styled(SevenColours(), [](ModernStyle& s) { s.look = ScrollbarLook::Flat; }));
         }},
        {"gutter-stable-dark",
         [] {
             return GenerateModernCSSCode(Styled(
                 FlatThinDarkTrack(), [](ModernStyle& s) { s.gutter = ScrollbarGutter::Stable; }));
         }},
        {"scoped-gutter-both",
         [] {
             return ModernScrollbarRules(Styled(SevenColours(),
                                                [](ModernStyle& s) {
                                                    s.look = ScrollbarLook::Flat;
                                                    s.states = false;
                                                    s.gutter = ScrollbarGutter::BothEdges;
                                                }),
                                         {".box", "#list"});
         }},
        {"variables-classic-states-dark",
         [] { return GenerateModernCSSWithVariables(ClassicStatesOwnDarkThumb()); }},
        {"variables-flat-arrows-gutter",
         [] {
             return GenerateModernCSSWithVariables(Styled(FlatThinDark(), [](ModernStyle& s) {
                 s.arrows = true;
                 s.dark.reset();
                 s.gutter = ScrollbarGutter::Stable;
             }));
         }},
    };
    for (const Case& c : cases) {
        const std::string actual = c.sheet();
        const std::string expected = Sheet(c.name);
        EXPECT_EQ(actual, expected) << c.name;
        if (actual != expected)
            Spit(std::string(c.name) + ".actual.css", actual);
    }
}

TEST(ModernStyleSheets, FirefoxGetsThinForNarrowBarsOnlyAndStaysInsideTheGuard) {
    struct Case {
        ScrollbarWidth width;
        int pixels;
        std::size_t thin;
    };
    const Case cases[] = {{ScrollbarWidth::Auto, 17, 0},
                          {ScrollbarWidth::Thin, 17, 1},
                          {ScrollbarWidth::Pixels, 11, 1},
                          {ScrollbarWidth::Pixels, 12, 0},
                          {ScrollbarWidth::Pixels, 4, 1}};
    for (const Case& c : cases) {
        const std::string sheet = GenerateModernCSSCode(Styled(SevenColours(), [&](ModernStyle& s) {
            s.width = c.width;
            s.pixels = c.pixels;
        }));
        EXPECT_EQ(Count(sheet, "scrollbar-width: thin;"), c.thin) << c.pixels;
        EXPECT_EQ(Count(sheet, "scrollbar-width"), c.thin) << c.pixels;
        const std::size_t guard = sheet.find("@supports not selector(::-webkit-scrollbar-thumb)");
        ASSERT_NE(guard, std::string::npos);
        EXPECT_GT(sheet.find("scrollbar-color"), guard);
    }
    // With a dark variant each scheme has its own guarded Firefox rule.
    const std::string dark = GenerateModernCSSCode(FlatThinDark());
    EXPECT_EQ(Count(dark, "@supports not selector(::-webkit-scrollbar-thumb)"), 2u);
    EXPECT_EQ(Count(dark, "scrollbar-width: thin;"), 2u);
}

TEST(ThumbStateColors, AStepAwayFromTheFaceTowardsMoreContrastWithTheTrack) {
    struct Case {
        const char* face;
        const char* track;
        ColorValue hover;
        ColorValue pressed;
    };
    const Case cases[] = {
        {"C0C0C0", "E0E0E0", 0x9A9A9A, 0x737373}, // a face darker than its track goes darker
        {"404040", "101010", 0x707070, 0xA0A0A0}, // a face lighter than its track goes lighter
        {"000000", "FFFFFF", 0x2B2B2B, 0x555555}, // black can go no darker: lighter instead
        {"FFFFFF", "000000", 0xD5D5D5, 0xAAAAAA}, // white can go no lighter: darker instead
    };
    for (const Case& c : cases) {
        ScrollbarDesign d;
        d.SetPartText(ScrollbarPart::Face, c.face);
        d.SetPartText(ScrollbarPart::Track, c.track);
        const ThumbStates states = ThumbStateColors(d);
        EXPECT_EQ(states.hover, c.hover) << c.face << " on " << c.track;
        EXPECT_EQ(states.pressed, c.pressed) << c.face << " on " << c.track;
    }
    const ScrollbarDesign own = Styled(ScrollbarDesign{}, [](ModernStyle& s) {
        s.hover = 0x123456;
        s.pressed = 0xFF654321; // the top byte is no colour
    });
    EXPECT_EQ(ThumbStateColors(own).hover, 0x123456u);
    EXPECT_EQ(ThumbStateColors(own).pressed, 0x654321u);
}

TEST(DarkVariant, SevenColoursDerivedFromTheDarkBaseInTheSameStyle) {
    EXPECT_FALSE(DarkVariant(SevenColours()).has_value());
    const ScrollbarDesign light = Styled(FlatThinDark(), [](ModernStyle& s) { s.hover = 0xFF; });
    const auto dark = DarkVariant(light);
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(ModernPartValues(*dark), DeriveFromBaseColor(0x302B2B));
    EXPECT_EQ(dark->Style().look, ScrollbarLook::Flat);
    EXPECT_EQ(WidthInPixels(dark->Style()), 8);
    EXPECT_FALSE(dark->Style().dark.has_value());
    // The light face's own hover colour is not the dark face's: the dark one derives its own.
    EXPECT_FALSE(dark->Style().hover.has_value());
    EXPECT_NE(ThumbStateColors(*dark).hover, 0xFFu);
}

TEST(ContrastRatio, PublishedWcagFigures) {
    struct Case {
        ColorValue a, b;
        double ratio;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0xFFFFFF, 1.0},  {0x767676, 0xFFFFFF, 4.54},
        {0x777777, 0xFFFFFF, 4.48}, {0x595959, 0xFFFFFF, 7.0},  {0x949494, 0xFFFFFF, 3.03},
        {0x0000FF, 0xFFFFFF, 4.0},  {0xFF0000, 0xFFFFFF, 8.59}, {0x00FF00, 0x000000, 15.3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a;
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

TEST(ModernContrast, ThumbOnTrackAlwaysArrowOnFaceWhereArrowsShow) {
    const ContrastFigures classic = ModernContrast(ScrollbarDesign{});
    EXPECT_NEAR(classic.thumbOnTrack, ContrastRatio(0xC0C0C0, 0xE0E0E0), 1e-9);
    EXPECT_LT(classic.thumbOnTrack, kNonTextContrast);
    ASSERT_TRUE(classic.arrowOnFace.has_value());
    EXPECT_NEAR(*classic.arrowOnFace, ContrastRatio(0x000000, 0xC0C0C0), 1e-9);
    EXPECT_FALSE(ModernContrast(FlatThinDark()).arrowOnFace.has_value());
    const auto flatArrows = Styled(FlatThinDark(), [](ModernStyle& s) { s.arrows = true; });
    EXPECT_TRUE(ModernContrast(flatArrows).arrowOnFace.has_value());
    // Base mode: the derived colours are measured, not the part colours behind them.
    ScrollbarDesign base;
    base.SetBaseMode(true);
    base.SetBaseColor(0x800000);
    EXPECT_NEAR(ModernContrast(base).thumbOnTrack, ContrastRatio(0x800000, 0xC08080), 1e-9);
}

// ---- The style in the design file ----

TEST(StyleTrailer, DefaultStyleWritesNothingSoTheClassicFileStaysByteExact) {
    EXPECT_EQ(StyleTrailer(ModernStyle{}), "");
    EXPECT_EQ(WriteDesignFile(ScrollbarDesign{}).size(), kPerPartFileSize);
    ScrollbarDesign base;
    base.SetBaseMode(true);
    EXPECT_EQ(WriteDesignFile(base).size(), kBaseFileSize);
}

TEST(StyleTrailer, EveryFieldRoundTripsAfterBothLayouts) {
    for (bool baseMode : {false, true}) {
        ScrollbarDesign d = Styled(FlatThinDark(), [](ModernStyle& s) {
            s.arrows = true;
            s.hover = 0x0A0B0C;
            s.pressed = 0x102030;
        });
        d.SetBaseMode(baseMode);
        const std::string file = WriteDesignFile(d);
        const std::size_t fields = baseMode ? kBaseFileSize : kPerPartFileSize;
        EXPECT_EQ(file.substr(fields),
                  "\r\n[modern style]\r\nlook=flat\r\nwidth=8\r\nradius=6\r\narrows=yes\r\n"
                  "states=yes\r\nhover=#0C0B0A\r\npressed=#302010\r\ndark=#2B2B30\r\n");
        ScrollbarDesign read;
        EXPECT_EQ(ReadDesignFile(file, read).status, DesignReadStatus::Complete);
        EXPECT_EQ(read.Style(), d.Style()) << baseMode;
        // A reader of the classic format reads its fields at fixed offsets and stops: the
        // file's fields are those of the same design without a style.
        EXPECT_EQ(file.substr(0, fields),
                  WriteDesignFile(Styled(d, [](ModernStyle& s) { s = ModernStyle{}; })));
    }
    for (ScrollbarWidth width : {ScrollbarWidth::Auto, ScrollbarWidth::Thin}) {
        const ScrollbarDesign d = Styled(ScrollbarDesign{}, [&](ModernStyle& s) {
            s.width = width;
            s.states = true;
        });
        ScrollbarDesign read;
        ReadDesignFile(WriteDesignFile(d), read);
        EXPECT_EQ(read.Style(), d.Style());
    }
}

TEST(StyleTrailer, OldFilesAndDamagedTrailersNeverLoseTheColours) {
    const ScrollbarDesign source = SevenValues();
    const std::string fields = WriteDesignFile(source);
    ModernStyle widthOnly;
    widthOnly.width = ScrollbarWidth::Pixels;
    widthOnly.pixels = 30;
    ModernStyle flatOnly;
    flatOnly.look = ScrollbarLook::Flat;
    struct Case {
        const char* what;
        std::string after;
        ModernStyle style;
    };
    const Case cases[] = {
        {"no trailer (an old file)", "", ModernStyle{}},
        {"bytes that are no trailer", "\r\nsomething else\r\nlook=flat\r\n", ModernStyle{}},
        {"binary noise", std::string("\0\xff\x01[modern style]", 17), ModernStyle{}},
        {"unknown keys are skipped", "\r\n[modern style]\r\nsparkle=yes\r\nwidth=30\r\n",
         widthOnly},
        {"values out of range are skipped",
         "\r\n[modern style]\r\nwidth=400\r\nradius=-3\r\nlook=round\r\narrows=maybe\r\n"
         "hover=#GG0000\r\nwidth=30\r\n",
         widthOnly},
        {"line feeds alone, spaces round the equals sign", "\n[modern style]\nlook = flat\n",
         flatOnly},
        {"cut off in the middle of a line", "\r\n[modern style]\r\nlook=flat\r\nwid", flatOnly},
    };
    for (const Case& c : cases) {
        ScrollbarDesign read = FlatThinDark(); // a style already there is replaced, never kept
        const DesignReadResult result = ReadDesignFile(fields + c.after, read);
        EXPECT_EQ(result.status, DesignReadStatus::Complete) << c.what;
        EXPECT_EQ(read.Style(), c.style) << c.what;
        EXPECT_EQ(ModernPartColors(read), ModernPartColors(source)) << c.what;
    }
}

TEST(StyleTrailer, AFileThatEndsEarlyLeavesTheStyleAsItWas) {
    ScrollbarDesign read = FlatThinDark();
    const std::string file = WriteDesignFile(FlatThinDark());
    EXPECT_EQ(ReadDesignFile(file.substr(0, 40), read).status, DesignReadStatus::EndedEarly);
    EXPECT_EQ(read.Style(), FlatThinDark().Style());
}
