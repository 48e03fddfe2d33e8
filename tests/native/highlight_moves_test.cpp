// The keyboard's moves of a view and its highlight (engine/item_range.h),
// which the ranking chart's levels and the 逐日 display's days share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/daily_view.h"
#include "engine/item_range.h"
#include "engine/view_state.h"

namespace {

using Move = std::function<HighlightedRange(const HighlightedRange&)>;

// Ranges read as first entry, entries in view, entries in the list. The highlight counts from the
// start of the view, so 9 in {10, 10, 30} is list entry 19, whereas the expected result is given
// as a list entry.
struct MoveCase {
    const char* name;
    ItemRange before;
    int highlight;
    Move move;
    ItemRange after;
    int entry;  // the highlighted list entry after, -1 none
};

class HighlightMoveTable : public testing::TestWithParam<MoveCase> {};

TEST_P(HighlightMoveTable, GivesASoundViewAndHighlight) {
    const MoveCase& c = GetParam();
    const HighlightedRange moved = c.move(HighlightedRange{c.before, c.highlight});
    EXPECT_EQ(c.after, moved.range) << moved.range.first << "+" << moved.range.count;
    EXPECT_EQ(c.entry, HighlightedEntry(moved));
    // These bounds hold for the index within the view. With an empty view the count is 0, so -1 is
    // the one value that passes both.
    EXPECT_GE(moved.highlight, -1);
    EXPECT_LT(moved.highlight, moved.range.count);
}

// The count is captured by value because the returned function outlives this call's parameter.
Move Steps(int n) {
    return [n](const HighlightedRange& v) { return HighlightMoved(v, n); };
}
Move Pages(int n) {
    return [n](const HighlightedRange& v) { return PagedKeepingPlace(v, n); };
}
Move ZoomTo(int count) {
    return [count](const HighlightedRange& v) { return ZoomedAroundHighlight(v, count); };
}
// The item under the wheel keeps its relative place: narrowing 30 entries to 15 at item 10 starts
// the view at 5, a third of the way in both times. The highlight stays on its entry, or is dropped
// when that entry falls outside the new view.
Move WheelAt(int item, int count) {
    return
        [item, count](const HighlightedRange& v) { return ZoomedKeepingHighlight(v, item, count); };
}

// Without a highlight, a step right enters at the view's first entry and a step left at its last.
// A step past the edge shifts the view just enough: entry 19 to 20 moves the start from 10 to 11.
// Zooming to 22 around entry 15 starts at 15 - 11 = 4, and with no highlight the middle entry is
// taken and becomes highlighted. The names become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Moves, HighlightMoveTable,
    testing::Values(
        MoveCase{"RightFromNone", {10, 10, 30}, -1, Steps(1), {10, 10, 30}, 10},
        MoveCase{"LeftFromNone", {10, 10, 30}, -1, Steps(-1), {10, 10, 30}, 19},
        MoveCase{"RightOutOfTheView", {10, 10, 30}, 9, Steps(1), {11, 10, 30}, 20},
        MoveCase{"LeftAtTheStart", {0, 10, 30}, 0, Steps(-1), {0, 10, 30}, 0},
        MoveCase{"HeldKeyFarPastTheEnd", {0, 10, 30}, 0, Steps(2000000000), {20, 10, 30}, 29},
        MoveCase{"HighlightBeyondTheViewIsNone", {0, 10, 30}, 12, Steps(1), {0, 10, 30}, 0},
        MoveCase{"Home", {10, 10, 30}, 4, HighlightedFirst, {0, 10, 30}, 0},
        MoveCase{"End", {10, 10, 30}, 4, HighlightedLast, {20, 10, 30}, 29},
        MoveCase{"PageDownKeepsThePlace", {5, 10, 30}, 2, Pages(1), {15, 10, 30}, 17},
        MoveCase{"PageUpAtTheStart", {5, 10, 30}, -1, Pages(-1), {0, 10, 30}, -1},
        MoveCase{"NarrowAroundTheHighlight", {0, 30, 30}, 15, ZoomTo(22), {4, 22, 30}, 15},
        MoveCase{"NarrowWithoutHighlight", {0, 30, 30}, -1, ZoomTo(22), {4, 22, 30}, 15},
        MoveCase{"WheelKeepsAHighlightInView", {0, 30, 30}, 15, WheelAt(10, 15), {5, 15, 30}, 15},
        MoveCase{"WheelDropsAHighlightLeftOut", {0, 30, 30}, 29, WheelAt(0, 10), {0, 10, 30}, -1},
        MoveCase{"AllKeepsTheHighlight", {20, 5, 30}, 2, AllKeepingHighlight, {0, 30, 30}, 22},
        MoveCase{"EmptyListStaysEmpty", {0, 0, 0}, -1, Steps(1), {0, 0, 0}, -1},
        MoveCase{"EmptyListHome", {3, 4, 0}, 2, HighlightedFirst, {0, 0, 0}, -1},
        MoveCase{"UnsoundRangeIsMadeSound", {-4, 50, 30}, 3, Steps(1), {0, 30, 30}, 4}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The ranking chart's level, through the view state's own transitions, and
// the 逐日 display's days, through these moves, end in the same view after
// the same keys.
TEST(HighlightMoves, TheLevelAndTheDaysMoveAlike) {
    ViewState level;
    level.ResetAfterQuery(40);
    level.SetRange(ItemRange{10, 12, 40});
    DailyView days;
    days.Show("银行", 40);
    days.SetRange(ItemRange{10, 12, 40});
    struct Step {
        std::function<void(ViewState&)> onLevel;
        Move onDays;
    };
    // Each pair is one key in both forms. The order matters, as each step starts from the view the
    // one before it left behind.
    const Step steps[] = {
        {[](ViewState& v) { v.MoveHighlight(3); }, Steps(3)},
        {[](ViewState& v) { v.MoveHighlight(-20); }, Steps(-20)},
        {[](ViewState& v) { v.Page(1); }, Pages(1)},
        {[](ViewState& v) { v.HighlightLast(); }, HighlightedLast},
        {[](ViewState& v) { v.ZoomAroundHighlight(7); }, ZoomTo(7)},
        {[](ViewState& v) { v.Page(-2); }, Pages(-2)},
        {[](ViewState& v) { v.MoveHighlight(1); }, Steps(1)},
        {[](ViewState& v) { v.ZoomAround(30, 20); }, WheelAt(30, 20)},
        {[](ViewState& v) { v.HighlightFirst(); }, HighlightedFirst},
        {[](ViewState& v) { v.ShowAll(); }, AllKeepingHighlight},
    };
    int k = 0;
    for (const Step& step : steps) {
        ++k;
        step.onLevel(level);
        // The level changes itself, but the days' move only computes a new view and highlight from
        // the current ones, so the result has to be stored with Apply before comparing.
        days.Apply(step.onDays(days.Highlighted()));
        EXPECT_EQ(level.Range(), days.Range()) << "step " << k;
        EXPECT_EQ(level.Hover(), days.Hover()) << "step " << k;
    }
    // The keys went somewhere: the last steps highlight the first day of all.
    EXPECT_EQ((ItemRange{0, 40, 40}), days.Range());
    // Checking the days is enough here, because the loop has already compared them with the level
    // after the last step. HighlightedFirst moves to entry 0, and widening to all 40 keeps it
    // there.
    EXPECT_EQ(0, days.Hover());
}

}  // namespace
