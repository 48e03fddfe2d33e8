#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_geometry.h"
#include "chart/range_bar.h"
#include "chart/range_rules.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::ChartRange;
using chart::DragHandle;
using chart::Rect;

// A plot area 620 wide, so 100 items give a pitch of 6.0.
const Rect kDisplay{0, 60, 700, 700};
const Rect kPlot{40, 100, 660, 600};
const Rect kBand = chart::NameBand(kDisplay, kPlot);

TEST(RangeBar, HundredItemsTwentyToFifty) {
    const double pitch = chart::RangePitch(kPlot.right - kPlot.left, 100);
    ASSERT_DOUBLE_EQ(6.0, pitch);
    const chart::ChartPalette pal = chart_test::DistinctPalette();
    const chart::RangeBar r = chart::RangeBarGeometry(kBand, pitch, 20, 30, pal);
    EXPECT_EQ(kPlot.left + 130, r.leftX);
    EXPECT_EQ(r.leftX + 180, r.rightX);

    EXPECT_EQ((Rect{r.leftX, kBand.top, r.leftX, kBand.bottom}), r.leftHandleLine);
    EXPECT_EQ((Rect{r.rightX, kBand.top, r.rightX, kBand.bottom}), r.rightHandleLine);

    EXPECT_EQ((Rect{r.leftX - 10, 680, r.rightX + 10, 690}), r.thumbUpper.rect);
    EXPECT_EQ(chart::kBlack, r.thumbUpper.top);
    EXPECT_EQ(chart::Rgb(51, 51, 51), r.thumbUpper.bottom);
    EXPECT_EQ((Rect{r.leftX - 10, 690, r.rightX + 10, 700}), r.thumbLower.rect);
    EXPECT_EQ(chart::Rgb(51, 51, 51), r.thumbLower.top);
    EXPECT_EQ(chart::kBlack, r.thumbLower.bottom);

    // Both markers point into the thumb.
    EXPECT_EQ((Rect{r.rightX - 2, 685, r.rightX + 9, 695}), r.rightHandle.rect);
    EXPECT_EQ('L', r.rightHandle.direction);
    EXPECT_EQ(pal.up, r.rightHandle.color);
    EXPECT_EQ((Rect{r.leftX - 9, 685, r.leftX + 1, 695}), r.leftHandle.rect);
    EXPECT_EQ('R', r.leftHandle.direction);
    EXPECT_EQ(pal.down, r.leftHandle.color);
}

TEST(RangeBar, WholeListSpansTheTrack) {
    const double pitch = chart::RangePitch(kPlot.right - kPlot.left, 8);
    const chart::RangeBar r =
        chart::RangeBarGeometry(kBand, pitch, 0, 8, chart_test::DistinctPalette());
    EXPECT_EQ(kBand.left + 10, r.leftX);
    EXPECT_EQ(kBand.right - 10, r.rightX);
}

TEST(HandleHitAreas, AroundTheMarkersOfTheLastPaint) {
    const Rect left{200, 600, 200, 700};
    const Rect right{380, 600, 380, 700};
    EXPECT_EQ((Rect{191, 683, 201, 697}), chart::LeftHandleHitArea(left));
    EXPECT_EQ((Rect{379, 683, 389, 697}), chart::RightHandleHitArea(right));
    // Before any paint the lines are all zero and the areas lie above the client.
    EXPECT_LT(chart::LeftHandleHitArea(Rect{}).bottom, 0);
    EXPECT_LT(chart::RightHandleHitArea(Rect{}).bottom, 0);
}

TEST(DragZone, DisplayLessTwoPixels) {
    EXPECT_EQ((Rect{2, 62, 698, 698}), chart::DragZone(kDisplay));
    EXPECT_FALSE(chart::Contains(chart::DragZone(kDisplay), chart::Point{1, 300}));
    EXPECT_TRUE(chart::Contains(chart::DragZone(kDisplay), chart::Point{2, 300}));
}

struct ClampCase {
    ChartRange in;
    ChartRange out;
};

class ClampRangeTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampRangeTest, WithinTheListWithOneItemAtLeast) {
    EXPECT_EQ(GetParam().out, chart::ClampRange(GetParam().in));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ClampRangeTest,
    ::testing::Values(ClampCase{{3, 4, 10}, {3, 4, 10}}, ClampCase{{-2, 5, 10}, {0, 5, 10}},
                      ClampCase{{8, 5, 10}, {8, 2, 10}}, ClampCase{{0, 0, 10}, {0, 1, 10}},
                      ClampCase{{12, 3, 10}, {9, 1, 10}}, ClampCase{{0, 5, 0}, {0, 0, 0}},
                      ClampCase{{0, 5, -3}, {0, 0, 0}}));

// One mouse message: range, handle, handle x, pitch, chart width, pointer x.
struct StepCase {
    const char* name;
    ChartRange before;
    DragHandle handle;
    int handleX;
    double pitch;
    int chartWidth;
    int pointerX;
    ChartRange after;
};

class DragStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DragStepTest, AtMostOneItemPerMessage) {
    const StepCase& c = GetParam();
    EXPECT_EQ(c.after,
              chart::DragStep(c.before, c.handle, c.handleX, c.pitch, c.chartWidth, c.pointerX));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DragStepTest,
    ::testing::Values(
        StepCase{"LeftGrows", {3, 5, 20}, DragHandle::Left, 100, 6.0, 600, 99, {2, 6, 20}},
        StepCase{"LeftAtStart", {0, 5, 20}, DragHandle::Left, 100, 6.0, 600, 50, {0, 5, 20}},
        StepCase{"LeftDeadZone", {3, 15, 20}, DragHandle::Left, 100, 6.0, 600, 106, {3, 15, 20}},
        StepCase{"LeftOnHandle", {3, 15, 20}, DragHandle::Left, 100, 6.0, 600, 100, {3, 15, 20}},
        StepCase{"LeftShrinks", {3, 15, 20}, DragHandle::Left, 100, 6.0, 600, 107, {4, 14, 20}},
        // A fractional pitch is compared as a double: 106 > 105.5.
        StepCase{
            "LeftPastFraction", {3, 15, 20}, DragHandle::Left, 100, 5.5, 600, 106, {4, 14, 20}},
        StepCase{"LeftSlotsFull", {3, 12, 20}, DragHandle::Left, 100, 6.0, 600, 200, {3, 12, 20}},
        StepCase{"RightShrinks", {3, 15, 20}, DragHandle::Right, 300, 6.0, 600, 299, {3, 14, 20}},
        StepCase{"RightSlotsFull", {3, 12, 20}, DragHandle::Right, 300, 6.0, 600, 10, {3, 12, 20}},
        StepCase{"RightGrows", {3, 15, 20}, DragHandle::Right, 300, 6.0, 600, 307, {3, 16, 20}},
        StepCase{"RightDeadZone", {3, 15, 20}, DragHandle::Right, 300, 6.0, 600, 306, {3, 15, 20}},
        StepCase{"RightAtEnd", {3, 17, 20}, DragHandle::Right, 300, 6.0, 600, 400, {3, 17, 20}},
        // A plot narrower than 50 pixels: one item stays in view.
        StepCase{"LeftKeepsOne", {4, 1, 20}, DragHandle::Left, 100, 6.0, 30, 200, {4, 1, 20}},
        StepCase{"RightKeepsOne", {4, 1, 20}, DragHandle::Right, 100, 6.0, 30, 0, {4, 1, 20}},
        // A range that left the list is brought back into it first.
        StepCase{
            "RightFromBadRange", {18, 5, 20}, DragHandle::Right, 300, 6.0, 600, 400, {18, 2, 20}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Drags as the dialog runs them: each mouse message compares the pointer
// with the handles of the last paint, and every change repaints.
class DragSession {
public:
    DragSession(ChartRange range, Rect plot) : range_(range), plot_(plot) { Paint(); }

    void Move(DragHandle handle, int pointerX) {
        const int handleX = handle == DragHandle::Left ? bar_.leftX : bar_.rightX;
        range_ =
            chart::DragStep(range_, handle, handleX, pitch_, plot_.right - plot_.left, pointerX);
        Paint();
    }
    const ChartRange& range() const { return range_; }
    const chart::RangeBar& bar() const { return bar_; }
    // A pointer x just more than one pitch right of the handle.
    int PastPitch(int handleX) const { return handleX + static_cast<int>(pitch_) + 1; }

private:
    void Paint() {
        pitch_ = chart::RangePitch(plot_.right - plot_.left, range_.total);
        bar_ = chart::RangeBarGeometry(chart::NameBand(kDisplay, plot_), pitch_, range_.first,
                                       range_.count, chart_test::DistinctPalette());
    }
    ChartRange range_;
    Rect plot_;
    double pitch_ = 0;
    chart::RangeBar bar_;
};

TEST(Drag, LeftHandleMovedLeftAddsOneItemPerMessageDownToTheFirst) {
    DragSession s({3, 10, 40}, kPlot);
    const int end = s.range().first + s.range().count;
    std::vector<int> firsts;
    for (int i = 0; i < 5; ++i) {
        s.Move(DragHandle::Left, s.bar().leftX - 1);
        firsts.push_back(s.range().first);
        EXPECT_EQ(end, s.range().first + s.range().count);
    }
    EXPECT_EQ((std::vector<int>{2, 1, 0, 0, 0}), firsts);
}

TEST(Drag, LeftHandleMovedRightRemovesItemsUntilSlotsAreFull) {
    // 620 px: 620 / 13 = 47.7 still shrinks, 620 / 12 = 51.7 is full.
    DragSession s({0, 40, 40}, kPlot);
    for (int i = 0; i < 60; ++i) {
        const int before = s.range().count;
        s.Move(DragHandle::Left, s.PastPitch(s.bar().leftX));
        if (s.range().count == before) break;
        EXPECT_EQ(before - 1, s.range().count);
    }
    EXPECT_EQ(12, s.range().count);
    EXPECT_EQ(28, s.range().first);
    EXPECT_GE(620.0 / s.range().count, 50.0);
    EXPECT_LT(620.0 / (s.range().count + 1), 50.0);
}

TEST(Drag, RightHandleGrowsToTheEndOfTheList) {
    DragSession s({5, 4, 25}, kPlot);
    for (int i = 0; i < 30; ++i) s.Move(DragHandle::Right, s.PastPitch(s.bar().rightX));
    EXPECT_EQ((ChartRange{5, 20, 25}), s.range());
}

TEST(Drag, NarrowChartNeverDropsBelowOneItem) {
    const Rect narrow{40, 100, 70, 600};  // 30 px: no count fills 50-pixel slots
    DragSession s({2, 6, 10}, narrow);
    for (int i = 0; i < 20; ++i) s.Move(DragHandle::Left, s.PastPitch(s.bar().leftX));
    EXPECT_EQ((ChartRange{7, 1, 10}), s.range());
    for (int i = 0; i < 20; ++i) s.Move(DragHandle::Right, s.bar().rightX - 5);
    EXPECT_EQ((ChartRange{7, 1, 10}), s.range());
}

}  // namespace
