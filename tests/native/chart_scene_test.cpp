/*
 * Checks the whole chart layout that is composed from one input: scale, axis labels, bars, names
 * and range bar. The fixture turns three blocks into that input, with values for the items in view
 * and counts and names for the list, and each test composes a scene and compares its parts with
 * one another. Most positions are measured from the plot or the name band of the same scene, so
 * they do not depend on the exact margins. A stock-level scene and the collection of values are
 * tested without the fixture.
 */
#include "chart/chart_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/bar_names.h"
#include "engine/flow_items.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::ChartRange;
using chart::Rect;

BlockFlowItem MakeBlock(const char* name, double netAmount, int n, int up, int down) {
    // Zeroes the whole item, so the last byte of szName, which strncpy is not allowed to write,
    // ends even a name that is cut off.
    BlockFlowItem b{};
    std::strncpy(b.szName, name, sizeof b.szName - 1);
    b.dNetAmount = netAmount;
    b.nStockCount = static_cast<int16_t>(n);
    b.nUpCount = static_cast<int16_t>(up);
    b.nDownCount = static_cast<int16_t>(down);
    return b;
}

// The three blocks of the ranked example, in a 800 x 700 client.
class ThreeBlockScene : public ::testing::Test {
protected:
    // list_ points into blocks_, so blocks_ must be filled first and must not grow or be
    // reassigned afterwards.
    void SetUp() override {
        blocks_ = {MakeBlock("煤炭", -5e6, 4, 0, 4), MakeBlock("银行", 1e6, 5, 3, 1),
                   MakeBlock("电力", 3e6, 0, 0, 0)};
        for (auto& b : blocks_) list_.push_back(&b);
    }
    // Builds a fresh input for each call. Only indicator 0 reads the net amounts; any other number
    // gives a value of 0.0 for each block.
    chart::ChartSceneInput Input(int indicator) const {
        chart::ChartSceneInput in;
        in.display = chart::DisplayArea(Rect{0, 0, 800, 700});
        in.indicator = indicator;
        in.blockLevel = true;
        in.range = chart::ClampRange(ChartRange{0, 3, 3});
        // Needs in.range to be set already, as it picks the items to read. Counts and names below
        // are taken from the whole list, which matches the values because all three blocks are in
        // view.
        in.values = chart::ValuesInView(list_, in.range, [&](const BlockFlowItem& b) {
            return indicator == 0 ? b.dNetAmount : 0.0;
        });
        for (const BlockFlowItem* b : list_) {
            in.blockCounts.push_back({b->nStockCount, b->nUpCount, b->nDownCount});
            in.names.push_back(chart::VerticalBlockName(b->szName));
        }
        in.labelTextWidth = chart_test::FixedPitchWidth;
        in.outflowTextSize = chart::Size{24, 12};
        in.palette = chart_test::DistinctPalette();
        return in;
    }
    std::vector<BlockFlowItem> blocks_;
    std::vector<BlockFlowItem*> list_;
};

// The scale is the largest magnitude, 5e6 from the falling block, and the label 500.00 shows it in
// units of 10,000.
TEST_F(ThreeBlockScene, ScaleLabelsAndBars) {
    const chart::ChartScene s = chart::ComposeChartScene(Input(0));
    EXPECT_EQ(5e6, s.scale);
    EXPECT_EQ("0.00", s.frame.labels[0]);
    EXPECT_EQ("500.00", s.frame.labels[10]);

    const Rect& P = s.frame.plot;
    const int H = P.bottom - P.top;
    // The heights below are fifths of H, so H must divide by 5 for them to be exact whole pixels.
    ASSERT_EQ(0, H % 5);
    ASSERT_EQ(3u, s.bars.size());
    // Height follows the magnitude without the sign: -5e6 fills the plot, 1e6 takes 1/5 and 3e6
    // takes 3/5.
    const int heights[3] = {H, H / 5, 3 * H / 5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(heights[k], s.bars[k].rect.bottom - s.bars[k].rect.top) << "bar " << k;
        // Three bars get slots of 50 pixels, and each bar starts one pixel inside its slot.
        EXPECT_EQ(P.left + 50 * k + 1, s.bars[k].rect.left);
    }
    // The falling block's part runs from DownColor at its top; the block with
    // no stocks is plain LevelColor.
    ASSERT_EQ(2u, s.bars[0].gradients.size());
    // All 4 of the block's 4 stocks are falling, so the first gradient covers the bar's full
    // height.
    EXPECT_EQ(s.bars[0].rect.top + H, s.bars[0].gradients[0].rect.bottom);
    EXPECT_EQ(chart_test::DistinctPalette().down, s.bars[0].gradients[0].top);
    EXPECT_TRUE(s.bars[2].gradients.empty());
}

TEST_F(ThreeBlockScene, KeptMembersAndRangeBar) {
    const chart::ChartScene s = chart::ComposeChartScene(Input(0));
    const Rect& P = s.frame.plot;
    EXPECT_EQ(P.right - P.left, s.chartWidth);
    // The 20 pixels are the 10 kept free at either end of the track.
    EXPECT_DOUBLE_EQ((P.right - P.left - 20) / 3.0, s.pitch);
    EXPECT_EQ((Rect{P.left, 600, P.right, 700}), s.nameBand);
    // The whole list in view: the thumb spans the track.
    EXPECT_EQ(P.left + 10, s.rangeBar.leftX);
    EXPECT_EQ(s.rangeBar.leftX + static_cast<int>(3 * s.pitch), s.rangeBar.rightX);
    EXPECT_EQ(700, s.rangeBar.leftHandleLine.bottom);
}

TEST_F(ThreeBlockScene, NamesUnderTheirBars) {
    const chart::ChartScene s = chart::ComposeChartScene(Input(0));
    ASSERT_EQ(3u, s.names.size());
    EXPECT_EQ("煤\n炭\n", s.names[0].text);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.frame.plot.left + 50 * static_cast<int>(k), s.names[k].rect.left);
        EXPECT_EQ(s.nameBand.top + 5, s.names[k].rect.top);
    }
}

// Indicator -1 means no values to show, yet names and range bar must remain, as they depend on the
// range and not on the values.
TEST_F(ThreeBlockScene, WithoutIndicatorNoBarsButNamesAndRangeBar) {
    const chart::ChartScene s = chart::ComposeChartScene(Input(-1));
    EXPECT_EQ(0.0, s.scale);
    EXPECT_TRUE(s.bars.empty());
    EXPECT_EQ(s.frame.plot.left, 10);
    EXPECT_EQ(3u, s.names.size());
    EXPECT_EQ(s.frame.plot.left + 10, s.rangeBar.leftX);
}

TEST(StockScene, SolidBarsBySign) {
    chart::ChartSceneInput in;
    in.display = Rect{0, 60, 800, 700};
    in.indicator = 3;
    in.blockLevel = false;
    // First item 1, 2 items in view, 4 in the list; values therefore holds two entries, for items
    // 1 and 2.
    in.range = ChartRange{1, 2, 4};
    in.values = {-0.02, 0.01};
    in.labelTextWidth = chart_test::FixedPitchWidth;
    in.palette = chart_test::DistinctPalette();
    const chart::ChartScene s = chart::ComposeChartScene(in);
    EXPECT_EQ(0.02, s.scale);
    ASSERT_EQ(2u, s.bars.size());
    // At stock level the sign alone picks a solid fill: -0.02 takes the down colour and 0.01 the
    // up colour.
    EXPECT_EQ(in.palette.down, s.bars[0].fill);
    EXPECT_EQ(in.palette.up, s.bars[1].fill);
    EXPECT_TRUE(s.bars[1].gradients.empty());
    EXPECT_TRUE(s.names.empty());  // no name texts given
    // W is the width of label 0 ("0.00"), label 10 repeating label 8.
    EXPECT_EQ(in.display.left + 4 * chart_test::kPixelsPerByte + 10, s.frame.plot.left);
    // One item lies before the view, so the left handle stands one pitch further in than the 10
    // pixel margin.
    EXPECT_EQ(s.nameBand.left + 10 + static_cast<int>(1 * s.pitch), s.rangeBar.leftX);
}

// A null entry keeps its place as 0.0, so the values after it stay with their own bars. In the
// second call the range names items 3 to 7 of a list of 4, and only item 3 is read.
TEST(ValuesInView, OnlyTheItemsInViewNullAsZero) {
    BlockFlowItem a{}, c{}, d{};
    a.dNetVolume = 1.0;
    c.dNetVolume = 3.0;
    d.dNetVolume = 4.0;
    const std::vector<BlockFlowItem*> list{&a, nullptr, &c, &d};
    const auto volume = [](const BlockFlowItem& b) { return b.dNetVolume; };
    EXPECT_EQ((std::vector<double>{0.0, 3.0}),
              chart::ValuesInView(list, ChartRange{1, 2, 4}, volume));
    // A range beyond the list stops at its end.
    EXPECT_EQ((std::vector<double>{4.0}), chart::ValuesInView(list, ChartRange{3, 5, 8}, volume));
}

}  // namespace
