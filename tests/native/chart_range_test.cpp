#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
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
// The name band right under the plot.
const Rect kBand = chart::NameBand(kDisplay, kPlot, kDisplay.bottom - kPlot.bottom);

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

// A held handle or thumb moved by some items since the press: range at the
// press, what is held, items moved, plot width, range after.
struct GripCase {
    const char* name;
    ChartRange atPress;
    int grip;  // 0 left handle, 1 right handle, 2 thumb
    int items;
    int chartWidth;
    ChartRange after;
};

class GripTest : public ::testing::TestWithParam<GripCase> {};

TEST_P(GripTest, FollowsThePointerWithinTheList) {
    const GripCase& c = GetParam();
    const ChartRange got =
        c.grip == 2
            ? chart::DragThumbBy(c.atPress, c.items)
            : chart::DragHandleBy(c.atPress, c.grip == 0 ? DragHandle::Left : DragHandle::Right,
                                  c.items, c.chartWidth);
    EXPECT_EQ(c.after, got);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GripTest,
    ::testing::Values(
        // However far in one move: the held end goes as far as the pointer.
        GripCase{"LeftGrowsManyAtOnce", {13, 5, 40}, 0, -10, 600, {3, 15, 40}},
        GripCase{"LeftStopsAtTheStart", {13, 5, 40}, 0, -500, 600, {0, 18, 40}},
        GripCase{"LeftShrinksToFullSlots", {0, 40, 40}, 0, 39, 620, {28, 12, 40}},
        GripCase{"LeftNoMove", {3, 15, 40}, 0, 0, 600, {3, 15, 40}},
        GripCase{"RightGrowsManyAtOnce", {5, 4, 25}, 1, 12, 600, {5, 16, 25}},
        GripCase{"RightStopsAtTheEnd", {5, 4, 25}, 1, 99, 600, {5, 20, 25}},
        GripCase{"RightShrinksToFullSlots", {0, 40, 40}, 1, -39, 620, {0, 12, 40}},
        // A view already narrower than full slots (after a resize) is kept.
        GripCase{"NarrowViewKept", {4, 3, 40}, 1, -2, 620, {4, 3, 40}},
        // A plot narrower than 50 pixels: one item stays in view.
        GripCase{"LeftKeepsOne", {4, 6, 20}, 0, 30, 30, {9, 1, 20}},
        GripCase{"RightKeepsOne", {4, 6, 20}, 1, -30, 30, {4, 1, 20}},
        GripCase{"ThumbKeepsItsCount", {5, 10, 40}, 2, 7, 600, {12, 10, 40}},
        GripCase{"ThumbStopsAtTheEnd", {5, 10, 40}, 2, 1000, 600, {30, 10, 40}},
        GripCase{"ThumbStopsAtTheStart", {5, 10, 40}, 2, -1000, 600, {0, 10, 40}},
        GripCase{"ThumbFarBeyondInt", {5, 10, 40}, 2, INT_MIN, 600, {0, 10, 40}},
        // A range that left the list is brought back into it first.
        GripCase{"RightFromBadRange", {18, 5, 20}, 1, 3, 600, {18, 2, 20}},
        GripCase{"EmptyList", {0, 0, 0}, 0, -3, 600, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<GripCase>& info) { return std::string(info.param.name); });

TEST(RangeBarPointer, ItemsMovedRoundToTheNearestItem) {
    struct Case {
        int dx;
        double pitch;
        int items;
    };
    const Case cases[] = {
        {0, 6.0, 0},     {2, 6.0, 0},  {3, 6.0, 1},   {-3, 6.0, -1},    {-4, 6.0, -1},
        {600, 6.0, 100}, {7, 0.5, 14}, {50, 0.0, 50}, {-50, -1.0, -50}, {1, 1e-12, INT_MAX / 2}};
    for (const Case& c : cases)
        EXPECT_EQ(c.items, chart::ItemsMoved(c.dx, c.pitch)) << c.dx << " / " << c.pitch;
}

TEST(RangeBarPointer, NarrowestCountFillsThePlotWithFullSlots) {
    EXPECT_EQ(12, chart::NarrowestCount(620, 40));  // 620 / 12 = 51.7, 620 / 13 = 47.7
    EXPECT_EQ(12, chart::NarrowestCount(600, 40));  // exactly 50 each
    EXPECT_EQ(5, chart::NarrowestCount(620, 5));    // already narrower: kept
    EXPECT_EQ(1, chart::NarrowestCount(30, 9));     // no count fills 50-pixel slots
    EXPECT_EQ(1, chart::NarrowestCount(0, 9));      // nothing painted yet
    EXPECT_EQ(1, chart::NarrowestCount(620, 0));
}

TEST(RangeBarPointer, ZoomedCountStepsAndStopsAtTheWidestSlots) {
    struct Case {
        int width, count, steps, expected;
    };
    for (const Case& c : {
             Case{400, 40, 1, 30},   // three quarters (the fewest is 8)
             Case{400, 40, 2, 22},   // 40 -> 30 -> 22
             Case{620, 14, 1, 12},   // 10 would leave slots wider than 50 pixels
             Case{620, 12, 3, 12},   // already at the fewest
             Case{620, 5, 1, 5},     // narrower than the fewest: kept, not widened
             Case{620, 30, -1, 40},  // four thirds
             Case{620, 2, -1, 3},    // at least one more
             Case{620, 30, 0, 30},
         })
        EXPECT_EQ(c.expected, chart::ZoomedCount(c.width, c.count, c.steps))
            << c.width << " " << c.count << " " << c.steps;
}

// The parts of the range bar a press finds, on a bar of 100 items, pitch 6,
// items 20 to 49 in view (xL = P.left + 130 = 170, xR = 350).
TEST(RangeBarPointer, APressFindsTheHandlesTheThumbOrTheTrack) {
    const chart::RangeBar r =
        chart::RangeBarGeometry(kBand, 6.0, 20, 30, chart_test::DistinctPalette());
    ASSERT_EQ(170, r.leftX);
    ASSERT_EQ(350, r.rightX);
    EXPECT_EQ((Rect{kBand.left, kBand.bottom - 20, kBand.right, kBand.bottom}), r.track);
    using chart::RangeBarPart;
    struct Case {
        int x;
        int y;
        RangeBarPart part;
    };
    const int y = kBand.bottom - 10;
    const Case cases[] = {
        {166, y, RangeBarPart::LeftHandle},
        {354, y, RangeBarPart::RightHandle},
        {250, y, RangeBarPart::Thumb},
        {160, y, RangeBarPart::Thumb},  // thumb's end
        {159, y, RangeBarPart::TrackBefore},
        {kBand.left, y, RangeBarPart::TrackBefore},
        {360, y, RangeBarPart::TrackAfter},
        {kBand.right - 1, y, RangeBarPart::TrackAfter},
        {250, kBand.bottom - 21, RangeBarPart::None},  // above the track
        {250, kBand.bottom, RangeBarPart::None},       // below it
        {kBand.right, y, RangeBarPart::None},
        {166, kBand.bottom - 19, RangeBarPart::Thumb},  // above the handle's hit area
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.part, chart::RangeBarPartAt(r.leftHandleLine, r.rightHandleLine, r.track,
                                                chart::Point{c.x, c.y}))
            << c.x << "," << c.y;
    // One item in view on a fine pitch: the two hit areas overlap; the side
    // of the pointer decides.
    const chart::RangeBar one =
        chart::RangeBarGeometry(kBand, 0.5, 20, 1, chart_test::DistinctPalette());
    ASSERT_EQ(one.leftX, one.rightX);
    EXPECT_EQ(RangeBarPart::LeftHandle,
              chart::RangeBarPartAt(one.leftHandleLine, one.rightHandleLine, one.track,
                                    chart::Point{one.leftX, y}));
    EXPECT_EQ(RangeBarPart::RightHandle,
              chart::RangeBarPartAt(one.leftHandleLine, one.rightHandleLine, one.track,
                                    chart::Point{one.rightX + 1, y}));
    // Before any paint everything is zero: nothing is found.
    EXPECT_EQ(RangeBarPart::None,
              chart::RangeBarPartAt(Rect{}, Rect{}, Rect{}, chart::Point{0, 0}));
}

// A drag as the dialog runs it: every move is measured from the press with
// the pitch of the paint before the press, and each move repaints.
TEST(Drag, AFastMoveTakesTheHandleToThePointer) {
    const double pitch = chart::RangePitch(kPlot.right - kPlot.left, 100);  // 6.0
    const ChartRange atPress{20, 30, 100};
    const chart::RangeBar before = chart::RangeBarGeometry(
        kBand, pitch, atPress.first, atPress.count, chart_test::DistinctPalette());
    // The right handle pressed 2 px right of its line and moved 300 px right
    // in one message: 50 items further, the list's end.
    const int pressX = before.rightX + 2;
    const ChartRange after = chart::DragHandleBy(atPress, DragHandle::Right,
                                                 chart::ItemsMoved(pressX + 300 - pressX, pitch),
                                                 kPlot.right - kPlot.left);
    EXPECT_EQ((ChartRange{20, 80, 100}), after);
    // The handle as painted next stands under the pointer, as near as one item.
    const chart::RangeBar painted = chart::RangeBarGeometry(kBand, pitch, after.first, after.count,
                                                            chart_test::DistinctPalette());
    EXPECT_LE(std::abs(painted.rightX - (before.rightX + 300)), static_cast<int>(pitch));
}

}  // namespace
