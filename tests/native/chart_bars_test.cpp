/*
 * Checks how values become bar rectangles, and how those bars are coloured, against pixel figures
 * worked out by hand. The layout tests take the horizontal slots and the vertical heights
 * separately, then the scales and values that cannot be drawn. The paint tests build on the same
 * layout: stock bars have one solid colour by sign, while block bars have a level fill with
 * gradients sized by the shares of rising and falling stocks. PaintColumn turns such a paint into
 * rows of pixels, so that the visible result is tested as well as the rectangles.
 */
#include "chart/chart_bars.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::Bar;
using chart::Rect;

const Rect kPlot600{40, 100, 640, 600};  // 600 wide, 500 high

struct SlotLayoutCase {
    int count;
    int barWidth;
    // Expected left offsets from P.left of some bars, worked out by hand.
    std::map<int, int> leftOffsets;
};

class BarSlotTest : public ::testing::TestWithParam<SlotLayoutCase> {};

// A slot is the plot width divided by the count, at most 50, and the bar is one pixel narrower
// than the slot's whole pixels. For 40 bars the slot is 600 / 40 = 15, the bar 14 wide, and bar 39
// starts at 39 * 15 + 1 = 586.
TEST_P(BarSlotTest, BarsStartOnePixelIntoTheirSlots) {
    const SlotLayoutCase& c = GetParam();
    // Equal values at full scale: only the horizontal layout differs between the cases.
    const std::vector<double> values(static_cast<size_t>(c.count), 1.0);
    const std::vector<Bar> bars = chart::BarLayout(kPlot600, 1.0, values);
    ASSERT_EQ(static_cast<size_t>(c.count), bars.size());
    for (const Bar& b : bars) EXPECT_EQ(c.barWidth, b.rect.right - b.rect.left);
    for (const auto& [k, offset] : c.leftOffsets)
        EXPECT_EQ(kPlot600.left + offset, bars[k].rect.left) << "bar " << k;
    // Bars never overlap and stay within the plot area.
    for (size_t k = 1; k < bars.size(); ++k) EXPECT_GE(bars[k].rect.left, bars[k - 1].rect.right);
    // Right edges are exclusive, so touching the plot's edge is allowed: with 200 bars the last
    // one starts at 598, is 2 wide and ends at exactly 600.
    EXPECT_LE(bars.back().rect.right, kPlot600.right);
}

INSTANTIATE_TEST_SUITE_P(
    In600Pixels, BarSlotTest,
    ::testing::Values(
        // Slot capped at 50: 49 wide, at +1, +51, ...; the right part stays empty.
        SlotLayoutCase{5, 49, {{0, 1}, {1, 51}, {2, 101}, {4, 201}}},
        SlotLayoutCase{40, 14, {{0, 1}, {1, 16}, {39, 586}}},
        // Slot 14.63: trunc(k * s) is 14, 29, 43, ..., 585.
        SlotLayoutCase{41, 13, {{1, 15}, {2, 30}, {3, 44}, {40, 586}}},
        // Slot 3: bars 2 wide with 1-pixel gaps.
        SlotLayoutCase{200, 2, {{0, 1}, {1, 4}, {2, 7}, {199, 598}}}));

// Checks every neighbouring pair, where the table above samples only a few offsets.
TEST(BarLayout, TwoHundredBarsLeaveOnePixelGaps) {
    const std::vector<Bar> bars = chart::BarLayout(kPlot600, 1.0, std::vector<double>(200, 1.0));
    for (size_t k = 1; k < bars.size(); ++k)
        EXPECT_EQ(1, bars[k].rect.left - bars[k - 1].rect.right);
}

// Heights follow the magnitude, not the sign: with a scale of 5e6 and 500 rows, -5e6 gives 500,
// 1e6 gives 100 and 3e6 gives 300. The negative bar stands on the bottom edge like the others.
TEST(BarLayout, ThreeBlocksStandOnTheBaselineProportionally) {
    const std::vector<double> values{-5e6, 1e6, 3e6};
    const std::vector<Bar> bars = chart::BarLayout(kPlot600, 5e6, values);
    ASSERT_EQ(3u, bars.size());
    const int H = kPlot600.bottom - kPlot600.top;
    const int expectedHeights[3] = {H, H / 5, 3 * H / 5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(kPlot600.bottom, bars[k].rect.bottom);
        EXPECT_EQ(expectedHeights[k], bars[k].rect.bottom - bars[k].rect.top) << "bar " << k;
        EXPECT_DOUBLE_EQ(expectedHeights[k], bars[k].height);
    }
}

TEST(BarLayout, HeightsTruncateTowardZero) {
    // 500 rows * 0.999 = 499.5 rows: trunc gives 499.
    const std::vector<Bar> bars = chart::BarLayout(kPlot600, 1.0, {0.999, 0.0});
    EXPECT_EQ(499, bars[0].rect.bottom - bars[0].rect.top);
    EXPECT_EQ(0, bars[1].rect.bottom - bars[1].rect.top);  // keeps its slot, no height
    // Two bars would have 300 pixels each, so the cap of 50 applies and the second starts at 50 +
    // 1.
    EXPECT_EQ(kPlot600.left + 51, bars[1].rect.left);
}

// NaN belongs with zero and the negatives because it compares false with everything, so it is not
// a positive scale either.
TEST(BarLayout, NoBarsWithoutPositiveScale) {
    const std::vector<double> values{1.0, 2.0};
    EXPECT_TRUE(chart::BarLayout(kPlot600, 0.0, values).empty());
    EXPECT_TRUE(chart::BarLayout(kPlot600, -1.0, values).empty());
    EXPECT_TRUE(
        chart::BarLayout(kPlot600, std::numeric_limits<double>::quiet_NaN(), values).empty());
}

// Converting NaN to an integer is undefined in C++, so the value has to be caught before the
// height is truncated. The bar stays in the list with its top on the baseline, which keeps bars
// and values matched by index.
TEST(BarLayout, BadValueGivesNoHeightRatherThanUndefinedConversion) {
    const std::vector<Bar> bars =
        chart::BarLayout(kPlot600, 1.0, {std::numeric_limits<double>::quiet_NaN()});
    ASSERT_EQ(1u, bars.size());
    EXPECT_EQ(kPlot600.bottom, bars[0].rect.top);
}

TEST(StockBars, ColourBySign) {
    const chart::ChartPalette pal = chart_test::DistinctPalette();
    const auto paints = chart::StockBarPaints(kPlot600, 2.0, {-2.0, 0.0, 0.5}, pal);
    ASSERT_EQ(3u, paints.size());
    EXPECT_EQ(pal.down, paints[0].fill);
    EXPECT_EQ(pal.down, paints[1].fill);  // zero counts as not rising
    EXPECT_EQ(pal.up, paints[2].fill);
    for (const auto& p : paints) EXPECT_TRUE(p.gradients.empty());
}

// Rasterises one column of a bar as the painter draws it: the solid fill,
// then each gradient's bands over it. Rows outside the bar are ignored.
std::vector<chart::Color> PaintColumn(const chart::BarPaint& paint) {
    // Rows are stored from the bar's top, so plot row y is element y - top. Later gradients
    // overwrite earlier ones where they overlap.
    const int top = paint.rect.top;
    std::vector<chart::Color> rows(static_cast<size_t>(paint.rect.bottom - top), paint.fill);
    for (const chart::Gradient& g : paint.gradients)
        for (const chart::ColorBand& band : chart::GradientBands(g))
            for (int y = band.rect.top; y < band.rect.bottom; ++y)
                if (y >= top && y < paint.rect.bottom)
                    rows[static_cast<size_t>(y - top)] = band.color;
    return rows;
}

struct SplitCase {
    const char* name;
    double value;
    int upRowsAtTop;  // rows of the top part (sign of the value)
    int downRowsAtBottom;
    bool positive;
};

class BlockBarSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BlockBarSplitTest, EightStocksFourUpTwoDown) {
    const SplitCase& c = GetParam();
    const chart::ChartPalette pal = chart_test::DistinctPalette();
    // Plot 100 rows high and |value| = scale: the bar is 100.0 high.
    const Rect plot{0, 0, 300, 100};
    // The counts are total, rising and falling: 4 of 8 gives half the bar's 100 rows, 2 of 8 a
    // quarter, and the 2 unchanged stocks leave the remaining 25 rows plain.
    const auto paints =
        chart::BlockBarPaints(plot, 1.0, {c.value}, {chart::BlockBarCounts{8, 4, 2}}, pal);
    ASSERT_EQ(1u, paints.size());
    const chart::BarPaint& bar = paints[0];
    EXPECT_EQ(pal.level, bar.fill);
    ASSERT_EQ(2u, bar.gradients.size());

    const chart::Color topOuter = c.positive ? pal.up : pal.down;
    const chart::Color bottomOuter = c.positive ? pal.down : pal.up;
    // The part matching the value's sign is on top, so a negative value puts the 25 falling rows
    // above and the 50 rising rows below.
    const int topRows = c.positive ? 50 : 25;
    const int bottomRows = c.positive ? 25 : 50;
    // A single bar gets the capped slot of 50, hence columns 1 to 50 with the right edge
    // exclusive.
    EXPECT_EQ((Rect{1, 0, 50, topRows}), bar.gradients[0].rect);
    EXPECT_EQ(topOuter, bar.gradients[0].top);
    EXPECT_EQ(pal.level, bar.gradients[0].bottom);
    EXPECT_EQ((Rect{1, 100 - bottomRows, 50, 100}), bar.gradients[1].rect);
    EXPECT_EQ(pal.level, bar.gradients[1].top);
    EXPECT_EQ(bottomOuter, bar.gradients[1].bottom);

    // As painted: the outer ends have the sign colours, the rows between the
    // two parts are plain LevelColor.
    const std::vector<chart::Color> rows = PaintColumn(bar);
    ASSERT_EQ(100u, rows.size());
    EXPECT_EQ(topOuter, rows.front());
    int plain = 0;
    // The plain rows are 50 to 74 for the positive case and 25 to 49 for the negative one.
    for (int y = topRows; y < 100 - bottomRows; ++y) plain += rows[y] == pal.level;
    EXPECT_EQ(25, plain);
    for (int y = 0; y < topRows; ++y) EXPECT_NE(bottomOuter, rows[y]) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Signs, BlockBarSplitTest,
                         ::testing::Values(SplitCase{"Positive", 1.0, 50, 25, true},
                                           SplitCase{"Negative", -1.0, 25, 50, false}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             // Names each case in the test output by its sign instead of by its
                             // index.
                             return std::string(info.param.name);
                         });

// Unlike a stock bar, where zero takes the falling colour. The bar is built by hand with a height
// of 100, because a zero value laid out normally would have no rows to split.
TEST(BlockBars, ZeroValueCountsAsRising) {
    const chart::ChartPalette pal = chart_test::DistinctPalette();
    const Bar bar{Rect{0, 0, 10, 100}, 100.0};
    const auto parts = chart::BlockBarGradients(bar, 0.0, {8, 4, 2}, pal);
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(pal.up, parts[0].top);
}

// With a total of 0 there are no shares to compute, so neither sign of value may produce a
// gradient.
TEST(BlockBars, BlockWithoutStocksIsPlainLevelColour) {
    const chart::ChartPalette pal = chart_test::DistinctPalette();
    const auto paints =
        chart::BlockBarPaints(Rect{0, 0, 300, 100}, 1.0, {1.0, -0.5}, {{0, 0, 0}}, pal);
    ASSERT_EQ(2u, paints.size());
    for (const auto& p : paints) {
        EXPECT_EQ(pal.level, p.fill);
        EXPECT_TRUE(p.gradients.empty());
    }
}

}  // namespace
