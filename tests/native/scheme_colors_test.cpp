#include "engine/scheme_colors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The rounding rule written out in floating point, independent of the integer
// code under test: nearest integer, halves away from zero.
int64_t ReferenceMulDiv(int64_t a, int64_t b, int64_t c) {
    const long double exact = static_cast<long double>(a) * b / c;
    return static_cast<int64_t>(std::copysign(std::floor(std::fabs(exact) + 0.5L), exact));
}

// Each background with its darkness and its lightened and darkened colour by
// 25, worked out by hand: x + round((255 - x) * 25 / 255) and
// round(x * 230 / 255) per channel. Which of the two becomes the alternate
// row colour is the styling's choice, tested with fixed schemes on the grid.
struct ShadeCase {
    uint32_t back;
    bool dark;
    uint32_t lightened;
    uint32_t darkened;
};

class Shades : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(Shades, DarknessAndBothShadesOfTheBackground) {
    const ShadeCase& c = GetParam();
    EXPECT_EQ(IsDarkColor(c.back), c.dark) << std::hex << c.back;
    EXPECT_EQ(LightenColor(25, c.back), c.lightened) << std::hex << c.back;
    EXPECT_EQ(DarkenColor(25, c.back), c.darkened) << std::hex << c.back;
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, Shades,
    ::testing::Values(ShadeCase{Rgb(0, 0, 0), true, Rgb(25, 25, 25), Rgb(0, 0, 0)},
                      ShadeCase{Rgb(255, 255, 255), false, Rgb(255, 255, 255), Rgb(230, 230, 230)},
                      ShadeCase{Rgb(99, 99, 99), true, Rgb(114, 114, 114), Rgb(89, 89, 89)},
                      // One channel at 100 is enough to be light.
                      ShadeCase{Rgb(100, 0, 0), false, Rgb(115, 25, 25), Rgb(90, 0, 0)},
                      ShadeCase{Rgb(0, 100, 0), false, Rgb(25, 115, 25), Rgb(0, 90, 0)},
                      ShadeCase{Rgb(0, 0, 100), false, Rgb(25, 25, 115), Rgb(0, 0, 90)},
                      ShadeCase{Rgb(99, 99, 100), false, Rgb(114, 114, 115), Rgb(89, 89, 90)},
                      // Channels move independently: 10 -> 10 + round(245 * 25 / 255) = 34.
                      ShadeCase{Rgb(10, 50, 99), true, Rgb(34, 70, 114), Rgb(9, 45, 89)}));

TEST(GridColors, TopByteIsIgnored) {
    EXPECT_TRUE(IsDarkColor(0xFF000000u));
    EXPECT_EQ(LightenColor(25, 0xFF000000u), Rgb(25, 25, 25));
    EXPECT_EQ(DarkenColor(25, 0x12FFFFFFu), Rgb(230, 230, 230));
    EXPECT_FALSE(IsDarkColor(0x7F000064u));  // red 100
}

TEST(GridColors, AmountsAtTheEnds) {
    EXPECT_EQ(LightenColor(0, Rgb(12, 34, 56)), Rgb(12, 34, 56));
    EXPECT_EQ(LightenColor(255, Rgb(12, 34, 56)), Rgb(255, 255, 255));
    EXPECT_EQ(DarkenColor(0, Rgb(12, 34, 56)), Rgb(12, 34, 56));
    EXPECT_EQ(DarkenColor(255, Rgb(12, 34, 56)), Rgb(0, 0, 0));
    // Out-of-range amounts stay within a channel instead of spilling over.
    EXPECT_EQ(LightenColor(1000, Rgb(12, 34, 56)), Rgb(255, 255, 255));
    EXPECT_EQ(DarkenColor(INT_MIN, Rgb(12, 34, 56)), Rgb(12, 34, 56));
}

TEST(GridColors, EveryChannelValueAgainstTheFormula) {
    for (int x = 0; x <= 255; ++x) {
        const uint32_t grey = Rgb(x, x, x);
        const int64_t up = x + ReferenceMulDiv(255 - x, 25, 255);
        const int64_t down = ReferenceMulDiv(x, 230, 255);
        EXPECT_EQ(LightenColor(25, grey), Rgb(up, up, up)) << x;
        EXPECT_EQ(DarkenColor(25, grey), Rgb(down, down, down)) << x;
    }
}

struct MulDivCase {
    int32_t a, b, c, expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, NearestWithHalvesAwayFromZero) {
    const MulDivCase& m = GetParam();
    EXPECT_EQ(MulDivRounded(m.a, m.b, m.c), m.expected) << m.a << "*" << m.b << "/" << m.c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivRounding,
    ::testing::Values(MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{1, -1, 2, -1},
                      MulDivCase{-1, -1, 2, 1}, MulDivCase{1, 1, -2, -1}, MulDivCase{3, 1, 2, 2},
                      MulDivCase{5, 1, 4, 1}, MulDivCase{7, 1, 4, 2}, MulDivCase{-7, 1, 4, -2},
                      MulDivCase{255, 25, 255, 25}, MulDivCase{1, 2, 0, -1},
                      // The 64-bit product must not overflow on the way.
                      MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      MulDivCase{65536, 65536, 4, 1073741824},
                      // Results beyond 32 bits give -1, as the Win32 call does.
                      MulDivCase{INT_MAX, 2, 1, -1}, MulDivCase{INT_MIN, 1, 1, -1}));

TEST(MulDivRounding, MatchesTheFloatingPointRuleOverARange) {
    for (int32_t a = -600; a <= 600; a += 7)
        for (int32_t b = -300; b <= 300; b += 13)
            for (int32_t c : {-255, -7, -2, 1, 2, 3, 4, 255, 1000}) {
                ASSERT_EQ(MulDivRounded(a, b, c), ReferenceMulDiv(a, b, c))
                    << a << "*" << b << "/" << c;
            }
}

#ifdef _WIN32
// Under Wine (and on Windows) the system's own MulDiv is the reference.
TEST(MulDivRounding, MatchesWin32MulDiv) {
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int i = 0; i < 200000; ++i) {
        // Mix small values (where rounding shows) with large ones (overflow).
        const int32_t a = static_cast<int32_t>(i % 3 ? next() % 2001 : next()) - (i % 3 ? 1000 : 0);
        const int32_t b = static_cast<int32_t>(i % 5 ? next() % 601 : next()) - (i % 5 ? 300 : 0);
        int32_t c = static_cast<int32_t>(i % 7 ? next() % 511 : next()) - (i % 7 ? 255 : 0);
        if (a == INT_MIN || b == INT_MIN || c == INT_MIN) continue;  // Win32 negates these
        ASSERT_EQ(MulDivRounded(a, b, c), MulDiv(a, b, c)) << a << "*" << b << "/" << c;
    }
    for (int x = 0; x <= 255; ++x)
        for (int amount : {0, 1, 25, 128, 254, 255}) {
            ASSERT_EQ(MulDivRounded(255 - x, amount, 255), MulDiv(255 - x, amount, 255));
            ASSERT_EQ(MulDivRounded(x, 255 - amount, 255), MulDiv(x, 255 - amount, 255));
        }
}
#endif

}  // namespace
