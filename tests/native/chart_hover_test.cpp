#include "chart/chart_hover.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_tips.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::HoverState;
using chart::Point;
using chart::Rect;

// Three bars, the middle one of height 0.
const std::vector<Rect> kBars{{11, 100, 60, 500}, {61, 500, 110, 500}, {111, 300, 160, 500}};

struct HitCase {
    const char* name;
    Point p;
    int count;
    int expected;
};

class HitBarTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitBarTest, FirstBarContainingThePoint) {
    EXPECT_EQ(GetParam().expected, chart::HitBar(kBars, GetParam().count, GetParam().p));
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitBarTest,
    ::testing::Values(HitCase{"Inside", {30, 200}, 3, 0}, HitCase{"TopLeftCorner", {11, 100}, 3, 0},
                      HitCase{"RightEdgeOutside", {60, 200}, 3, -1},
                      HitCase{"BottomEdgeOutside", {30, 500}, 3, -1},
                      HitCase{"AboveBar", {130, 299}, 3, -1}, HitCase{"ThirdBar", {130, 300}, 3, 2},
                      HitCase{"ZeroHeightBar", {80, 500}, 3, -1},
                      // Only the items in view count, even if more rectangles are kept.
                      HitCase{"BeyondCount", {130, 400}, 2, -1},
                      HitCase{"CountAboveRects", {130, 400}, 9, 2}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(TrackHover, EnterMoveWithinSwitchAndLeave) {
    HoverState s;
    auto step = [&](Point p) {
        const chart::HoverUpdate u = chart::TrackHover(s, kBars, 3, p);
        s = u.state;
        return u.repaint;
    };
    EXPECT_FALSE(step({5, 5}));  // over no bar
    EXPECT_EQ(-1, s.index);

    EXPECT_TRUE(step({30, 200}));  // onto bar 0: one repaint
    EXPECT_EQ(0, s.index);
    EXPECT_EQ(kBars[0], s.bar);

    EXPECT_FALSE(step({40, 300}));  // within the same bar: nothing
    EXPECT_EQ(0, s.index);

    EXPECT_TRUE(step({130, 400}));  // straight onto bar 2
    EXPECT_EQ(2, s.index);
    EXPECT_EQ(kBars[2], s.bar);

    EXPECT_TRUE(step({130, 100}));  // off all bars: the tip goes
    EXPECT_EQ(-1, s.index);
    EXPECT_EQ(Rect{}, s.bar);

    EXPECT_FALSE(step({135, 110}));  // still off: no further repaint
}

// A plot 600 wide from x = 46, rows 100 to 600, in a display whose bottom is
// 700: the range bar holds rows 680 to 699.
const Rect kPlot{46, 100, 646, 600};
const Rect kDisplay{0, 60, 686, 700};

TEST(ItemHitAreas, WholeSlotsFromThePlotTopDownToTheRangeBar) {
    const std::vector<Rect> areas = chart::ItemHitAreas(kPlot, kDisplay, 5);
    ASSERT_EQ(5u, areas.size());
    for (int k = 0; k < 5; ++k) {
        // Slots of 50 (capped): each holds its bar {x, .., x + 49, 600}
        // (x = 47 + 50k) and its name {46 + 50k, 605, 96 + 50k, 700}.
        EXPECT_EQ((Rect{46 + 50 * k, 100, 96 + 50 * k, 680}), areas[static_cast<size_t>(k)]) << k;
    }
    EXPECT_TRUE(chart::ItemHitAreas(kPlot, kDisplay, 0).empty());
}

TEST(ItemHitAreas, FractionalSlotsTouchWithoutGapsOrOverlaps) {
    const std::vector<Rect> areas = chart::ItemHitAreas(kPlot, kDisplay, 13);  // s = 46.15
    ASSERT_EQ(13u, areas.size());
    EXPECT_EQ(kPlot.left, areas.front().left);
    EXPECT_EQ(kPlot.left + 46, areas.front().right);
    // trunc(7 * 46.15) = 323: one past trunc(6 * 46.15) + trunc(46.15), the
    // column a slot as wide as its bar's slot would leave unhit.
    EXPECT_EQ(kPlot.left + 323, areas[6].right);
    for (size_t k = 1; k < areas.size(); ++k) EXPECT_EQ(areas[k - 1].right, areas[k].left) << k;
    EXPECT_GE(areas.back().right, kPlot.right - 1);
    EXPECT_LE(areas.back().right, kPlot.right);
}

TEST(ItemHitAreas, ANearZeroBarIsHitOnItsNameAndAboveIt) {
    // Bar 1 is one row high (a block of +0.08 beside much larger ones): its
    // name and the plot above it hit it, and neither the range bar nor the
    // space above the plot does.
    const std::vector<Rect> bars{{47, 100, 96, 600}, {97, 599, 146, 600}, {147, 300, 196, 600}};
    const std::vector<Rect> areas = chart::ItemHitAreas(kPlot, kDisplay, 3);
    EXPECT_EQ(1, chart::HitBar(areas, 3, Point{120, 620}));  // on its name
    EXPECT_EQ(1, chart::HitBar(areas, 3, Point{96, 300}));   // the gap left of its bar
    EXPECT_EQ(1, chart::HitBar(areas, 3, Point{120, 100}));  // the top of the plot
    EXPECT_EQ(-1, chart::HitBar(areas, 3, Point{120, 99}));
    EXPECT_EQ(-1, chart::HitBar(areas, 3, Point{120, 680}));  // the range bar
    EXPECT_EQ(-1, chart::HitBar(bars, 3, Point{120, 620}));   // the bar alone misses
    for (size_t k = 0; k < bars.size(); ++k) {
        EXPECT_TRUE(chart::Contains(areas[k], Point{bars[k].left, bars[k].top}));
        EXPECT_TRUE(chart::Contains(areas[k], Point{bars[k].right - 1, bars[k].bottom - 1}));
    }
}

TEST(LeaveHover, DropsTheTipAndRepaintsOnlyWhenOneShows) {
    const chart::HoverUpdate leave = chart::LeaveHover(HoverState{2, kBars[2]});
    EXPECT_TRUE(leave.repaint);
    EXPECT_EQ(HoverState{}, leave.state);
    EXPECT_FALSE(chart::LeaveHover(HoverState{}).repaint);
}

TEST(TrackHover, NoBarsPaintedChangesNothing) {
    const HoverState hovered{1, Rect{61, 400, 110, 500}};
    const chart::HoverUpdate u = chart::TrackHover(hovered, {}, 3, Point{0, 0});
    EXPECT_FALSE(u.repaint);
    EXPECT_EQ(hovered, u.state);
}

struct TipIndexCase {
    int hover;
    int count;
    int first;
    int listSize;
    int expected;
};

class TipIndexTest : public ::testing::TestWithParam<TipIndexCase> {};

TEST_P(TipIndexTest, OnlyItemsInViewAndInTheList) {
    const TipIndexCase& c = GetParam();
    EXPECT_EQ(c.expected, chart::TipItemIndex(c.hover, c.count, c.first, c.listSize));
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, TipIndexTest,
    ::testing::Values(TipIndexCase{0, 5, 3, 10, 3}, TipIndexCase{4, 5, 3, 10, 7},
                      TipIndexCase{-1, 5, 3, 10, -1}, TipIndexCase{5, 5, 3, 10, -1},
                      // A range left over from a longer list.
                      TipIndexCase{4, 5, 8, 10, -1}, TipIndexCase{0, 5, -1, 10, -1},
                      TipIndexCase{0, 1, 0, 0, -1}, TipIndexCase{1, 3, 2147483647, 10, -1}));

struct TipFigureCase {
    int indicator;
    double scale;  // the largest magnitude in view
    double stored;
    const char* expected;
};

class TipFigureTest : public ::testing::TestWithParam<TipFigureCase> {};

TEST_P(TipFigureTest, ValueInTheUnitOfTheValuesInView) {
    const TipFigureCase& c = GetParam();
    EXPECT_EQ(std::string(c.expected),
              chart::TipFigure(c.indicator, chart::ChartUnitFor(c.indicator, c.scale), c.stored));
}

INSTANTIATE_TEST_SUITE_P(Indicators, TipFigureTest,
                         ::testing::Values(TipFigureCase{0, 1234500.0, 1234500.0, "123.45万元"},
                                           // A view that reaches 1亿 shows every tip in 亿.
                                           TipFigureCase{0, 3e8, 123000000.0, "1.23亿元"},
                                           TipFigureCase{0, 3e8, 1234500.0, "0.01亿元"},
                                           TipFigureCase{1, 250000.0, -250000.0, "-25.00万股"},
                                           TipFigureCase{1, 4e9, -250000000.0, "-2.50亿股"},
                                           // Ratios are stored per ten thousand.
                                           TipFigureCase{2, 500.0, 150.0, "1.50%"},
                                           TipFigureCase{3, 7653.0, 7653.0, "76.53%"},
                                           // 净占比 is stored in per cent already.
                                           TipFigureCase{4, 12.5, -12.5, "-12.50%"},
                                           TipFigureCase{4, 0.5, 0.00123, "0.00123%"},
                                           TipFigureCase{-1, 1e9, 99.0, ""},
                                           TipFigureCase{5, 1e9, 99.0, ""}));

TEST(TipText, BlockNamesTheStatisticAndTheValueWithItsUnit) {
    const char name[20] = "X";
    EXPECT_EQ(" X  净额 123.45万元  双击进入个股", chart::BlockTipText(name, "净额", "123.45万元"));
}

TEST(TipText, StockShowsItsCodeAndOpensItsAnalysisChart) {
    const char name[9] = "浦发银行";
    const char code[7] = "600000";
    EXPECT_EQ(" 浦发银行 600000  净额 1.23亿元  双击进入分析图",
              chart::StockTipText(name, code, "净额", "1.23亿元"));
}

TEST(TipText, WithoutAStatisticOnlyTheNameAndTheAction) {
    const char name[20] = "X";
    EXPECT_EQ(" X  双击进入个股", chart::BlockTipText(name, "", ""));
}

TEST(TipText, UnterminatedNameAndCodeFieldsAreReadWithinTheirSize) {
    // Exactly the fields' bytes on the heap: reading on is caught by ASan.
    std::unique_ptr<char[]> name(new char[8]);
    std::memcpy(name.get(), "ABCDEFGH", 8);
    std::unique_ptr<char[]> code(new char[6]);
    std::memcpy(code.get(), "600001", 6);
    EXPECT_EQ(" ABCDEFGH 600001  占流通盘比例 0.00%  双击进入分析图",
              chart::StockTipText(name.get(), 8, code.get(), 6, "占流通盘比例", "0.00%"));
}

struct TipBoxCase {
    const char* name;
    Point mouse;
    int textWidth;
    Rect expected;
};

class TipBoxTest : public ::testing::TestWithParam<TipBoxCase> {};

TEST_P(TipBoxTest, SitsOnTheMousePosition) {
    const Rect display{0, 60, 800, 700};
    EXPECT_EQ(GetParam().expected, chart::TipBox(GetParam().mouse, GetParam().textWidth, display));
}

INSTANTIATE_TEST_SUITE_P(Positions, TipBoxTest,
                         ::testing::Values(
                             // Bottom-left corner at the mouse; w = text width + 2.
                             TipBoxCase{"Right", {300, 400}, 118, {300, 380, 420, 400}},
                             // Just fits: x + w equals the right edge.
                             TipBoxCase{"Fits", {680, 400}, 118, {680, 380, 800, 400}},
                             // Would pass the edge: bottom-right corner at the mouse.
                             TipBoxCase{"Left", {681, 400}, 118, {561, 380, 681, 400}}),
                         [](const ::testing::TestParamInfo<TipBoxCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LayoutTip, MeasuresTheTextItShows) {
    const Rect display{0, 60, 800, 700};
    const chart::Tip tip =
        chart::LayoutTip(" X(123.45)", Point{790, 300}, display, chart_test::FixedPitchWidth);
    EXPECT_EQ(" X(123.45)", tip.text);  // a text of 10 bytes
    const int w = 10 * chart_test::kPixelsPerByte + 2;
    EXPECT_EQ((Rect{790 - w, 280, 790, 300}), tip.box);
}

}  // namespace
