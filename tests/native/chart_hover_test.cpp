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

struct TipValueCase {
    int indicator;
    double stored;
    double shown;
};

class TipValueTest : public ::testing::TestWithParam<TipValueCase> {};

TEST_P(TipValueTest, TenThousandsForAmountsAndVolumes) {
    EXPECT_DOUBLE_EQ(GetParam().shown, chart::TipValue(GetParam().indicator, GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Indicators, TipValueTest,
                         ::testing::Values(TipValueCase{0, 1234500.0, 123.45},
                                           TipValueCase{1, -250000.0, -25.0},
                                           TipValueCase{2, 1.5, 1.5}, TipValueCase{3, 0.37, 0.37},
                                           TipValueCase{-1, 99.0, 0.0},
                                           TipValueCase{4, 99.0, 0.0}));

TEST(TipText, BlockUnderNetAmount) {
    const char name[20] = "X";
    EXPECT_EQ(" X(123.45)双击进入个股", chart::BlockTipText(name, chart::TipValue(0, 1234500.0)));
}

TEST(TipText, BlockUnderVolumeShareIsUnscaled) {
    const char name[20] = "X";
    EXPECT_EQ(" X(1.50)双击进入个股", chart::BlockTipText(name, chart::TipValue(3, 1.5)));
}

TEST(TipText, StockOpensItsAnalysisChart) {
    const char name[9] = "浦发银行";
    EXPECT_EQ(" 浦发银行(-0.25)双击进入分析图",
              chart::StockTipText(name, chart::TipValue(1, -2500.0)));
}

TEST(TipText, UnterminatedNameFieldIsReadWithinItsSize) {
    // Exactly the field's bytes on the heap: reading on is caught by ASan.
    std::unique_ptr<char[]> field(new char[8]);
    std::memcpy(field.get(), "ABCDEFGH", 8);
    EXPECT_EQ(" ABCDEFGH(0.00)双击进入分析图", chart::StockTipText(field.get(), 8, 0.0));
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
    EXPECT_EQ(" X(123.45)", tip.text);
    const int w = 10 * chart_test::kPixelsPerByte + 2;
    EXPECT_EQ((Rect{790 - w, 280, 790, 300}), tip.box);
}

}  // namespace
