#include "host/terminal/host_schemes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

int Red(uint32_t c) { return c & 0xFF; }
int Green(uint32_t c) { return (c >> 8) & 0xFF; }
int Blue(uint32_t c) { return (c >> 16) & 0xFF; }
// Perceived brightness, 0..255.
double Luma(uint32_t c) { return 0.299 * Red(c) + 0.587 * Green(c) + 0.114 * Blue(c); }

class Schemes : public ::testing::TestWithParam<SchemeKind> {};

TEST_P(Schemes, RisesAreRedAndFallsGreen) {
    const ColorScheme s = MakeColorScheme(GetParam());
    EXPECT_GT(Red(s[UpColor]), 2 * Green(s[UpColor]));
    EXPECT_GT(Red(s[UpColor]), 2 * Blue(s[UpColor]));
    for (ColorSlot slot : {DownColor, DownTextColor}) {
        EXPECT_GT(Green(s[slot]), 2 * Red(s[slot])) << slot;
        EXPECT_GT(Green(s[slot]), 2 * Blue(s[slot])) << slot;
    }
}

// Everything drawn on the background must stand out from it.
TEST_P(Schemes, EveryReadForegroundStandsOutFromTheBackground) {
    const ColorScheme s = MakeColorScheme(GetParam());
    for (ColorSlot slot : {TextColor, AxisColor, UpColor, DownColor, DownTextColor, LevelColor,
                           VolumeColor, TitleColor, NameColor, HeadTextColor}) {
        EXPECT_GT(std::abs(Luma(s[slot]) - Luma(s[BackColor])), 60.0) << "slot " << slot;
    }
    // The selected row keeps its text readable: it differs from the
    // background but stays on the background's side of middle grey.
    EXPECT_NE(s[SelectBackColor], s[BackColor]);
    EXPECT_EQ(Luma(s[SelectBackColor]) > 128, Luma(s[BackColor]) > 128);
    // Flat figures are told apart from inflows and outflows.
    EXPECT_NE(s[LevelColor], s[UpColor]);
    EXPECT_NE(s[LevelColor], s[DownTextColor]);
}

TEST_P(Schemes, ColoursAreWindowsColourValues) {
    const ColorScheme s = MakeColorScheme(GetParam());
    for (uint32_t c : s.colors) EXPECT_EQ(c & 0xFF000000u, 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Schemes, ::testing::Values(SchemeKind::Dark, SchemeKind::Light));

TEST(Schemes, DarkIsBlackAndLightIsWhite) {
    EXPECT_EQ(MakeColorScheme(SchemeKind::Dark)[BackColor], 0x000000u);
    EXPECT_EQ(MakeColorScheme(SchemeKind::Light)[BackColor], 0xFFFFFFu);
    // Names stand out in yellow on the dark background.
    const uint32_t name = MakeColorScheme(SchemeKind::Dark)[NameColor];
    EXPECT_GT(Red(name), 200);
    EXPECT_GT(Green(name), 200);
    EXPECT_LT(Blue(name), Red(name) - 80);
}

TEST(SchemeNames, AcceptOnlyDarkAndLight) {
    SchemeKind kind = SchemeKind::Dark;
    EXPECT_TRUE(ParseSchemeName("light", kind));
    EXPECT_EQ(kind, SchemeKind::Light);
    EXPECT_TRUE(ParseSchemeName("dark", kind));
    EXPECT_EQ(kind, SchemeKind::Dark);
    for (const char* bad : {"", "DARK", "light ", "grey"}) {
        kind = SchemeKind::Light;
        EXPECT_FALSE(ParseSchemeName(bad, kind)) << bad;
        EXPECT_EQ(kind, SchemeKind::Light) << "left unchanged on " << bad;
    }
}

TEST(FontScheme, EveryEntryIsSimSunInGbkWithACharacterHeight) {
    const FontScheme fonts = MakeFontScheme();
    const char simSunGbk[] = "\xCB\xCE\xCC\xE5";  // 宋体 in code page 936
    for (FontEntry entry : {ListFont, ChartFont, HeadFont}) {
        EXPECT_EQ(FontFace(fonts, entry), simSunGbk) << entry;
        EXPECT_LT(FontHeight(fonts, entry), 0) << entry;
        EXPECT_GE(FontHeight(fonts, entry), -16) << entry;
        // The rest of the face field is zero, as the host's records are.
        const char* face = fonts.entries[entry].szFace;
        for (size_t i = std::strlen(simSunGbk); i < sizeof fonts.entries[entry].szFace; ++i)
            EXPECT_EQ(face[i], 0) << entry << " byte " << i;
    }
}

}  // namespace
