// The modern sheet in each style against its exact text, the style in the design file, the
// derived state colours and the contrast figures.
#include "FileBytes.h"
#include "TestDesigns.h"
#include "quillmere/core.h"
#include "quillmere/modern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>

using namespace quillmere;

namespace {
// Seven colours as values, as a design file carries them: apart from each other, or (with no
// step) those of SevenColours.
ScrollbarDesign SevenValues(ColorValue step = 0x102030) {
    ScrollbarDesign d;
    for (ScrollbarPart part : kAllParts)
        d.SetPartColor(part, step ? step * static_cast<ColorValue>(PartIndex(part) + 1)
                                  : *HtmlToColor(kSevenColourTexts[PartIndex(part)]));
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

// The variables form taken apart: the light and dark values of its custom properties and the
// rules that read them.
struct VariablesSheet {
    std::map<std::string, std::string> light, dark;
    std::string rules;
};

VariablesSheet SplitVariables(const std::string& text) {
    VariablesSheet sheet;
    std::map<std::string, std::string>* into = &sheet.light;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = text.substr(at, end - at);
        std::smatch m;
        if (line == "@media (prefers-color-scheme: dark) {")
            into = &sheet.dark;
        else if (std::regex_match(line, m, std::regex(" +--qm-scrollbar-([a-z0-9-]+): (.*);")))
            (*into)[m[1]] = m[2];
        else if (line.rfind("/* Chrome", 0) == 0)
            break;
    }
    sheet.rules = text.substr(at);
    return sheet;
}

// Each var() replaced by its value, and the sums of lengths worked out as the browser does.
std::string PutBack(const std::string& rules, const std::map<std::string, std::string>& values) {
    std::string out;
    const std::regex var("var\\(--qm-scrollbar-([a-z0-9-]+)\\)");
    std::sregex_iterator it(rules.begin(), rules.end(), var), end;
    std::size_t from = 0;
    for (; it != end; ++it) {
        out += rules.substr(from, it->position() - from);
        const auto value = values.find((*it)[1]);
        out += value == values.end() ? "(unset " + (*it)[1].str() + ")" : value->second;
        from = it->position() + it->length();
    }
    out += rules.substr(from);
    std::smatch m;
    const std::regex sum("calc\\((\\d+)px \\+ (\\d+)px\\)");
    while (std::regex_search(out, m, sum))
        out.replace(m.position(), m.length(),
                    std::to_string(std::stoi(m[1]) + std::stoi(m[2])) + "px");
    return out;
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
        // The sheet of the default style is the one the program wrote before it had styles, with
        // the section for forced colours after it.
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

TEST(ModernStyleSheets, TheFlatThumbStandsAFifthOfTheWidthInsideTheTrackAtLeastAPixel) {
    struct Case {
        int pixels, radius;
        const char* border;
        const char* corner;
    };
    const Case cases[] = {
        {4, 0, "border: 1px solid transparent;", "border-radius: 1px;"},
        {9, 4, "border: 1px solid transparent;", "border-radius: 5px;"},
        {10, 4, "border: 2px solid transparent;", "border-radius: 6px;"},
        {40, 20, "border: 8px solid transparent;", "border-radius: 28px;"},
    };
    for (const Case& c : cases) {
        const std::string sheet = GenerateModernCSSCode(Styled(SevenColours(), [&](ModernStyle& s) {
            s.look = ScrollbarLook::Flat;
            s.width = ScrollbarWidth::Pixels;
            s.pixels = c.pixels;
            s.radius = c.radius;
        }));
        EXPECT_EQ(Count(sheet, std::string("  ") + c.border + "\r\n"), 1u) << c.pixels;
        EXPECT_EQ(Count(sheet, std::string("  ") + c.corner + "\r\n"), 1u) << c.pixels;
    }
}

TEST(EffectiveStates, AsSaidOrElseTheFlatLookHasThemAndTheClassicNot) {
    struct Case {
        ScrollbarLook look;
        std::optional<bool> said;
        bool states;
    };
    const Case cases[] = {
        {ScrollbarLook::Classic, std::nullopt, false},
        {ScrollbarLook::Flat, std::nullopt, true},
        {ScrollbarLook::Classic, true, true},
        {ScrollbarLook::Flat, false, false},
    };
    for (const Case& c : cases) {
        ModernStyle style;
        style.look = c.look;
        style.states = c.said;
        EXPECT_EQ(EffectiveStates(style), c.states);
        const std::string sheet =
            GenerateModernCSSCode(Styled(SevenColours(), [&](ModernStyle& s) { s = style; }));
        // Forced colours have a hover of their own, indented inside their section.
        EXPECT_EQ(Count(sheet, "\n::-webkit-scrollbar-thumb:hover"), c.states ? 1u : 0u);
    }
}

// With each variable put back in its place, the variables form is the plain sheet: the light
// values give its rules, the dark ones the rules inside its dark colour scheme.
TEST(ModernStyleSheets, TheVariablesFormWithItsValuesPutBackIsThePlainSheet) {
    const ScrollbarDesign designs[] = {
        ScrollbarDesign{},
        Styled(SevenColours(), [](ModernStyle& s) { s.states = true; }),
        FlatThinDark(),
        FlatThinDarkTrack(),
        ClassicStatesOwnDarkThumb(),
        Styled(FlatThinDarkTrack(),
               [](ModernStyle& s) {
                   s.arrows = true;
                   s.pixels = kMinWidthPixels;
                   s.radius = 0;
                   s.gutter = ScrollbarGutter::BothEdges;
               }),
        Styled(SevenValues(),
               [](ModernStyle& s) {
                   s.look = ScrollbarLook::Flat;
                   s.width = ScrollbarWidth::Pixels;
                   s.pixels = kMaxWidthPixels;
                   s.radius = kMaxRadius;
                   s.dark = 0x101010;
                   s.gutter = ScrollbarGutter::Stable;
               }),
    };
    // Both end on the same section for forced colours, in the system's colours alone.
    const auto forcedColours = [](std::string& text) {
        const std::size_t at = text.find("\r\n/* forced colours:");
        const std::string section = at == std::string::npos ? "" : text.substr(at);
        text.resize(std::min(at, text.size()));
        return section;
    };
    for (const ScrollbarDesign& d : designs) {
        std::string plain = GenerateModernCSSCode(d);
        VariablesSheet sheet = SplitVariables(GenerateModernCSSWithVariables(d));
        const std::string forced = forcedColours(plain);
        EXPECT_FALSE(forced.empty());
        EXPECT_EQ(forcedColours(sheet.rules), forced);
        const std::size_t darkAt = plain.find("\r\n/* the dark colour scheme */\r\n");
        const std::size_t rulesAt = plain.find("\r\n") + 2;
        EXPECT_EQ(PutBack(sheet.rules, sheet.light), plain.substr(rulesAt, darkAt - rulesAt));
        ASSERT_EQ(darkAt != std::string::npos, !sheet.dark.empty());
        if (darkAt == std::string::npos)
            continue;
        // The gutter is the same in both schemes: the plain sheet writes it once.
        const std::string rules = sheet.rules.substr(0, sheet.rules.find("\r\n/* room for"));
        std::string darkRules = plain.substr(plain.find("{\r\n", darkAt) + 3);
        darkRules = std::regex_replace(darkRules.substr(0, darkRules.size() - 3),
                                       std::regex("(^|\n)  "), "$1");
        // The dark scheme overrides the colours; the measures cascade from the light ones.
        std::map<std::string, std::string> dark = sheet.light;
        for (const auto& [name, value] : sheet.dark)
            dark[name] = value;
        EXPECT_EQ(PutBack(rules, dark), darkRules);
    }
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

TEST(DarkVariant, ADarkTrackWithAThumbAStepLighterThatStandsOut) {
    struct Case {
        const char* what;
        std::optional<ColorValue> track, thumb;
        ColorValue wantTrack, wantThumb;
    };
    const Case cases[] = {
        {"track #2B2B30 alone", 0x302B2B, std::nullopt, 0x302B2B, 0x7E7B7B}, // thumb #7B7B7E
        {"black track alone", 0x000000, std::nullopt, 0x000000, 0x606060},
        {"both picked", 0x242120, 0x68635F, 0x242120, 0x68635F},
        {"thumb #5F6368 alone: the track a step darker", std::nullopt, 0x68635F, 0x141312,
         0x68635F},
    };
    for (const Case& c : cases) {
        const ScrollbarDesign light = Styled(SevenColours(), [&](ModernStyle& s) {
            s.look = ScrollbarLook::Flat;
            s.hover = 0x0000FF;
            s.pressed = 0x00FF00;
            s.darkTrack = c.track;
            s.darkThumb = c.thumb;
            s.dark = 0xFFFFFF; // the old form gives way to the new one
        });
        const auto dark = DarkVariant(light);
        ASSERT_TRUE(dark.has_value()) << c.what;
        const auto parts = ModernPartValues(*dark);
        EXPECT_EQ(parts[PartIndex(ScrollbarPart::Track)], c.wantTrack) << c.what;
        EXPECT_EQ(parts[PartIndex(ScrollbarPart::Face)], c.wantThumb) << c.what;
        // The thumb's edges and arrow as a base colour of the thumb gives them.
        auto edges = DeriveFromBaseColor(c.wantThumb);
        edges[PartIndex(ScrollbarPart::Track)] = c.wantTrack;
        EXPECT_EQ(parts, edges) << c.what;
        if (!c.track || !c.thumb) {
            EXPECT_GE(ModernContrast(*dark).thumbOnTrack, kNonTextContrast) << c.what;
        }
        // Hover and press step lighter from the dark thumb, never the light thumb's own colours.
        const ThumbStates states = ThumbStateColors(*dark);
        EXPECT_NE(states.hover, 0x0000FFu) << c.what;
        EXPECT_NE(states.pressed, 0x00FF00u) << c.what;
        EXPECT_GT(RelativeLuminance(states.hover), RelativeLuminance(c.wantThumb)) << c.what;
        EXPECT_GT(RelativeLuminance(states.pressed), RelativeLuminance(states.hover)) << c.what;
        EXPECT_FALSE(HasDarkVariant(dark->Style())) << c.what;
        EXPECT_EQ(EffectiveStates(dark->Style()), true) << c.what;
    }
}

TEST(ContrastStep, TheNearestStepThatStandsOutTheOtherWayWhenThisWayCannot) {
    struct Case {
        ColorValue from;
        bool lighter;
        ColorValue step;
    };
    const Case cases[] = {
        {0x000000, true, 0x606060},  // six sixteenths of the way to white
        {0x302B2B, true, 0x7E7B7B},  // #2B2B30 gives #7B7B7E
        {0x404040, true, 0x949494},  // a quarter is not enough: seven sixteenths
        {0xFFFFFF, false, 0x8F8F8F}, // towards black from white
        {0xE0E0E0, true, 0x7E7E7E},  // nothing lighter stands out from a light grey: darker
        {0x202020, false, 0x747474}, // nothing darker stands out from a near black: lighter
    };
    for (const Case& c : cases) {
        const ColorValue step = ContrastStep(c.from, c.lighter);
        EXPECT_EQ(step, c.step) << std::hex << c.from;
        EXPECT_GE(ContrastRatio(step, c.from), kNonTextContrast) << std::hex << c.from;
    }
}

TEST(ContrastRatio, PublishedWcagFigures) {
    struct Case {
        ColorValue a, b;
        double ratio;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0},
        {0xFFFFFF, 0xFFFFFF, 1.0},
        {0x767676, 0xFFFFFF, 4.54},
        {0x777777, 0xFFFFFF, 4.48},
        {0x595959, 0xFFFFFF, 7.0},
        {0x949494, 0xFFFFFF, 3.03},
        {0x0000FF, 0xFFFFFF, 4.0},
        {0xFF0000, 0xFFFFFF, 8.59},
        {0x00FF00, 0x000000, 15.3},
        // Below 0.04045 a channel is linear, 5/255/12.92: 20.4:1 shown, 20.3:1 on the curve.
        {0x050505, 0xFFFFFF, 20.38},
        {0x0A0A0A, 0x000000, 1.06},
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
    struct Case {
        const char* what;
        std::function<void(ModernStyle&)> change;
        const char* trailer; // the lines after the header
    };
    const Case cases[] = {
        {"auto width", [](ModernStyle& s) { s.states = true; },
         "look=classic\r\nwidth=auto\r\nradius=4\r\narrows=no\r\nstates=yes\r\n"},
        {"thin",
         [](ModernStyle& s) {
             s.width = ScrollbarWidth::Thin;
             s.states = false;
         },
         "look=classic\r\nwidth=thin\r\nradius=4\r\narrows=no\r\nstates=no\r\n"},
        {"the tops of the ranges, the new dark form and the gutter",
         [](ModernStyle& s) {
             s.width = ScrollbarWidth::Pixels;
             s.pixels = kMaxWidthPixels;
             s.radius = kMaxRadius;
             s.darkTrack = 0x242120;
             s.darkThumb = 0x68635F;
             s.gutter = ScrollbarGutter::BothEdges;
         },
         "look=classic\r\nwidth=40\r\nradius=20\r\narrows=no\r\ndarktrack=#202124\r\n"
         "darkthumb=#5F6368\r\ngutter=both\r\n"},
        // Unsaid, the states stay unsaid: the look still decides after a save and a load.
        {"flat, states unsaid",
         [](ModernStyle& s) {
             s.look = ScrollbarLook::Flat;
             s.gutter = ScrollbarGutter::Stable;
         },
         "look=flat\r\nwidth=auto\r\nradius=4\r\narrows=no\r\ngutter=stable\r\n"},
    };
    for (const Case& c : cases) {
        const ScrollbarDesign d = Styled(ScrollbarDesign{}, c.change);
        const std::string file = WriteDesignFile(d);
        EXPECT_EQ(file.substr(kPerPartFileSize), std::string("\r\n[modern style]\r\n") + c.trailer)
            << c.what;
        ScrollbarDesign read;
        ReadDesignFile(file, read);
        EXPECT_EQ(read.Style(), d.Style()) << c.what;
        EXPECT_EQ(GenerateModernCSSCode(read), GenerateModernCSSCode(d)) << c.what;
    }
}

// The sheets of the goldens above as files saved before the new dark form and the unsaid states
// carried them: each loads into the sheet it was saved with.
TEST(StyleTrailer, OldFilesDrawTheSheetTheyWereSavedWith) {
    const std::string seven = WriteDesignFile(SevenValues(0));
    struct Case {
        std::string file;
        std::string sheet;
    };
    const Case cases[] = {
        {seven + "\r\n[modern style]\r\nlook=flat\r\nwidth=8\r\nradius=6\r\narrows=no\r\n"
                 "states=yes\r\ndark=#2B2B30\r\n",
         Sheet("flat-8px-round-dark")},
        {WriteDesignFile(ScrollbarDesign{}) +
             "\r\n[modern style]\r\nlook=classic\r\nwidth=24\r\nradius=4\r\narrows=no\r\n"
             "states=no\r\ndark=#303030\r\n",
         Sheet("classic-24px-dark")},
        // A flat bar saved without states keeps none.
        {seven + "\r\n[modern style]\r\nlook=flat\r\nwidth=auto\r\nradius=0\r\narrows=yes\r\n"
                 "states=no\r\n",
         GenerateModernCSSCode(Styled(SevenColours(),
                                      [](ModernStyle& s) {
                                          s.look = ScrollbarLook::Flat;
                                          s.radius = 0;
                                          s.arrows = true;
                                          s.states = false;
                                      }))},
    };
    for (const Case& c : cases) {
        ScrollbarDesign read;
        ASSERT_EQ(ReadDesignFile(c.file, read).status, DesignReadStatus::Complete);
        EXPECT_EQ(GenerateModernCSSCode(read), c.sheet) << c.file.substr(kPerPartFileSize);
        // Saved again, the file is the one it was.
        EXPECT_EQ(WriteDesignFile(read), c.file);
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
        {"junk before the header", "\r\njunk\r\n[modern style]\r\nlook=flat\r\n", ModernStyle{}},
        {"binary noise", std::string("\0\xff\x01[modern style]", 17), ModernStyle{}},
        {"unknown keys are skipped", "\r\n[modern style]\r\nsparkle=yes\r\nwidth=30\r\n",
         widthOnly},
        {"values out of range are skipped",
         "\r\n[modern style]\r\nwidth=400\r\nradius=-3\r\nlook=round\r\narrows=maybe\r\n"
         "hover=#GG0000\r\ngutter=sideways\r\nstates=perhaps\r\ndarktrack=#12345\r\n"
         "darkthumb=202124\r\nwidth=30\r\n",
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
