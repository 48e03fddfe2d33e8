// The chart core's shared input rules, as both the ranking chart and the 逐日
// display use them: the range bar's grip (what a press holds, how a drag
// follows the pointer, when it lets go), the hover kept over the slots, and
// where a keyboard highlight's tip stands.
#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_geometry.h"
#include "chart/chart_hover.h"
#include "chart/range_bar.h"
#include "chart/range_grip.h"
#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::Point;
using chart::Rect;

// 100 items over a plot 620 wide: a pitch of 6.0; items 20 to 49 in view.
const Rect kDisplay{0, 60, 700, 700};
const Rect kPlot{40, 100, 660, 600};
// The name band right under the plot.
const Rect kBand = chart::NameBand(kDisplay, kPlot, kDisplay.bottom - kPlot.bottom);
const ItemRange kView{20, 30, 100};

chart::RangeGrip PlacedGrip() {
    chart::RangeGrip grip;
    grip.Place(chart::RangeBarGeometry(kBand, 6.0, kView.first, kView.count,
                                       chart_test::DistinctPalette()),
               6.0, Width(kPlot));
    return grip;
}

// The middle row of the handles' hit areas.
int HandleRow() { return kBand.bottom - 10; }

TEST(RangeGrip, APressOnAHandleHoldsItAndTheDragFollowsThePointerFromThere) {
    chart::RangeGrip grip = PlacedGrip();
    const int xL = grip.LeftHandle().left;
    const Point press{xL - 4, HandleRow()};
    EXPECT_EQ(grip.Press(kView, press), kView);
    EXPECT_TRUE(grip.DraggingLeft());
    EXPECT_TRUE(grip.ButtonDown());
    // Three items to the left in one move, then back by one.
    EXPECT_EQ(grip.Drag(kView, Point{press.x - 18, press.y}, kDisplay), (ItemRange{17, 33, 100}));
    EXPECT_EQ(grip.Drag(kView, Point{press.x - 12, press.y}, kDisplay), (ItemRange{18, 32, 100}));
    grip.Release();
    EXPECT_FALSE(grip.Dragging());
    EXPECT_FALSE(grip.ButtonDown());
    EXPECT_EQ(grip.Drag(kView, Point{press.x - 60, press.y}, kDisplay), kView);
}

TEST(RangeGrip, TheRightHandleAndTheThumb) {
    chart::RangeGrip grip = PlacedGrip();
    const int xR = grip.RightHandle().left;
    grip.Press(kView, Point{xR + 4, HandleRow()});
    EXPECT_TRUE(grip.DraggingRight());
    EXPECT_EQ(grip.Drag(kView, Point{xR + 4 + 30, HandleRow()}, kDisplay),
              (ItemRange{20, 35, 100}));
    grip.Release();

    const int middle = (grip.LeftHandle().left + xR) / 2;
    // Below the handles, above the display area's last two rows.
    grip.Press(kView, Point{middle, kBand.bottom - 3});
    EXPECT_TRUE(grip.DraggingThumb());
    EXPECT_EQ(grip.Drag(kView, Point{middle + 60, kBand.bottom - 3}, kDisplay),
              (ItemRange{30, 30, 100}));
}

TEST(RangeGrip, APressInTheTrackBesideTheThumbMovesAPage) {
    chart::RangeGrip grip = PlacedGrip();
    const int y = kBand.bottom - 2;
    EXPECT_EQ(grip.Press(kView, Point{kBand.left + 2, y}), (ItemRange{0, 30, 100}));
    EXPECT_FALSE(grip.Dragging());
    EXPECT_EQ(grip.Press(kView, Point{kBand.right - 2, y}), (ItemRange{50, 30, 100}));
    EXPECT_FALSE(grip.Dragging());
    // Above the track: nothing.
    EXPECT_EQ(grip.Press(kView, Point{kBand.left + 2, kBand.bottom - 30}), kView);
    EXPECT_TRUE(grip.OnRangeBar(Point{kBand.left + 2, y}));
    EXPECT_FALSE(grip.OnRangeBar(Point{kBand.left + 2, kBand.bottom - 30}));
}

TEST(RangeGrip, LeavingTheDisplayAreaLetsGo) {
    chart::RangeGrip grip = PlacedGrip();
    const int xL = grip.LeftHandle().left;
    grip.Press(kView, Point{xL - 4, HandleRow()});
    ASSERT_TRUE(grip.Dragging());
    // Within two pixels of the edge counts as outside.
    EXPECT_EQ(grip.Drag(kView, Point{kDisplay.left + 1, HandleRow()}, kDisplay), kView);
    EXPECT_FALSE(grip.Dragging());
    EXPECT_FALSE(grip.ButtonDown());
}

TEST(RangeGrip, WithoutARangeBarAPressHoldsNothing) {
    chart::RangeGrip grip = PlacedGrip();
    grip.Clear();
    const Point p{kBand.left + 2, kBand.bottom - 2};
    EXPECT_EQ(grip.Press(kView, p), kView);
    EXPECT_FALSE(grip.Dragging());
    EXPECT_FALSE(grip.OnRangeBar(p));
    EXPECT_EQ(grip.Pitch(), 0.0);
    EXPECT_EQ(grip.PlotWidth(), 0);
}

// Where the tip of a highlighted item stands: at the top of its bar, in the
// middle of its slot, kept low enough for the tip's 20 rows.
struct AnchorCase {
    const char* what;
    int barTop;  // -1: no bar drawn
    int wantY;
};

class HighlightAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(HighlightAnchorTest, AtTheBarsTopWithinTheSlot) {
    const AnchorCase& c = GetParam();
    const Rect slot{100, 100, 150, 580};
    const Rect bar{101, c.barTop, 149, 560};
    const Point at = chart::HighlightAnchor(slot, c.barTop < 0 ? nullptr : &bar);
    EXPECT_EQ(at.x, 125);
    EXPECT_EQ(at.y, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(Bars, HighlightAnchorTest,
                         ::testing::Values(AnchorCase{"a short bar", 500, 500},
                                           AnchorCase{"a tall bar", 130, 130},
                                           AnchorCase{"a bar up to the plot's top", 100, 120},
                                           AnchorCase{"no bar", -1, 340}),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) {
                             return std::string(info.param.barTop < 0 ? "NoBar" : "Bar") +
                                    std::to_string(info.param.barTop < 0 ? 0 : info.param.barTop);
                         });

TEST(HoverTracker, KeepsTheAreaOfTheHoverItFoundAndForgetsItWhenTheViewDropsIt) {
    const std::vector<Rect> slots = chart::ItemHitAreas(kPlot, kDisplay, 3);
    chart::HoverTracker hover;
    chart::HoverUpdate u = hover.Track(-1, slots, 3, Point{slots[1].left + 2, 300});
    EXPECT_EQ(u.state.index, 1);
    EXPECT_TRUE(u.repaint);
    EXPECT_EQ(hover.Area(), slots[1]);
    // Within the same slot: nothing changes.
    u = hover.Track(1, slots, 3, Point{slots[1].left + 5, 310});
    EXPECT_EQ(u.state.index, 1);
    EXPECT_FALSE(u.repaint);
    // The view dropped the hover (its item left the view): the same place is
    // a new hover, with a repaint.
    u = hover.Track(-1, slots, 3, Point{slots[1].left + 5, 310});
    EXPECT_EQ(u.state.index, 1);
    EXPECT_TRUE(u.repaint);
    u = hover.Leave(1);
    EXPECT_EQ(u.state.index, -1);
    EXPECT_TRUE(u.repaint);
    EXPECT_EQ(hover.Area(), Rect{});
}

TEST(HoverTracker, AHighlightTakesItsSlotAndAnchorsAtItsBar) {
    const std::vector<Rect> slots = chart::ItemHitAreas(kPlot, kDisplay, 3);
    chart::HoverTracker hover;
    const Rect bar{slots[2].left + 1, 450, slots[2].right - 1, kPlot.bottom};
    const Point at = hover.Highlight(2, slots, &bar);
    EXPECT_EQ(hover.Area(), slots[2]);
    EXPECT_EQ(at.y, 450);
    EXPECT_EQ(at.x, (slots[2].left + slots[2].right) / 2);
    EXPECT_EQ(hover.Highlight(3, slots, nullptr), Point{});
    EXPECT_EQ(hover.Area(), Rect{});
}

}  // namespace
