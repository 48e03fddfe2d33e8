/*
 * Checks the shapes that gradients and arrows are made of, as plain coordinates and colours
 * without painting. A gradient is a list of solid bands stacked from the bottom of a rectangle
 * upwards, and the tests follow their edges, count and colours. An arrow is a triangle and a shaft
 * computed from a rectangle and a direction letter, with an empty optional for letters that are
 * not directions.
 */
#include "chart/chart_primitives.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using chart::ColorBand;
using chart::Rect;
using chart::Rgb;

// In the table step is height / 128 truncated, but at least 1, and bands is height / step rounded
// up. For 1000 rows that is 1000 / 128 = 7 and 1000 / 7 = 142.9, hence 143 bands.
struct BandCase {
    int height;
    size_t bands;
    int step;
};

class GradientBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(GradientBandTest, BandsRiseFromTheBottomInEqualSteps) {
    const BandCase& c = GetParam();
    // The rectangle starts away from the origin, so a band that ignored left or top would show.
    const Rect rc{5, 100, 25, 100 + c.height};
    const chart::Color top = Rgb(27, 65, 77);
    const chart::Color bottom = Rgb(0, 0, 0);
    const auto bands = chart::GradientBands(rc, top, bottom);
    ASSERT_EQ(c.bands, bands.size());
    // Carries the top of one band to the bottom of the next, so a gap or an overlap between
    // neighbours fails.
    int expectedBottom = rc.bottom;
    for (const ColorBand& b : bands) {
        EXPECT_EQ(rc.left, b.rect.left);
        EXPECT_EQ(rc.right, b.rect.right);
        EXPECT_EQ(expectedBottom, b.rect.bottom);
        EXPECT_EQ(c.step, b.rect.bottom - b.rect.top);
        expectedBottom = b.rect.top;
    }
    // The last band has exactly the top colour and reaches as far above rc as
    // the bands overshoot its height.
    EXPECT_EQ(top, bands.back().color);
    // For 1000 rows, 143 * 7 = 1001, so the last band's top is 99, one row above rc.top.
    EXPECT_EQ(rc.top - (static_cast<int>(c.bands) * c.step - c.height), bands.back().rect.top);
}

INSTANTIATE_TEST_SUITE_P(Heights, GradientBandTest,
                         ::testing::Values(BandCase{10, 10, 1}, BandCase{1, 1, 1},
                                           BandCase{127, 127, 1}, BandCase{128, 128, 1},
                                           BandCase{255, 255, 1}, BandCase{256, 128, 2},
                                           BandCase{300, 150, 2}, BandCase{301, 151, 2},
                                           BandCase{1000, 143, 7}));

TEST(GradientBands, ThreeHundredOneRowsEndOneRowAboveInTopColour) {
    const auto bands = chart::GradientBands(Rect{0, 0, 10, 301}, Rgb(110, 110, 110), 0);
    ASSERT_EQ(151u, bands.size());
    EXPECT_EQ(-1, bands.back().rect.top);
    EXPECT_EQ(Rgb(110, 110, 110), bands.back().color);
}

TEST(GradientBands, ChannelsBlendInIntegerSteps) {
    // Ten rows from (100, 200, 50) at the top to (0, 255, 10) at the bottom:
    // band k has b + (t - b) * k / 10 per channel, truncated toward zero.
    const chart::Color top = Rgb(100, 200, 50);
    const chart::Color bottom = Rgb(0, 255, 10);
    const auto bands = chart::GradientBands(Rect{0, 0, 1, 10}, top, bottom);
    ASSERT_EQ(10u, bands.size());
    // Band 0 already has k = 1, so the pure bottom colour does not appear in the list.
    EXPECT_EQ(Rgb(10, 250, 14), bands[0].color);  // k = 1: 255 - 55/10, 10 + 40/10
    // The green difference is negative: -55 * 3 / 10 = -16.5 is cut to -16, giving 239. Rounding
    // down would give 238.
    EXPECT_EQ(Rgb(30, 239, 22), bands[2].color);  // k = 3: 255 - 165/10 = 238.5 -> 239
    EXPECT_EQ(Rgb(50, 228, 30), bands[4].color);
    EXPECT_EQ(top, bands[9].color);
    EXPECT_EQ(9, bands[0].rect.top);
    EXPECT_EQ(0, bands[9].rect.top);
}

// The second rectangle is upside down, with a height of -6, and must give no bands just like a
// height of 0.
TEST(GradientBands, NothingWithoutHeight) {
    EXPECT_TRUE(chart::GradientBands(Rect{0, 10, 10, 10}, 0xFFFFFF, 0).empty());
    EXPECT_TRUE(chart::GradientBands(Rect{0, 10, 10, 4}, 0xFFFFFF, 0).empty());
}

// The triangle's corners are compared by index, so their order of tip, upper and lower is part of
// the result.
struct ArrowCase {
    Rect rc;
    char direction;
    chart::Point tip;
    chart::Point upper;
    chart::Point lower;
    Rect shaft;
};

class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, TriangleAndShaft) {
    const ArrowCase& c = GetParam();
    const auto arrow = chart::ArrowGeometry(c.rc, c.direction);
    // Must stop the test here, since reading through an empty optional is undefined.
    ASSERT_TRUE(arrow.has_value());
    EXPECT_EQ(c.tip, arrow->triangle[0]);
    EXPECT_EQ(c.upper, arrow->triangle[1]);
    EXPECT_EQ(c.lower, arrow->triangle[2]);
    // With an odd width the two directions are not mirror images. For x from 5 to 16 the
    // right-pointing shaft ends at 11, one past the triangle's base at 10, while the left-pointing
    // one starts at 10.
    EXPECT_EQ(c.shaft, arrow->shaft);
}

// {0,0,20,12}: w 20, h 12, mx 10, my 6, q 3. {5,5,16,14}: w 11, h 9, mx 10,
// my 9, q 2.
INSTANTIATE_TEST_SUITE_P(
    Directions, ArrowTest,
    ::testing::Values(ArrowCase{{0, 0, 20, 12}, 'L', {0, 6}, {10, 0}, {10, 12}, {10, 3, 20, 9}},
                      ArrowCase{{0, 0, 20, 12}, 'l', {0, 6}, {10, 0}, {10, 12}, {10, 3, 20, 9}},
                      ArrowCase{{0, 0, 20, 12}, 'R', {20, 6}, {10, 0}, {10, 12}, {0, 3, 10, 9}},
                      ArrowCase{{0, 0, 20, 12}, 'r', {20, 6}, {10, 0}, {10, 12}, {0, 3, 10, 9}},
                      ArrowCase{{5, 5, 16, 14}, 'L', {5, 9}, {10, 5}, {10, 14}, {10, 7, 16, 12}},
                      ArrowCase{{5, 5, 16, 14}, 'R', {16, 9}, {10, 5}, {10, 14}, {5, 7, 11, 12}}));

TEST(ArrowGeometry, OtherDirectionsDrawNothing) {
    for (char d : std::string("UDudx0 \x80")) {
        // The cast prints the code of the failing letter, as the last one is not a printable
        // character.
        EXPECT_FALSE(chart::ArrowGeometry(Rect{0, 0, 20, 12}, d).has_value()) << int(d);
    }
}

}  // namespace
