// The view state's transitions and the invariants they keep: each level's
// range within its list, at least one item in view while the list has one,
// the hover item within the view.
#include "engine/view_state.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

BlockFlowItem g_block;

TEST(ItemRangeClamp, BringsEveryRangeWithinItsList) {
    struct Case {
        ItemRange in;
        ItemRange out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     // empty list: nothing in view
        {{5, 3, 0}, {0, 0, 0}},     //
        {{0, 0, 7}, {0, 1, 7}},     // never fewer than one item
        {{-2, 3, 7}, {0, 3, 7}},    // first below 0
        {{6, 4, 7}, {6, 1, 7}},     // past the end: only what is left
        {{9, 2, 7}, {6, 1, 7}},     // first past the last item
        {{2, 3, -4}, {0, 0, 0}},    // a negative total is an empty list
        {{1, 99, 10}, {1, 9, 10}},  // count cut at the end
    };
    for (const Case& c : cases) {
        const ItemRange got = ClampRange(c.in);
        EXPECT_EQ(got, c.out) << c.in.first << "," << c.in.count << "," << c.in.total << " -> "
                              << got.first << "," << got.count << "," << got.total;
    }
}

TEST(ViewStateTransitions, AQueryShowsEveryBlockWithNoneSelected) {
    ViewState view;
    view.EnterBlock(&g_block, "银行", 4);
    view.ResetAfterQuery(39);
    EXPECT_EQ(view.Level(), ViewLevel::Blocks);
    EXPECT_EQ(view.Range(), (ItemRange{0, 39, 39}));
    EXPECT_EQ(view.SelectedBlock(), nullptr);
}

TEST(ViewStateTransitions, EnteringABlockShowsAllItsStocksFromTheFirst) {
    ViewState view;
    view.ResetAfterQuery(10);
    view.SetRange(ItemRange{4, 3, 10});
    view.EnterBlock(&g_block, "地产", 12);
    EXPECT_TRUE(view.AtStocks());
    EXPECT_EQ(view.SelectedBlock(), &g_block);
    EXPECT_EQ(view.SelectedBlockName(), "地产");
    EXPECT_EQ(view.Range(), (ItemRange{0, 12, 12}));
    // The block level's range is its own.
    EXPECT_EQ(view.BlockRange(), (ItemRange{4, 3, 10}));
}

TEST(ViewStateTransitions, BackFromANarrowedStockRangeShowsEveryBlockFromTheFirst) {
    ViewState view;
    view.ResetAfterQuery(10);
    view.SetRange(ItemRange{4, 3, 10});
    view.EnterBlock(&g_block, "地产", 12);
    view.SetRange(ItemRange{5, 2, 12});
    view.Back(10);
    EXPECT_EQ(view.Level(), ViewLevel::Blocks);
    EXPECT_EQ(view.Range(), (ItemRange{0, 10, 10}));
    // The block stays selected for the grid and the next visit.
    EXPECT_EQ(view.SelectedBlock(), &g_block);
}

TEST(ViewStateTransitions, TheBlockRowIsRememberedAcrossLevels) {
    ViewState view;
    view.RememberBlockRow(3);
    view.EnterBlock(&g_block, "地产", 2);
    view.Back(5);
    EXPECT_EQ(view.BlockRow(), 3);
    view.ResetAfterQuery(5);
    EXPECT_EQ(view.BlockRow(), 3);
}

TEST(ViewStateTransitions, ARangeSetOrFittedStaysWithinTheList) {
    ViewState view;
    view.ResetAfterQuery(10);
    view.SetRange(ItemRange{8, 5, 10});
    EXPECT_EQ(view.Range(), (ItemRange{8, 2, 10}));
    // The list shrank (the stocks of a block read from a hostile host).
    view.FitRange(3);
    EXPECT_EQ(view.Range(), (ItemRange{2, 1, 3}));
    view.FitRange(0);
    EXPECT_EQ(view.Range(), (ItemRange{0, 0, 0}));
}

TEST(ViewStateHover, StaysWithinTheViewAtEachLevel) {
    ViewState view;
    view.ResetAfterQuery(10);
    view.SetHover(7);
    EXPECT_EQ(view.Hover(), 7);
    view.SetHover(10);  // past the view
    EXPECT_EQ(view.Hover(), -1);
    view.SetHover(6);
    view.SetRange(ItemRange{2, 5, 10});  // the hovered position leaves the view
    EXPECT_EQ(view.Hover(), -1);
    view.SetHover(4);
    view.EnterBlock(&g_block, "x", 3);
    EXPECT_EQ(view.Hover(), -1);  // nothing hovered yet at the stock level
    view.SetHover(2);
    EXPECT_EQ(view.Hover(), 2);
    view.Back(10);
    EXPECT_EQ(view.Hover(), 4);  // the block level's hover is its own
}

// The moves of a view as a table: range before, the move, range after.
TEST(ItemRangeMoves, StayWithinTheListAndKeepTheirCount) {
    enum Move { To, Pages, Show, Zoom };
    struct Case {
        const char* what;
        ItemRange in;
        Move move;
        int arg;
        int count;  // Zoom's new count
        ItemRange out;
    };
    const Case cases[] = {
        {"to", {2, 3, 10}, To, 5, 0, {5, 3, 10}},
        {"to past the end", {2, 3, 10}, To, 9, 0, {7, 3, 10}},
        {"to before the start", {2, 3, 10}, To, -4, 0, {0, 3, 10}},
        {"to in an empty list", {0, 0, 0}, To, 3, 0, {0, 0, 0}},
        {"page down", {2, 3, 10}, Pages, 1, 0, {5, 3, 10}},
        {"page down at the end", {6, 3, 10}, Pages, 1, 0, {7, 3, 10}},
        {"page up", {5, 3, 10}, Pages, -1, 0, {2, 3, 10}},
        {"page up at the start", {1, 3, 10}, Pages, -1, 0, {0, 3, 10}},
        {"many pages", {1, 3, 10}, Pages, INT_MAX, 0, {7, 3, 10}},
        {"many pages back", {5, 3, 10}, Pages, INT_MIN, 0, {0, 3, 10}},
        {"show after", {2, 3, 10}, Show, 7, 0, {5, 3, 10}},
        {"show before", {4, 3, 10}, Show, 1, 0, {1, 3, 10}},
        {"show in view", {2, 3, 10}, Show, 3, 0, {2, 3, 10}},
        {"show past the list", {2, 3, 10}, Show, 99, 0, {7, 3, 10}},
        {"zoom in the middle", {0, 10, 10}, Zoom, 5, 5, {3, 5, 10}},
        {"zoom at the start", {0, 10, 10}, Zoom, 0, 4, {0, 4, 10}},
        {"zoom at the end", {0, 10, 10}, Zoom, 9, 4, {6, 4, 10}},
        {"zoom to one", {0, 10, 10}, Zoom, 5, 0, {5, 1, 10}},
        {"zoom wider than the list", {3, 4, 10}, Zoom, 5, 50, {0, 10, 10}},
        {"zoom out keeps the item's place", {4, 2, 10}, Zoom, 5, 4, {3, 4, 10}},
        {"zoom on an item out of view", {0, 4, 10}, Zoom, 8, 2, {7, 2, 10}},
        {"zoom in an empty list", {0, 0, 0}, Zoom, 0, 3, {0, 0, 0}},
        {"zoom from a bad range", {9, 5, 10}, Zoom, 9, 3, {7, 3, 10}},
    };
    for (const Case& c : cases) {
        ItemRange got;
        switch (c.move) {
            case To:
                got = MovedTo(c.in, c.arg);
                break;
            case Pages:
                got = MovedByPages(c.in, c.arg);
                break;
            case Show:
                got = Showing(c.in, c.arg);
                break;
            case Zoom:
                got = ZoomedAround(c.in, c.arg, c.count);
                break;
        }
        EXPECT_EQ(got, c.out) << c.what << ": " << got.first << "," << got.count << ","
                              << got.total;
    }
}

TEST(ItemRangeMoves, ZoomStepsNarrowAndWidenByAtLeastOne) {
    const int counts[] = {0, 1, 2, 3, 4, 12, 100, INT_MAX};
    const int narrower[] = {1, 1, 1, 2, 3, 9, 75, 1610612735};
    const int wider[] = {1, 2, 3, 4, 5, 16, 133, INT_MAX};
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i) {
        EXPECT_EQ(NarrowerCount(counts[i]), narrower[i]) << counts[i];
        EXPECT_EQ(WiderCount(counts[i]), wider[i]) << counts[i];
    }
}

// The keyboard's moves of the highlighted item, from a block level of 20
// blocks with items 5 to 9 in view: the view after, and the highlighted entry.
TEST(ViewStateKeys, TheHighlightMovesAndTheViewFollows) {
    struct Case {
        const char* keys;
        int hover;  // before: position in view, -1 none
        void (*move)(ViewState&);
        ItemRange range;
        int highlighted;
    };
    const Case cases[] = {
        {"right from none", -1, [](ViewState& v) { v.MoveHighlight(1); }, {5, 5, 20}, 5},
        {"left from none", -1, [](ViewState& v) { v.MoveHighlight(-1); }, {5, 5, 20}, 9},
        {"right", 1, [](ViewState& v) { v.MoveHighlight(1); }, {5, 5, 20}, 7},
        {"right off the view", 4, [](ViewState& v) { v.MoveHighlight(1); }, {6, 5, 20}, 10},
        {"left off the view", 0, [](ViewState& v) { v.MoveHighlight(-1); }, {4, 5, 20}, 4},
        {"far right", 0, [](ViewState& v) { v.MoveHighlight(100); }, {15, 5, 20}, 19},
        {"far left", 0, [](ViewState& v) { v.MoveHighlight(-100); }, {0, 5, 20}, 0},
        {"home", 2, [](ViewState& v) { v.HighlightFirst(); }, {0, 5, 20}, 0},
        {"end", -1, [](ViewState& v) { v.HighlightLast(); }, {15, 5, 20}, 19},
        {"page down", 2, [](ViewState& v) { v.Page(1); }, {10, 5, 20}, 12},
        {"page up", 2, [](ViewState& v) { v.Page(-1); }, {0, 5, 20}, 2},
        {"page without highlight", -1, [](ViewState& v) { v.Page(1); }, {10, 5, 20}, -1},
        {"narrow", 3, [](ViewState& v) { v.ZoomAroundHighlight(2); }, {7, 2, 20}, 8},
        {"widen", 3, [](ViewState& v) { v.ZoomAroundHighlight(10); }, {2, 10, 20}, 8},
        {"narrow without highlight",
         -1,
         [](ViewState& v) { v.ZoomAroundHighlight(1); },
         {7, 1, 20},
         7},
        {"show all", 3, [](ViewState& v) { v.ShowAll(); }, {0, 20, 20}, 8},
        {"wheel keeps a highlight in view",
         3,
         [](ViewState& v) { v.ZoomAround(8, 3); },
         {7, 3, 20},
         8},
        {"wheel drops one out of view",
         0,
         [](ViewState& v) { v.ZoomAround(9, 2); },
         {8, 2, 20},
         -1},
    };
    for (const Case& c : cases) {
        ViewState view;
        view.ResetAfterQuery(20);
        view.SetRange(ItemRange{5, 5, 20});
        view.SetHover(c.hover);
        c.move(view);
        EXPECT_EQ(view.Range(), c.range)
            << c.keys << ": " << view.Range().first << "," << view.Range().count;
        EXPECT_EQ(view.HighlightedItem(), c.highlighted) << c.keys;
        // The invariant: the hover is a position within the view.
        EXPECT_LT(view.Hover(), view.Range().count) << c.keys;
    }
}

TEST(ViewStateKeys, KeysOnAnEmptyListChangeNothing) {
    ViewState view;
    view.ResetAfterQuery(0);
    view.MoveHighlight(1);
    view.HighlightFirst();
    view.HighlightLast();
    view.Page(1);
    view.ZoomAroundHighlight(3);
    view.ZoomAround(0, 3);
    view.ShowAll();
    EXPECT_EQ(view.Range(), (ItemRange{0, 0, 0}));
    EXPECT_EQ(view.Hover(), -1);
    EXPECT_EQ(view.HighlightedItem(), -1);
}

TEST(ViewStateKeys, EachLevelKeepsItsOwnHighlight) {
    ViewState view;
    view.ResetAfterQuery(10);
    view.MoveHighlight(3);  // from none: the first block in view
    EXPECT_EQ(view.HighlightedItem(), 0);
    view.MoveHighlight(3);
    EXPECT_EQ(view.HighlightedItem(), 3);
    view.EnterBlock(&g_block, "x", 4);
    EXPECT_EQ(view.HighlightedItem(), -1);
    view.HighlightLast();
    EXPECT_EQ(view.HighlightedItem(), 3);
    view.Back(10);
    EXPECT_EQ(view.HighlightedItem(), 3);
}

}  // namespace

// The display and the statistic are choices of the user's: a query, a block
// entered or left keeps them, and a statistic outside the four (or none, -1)
// is not taken.
TEST(ViewStateChoices, DisplayAndStatisticSurviveTransitionsAndStayInRange) {
    ViewState view;
    EXPECT_EQ(view.Display(), DisplayMode::Chart);
    EXPECT_EQ(view.Statistic(), kIndicatorNetVolumeRatio);
    view.SetDisplay(DisplayMode::Daily);
    view.SetStatistic(kIndicatorNetAmount);
    for (int bad : {-2, 5, 1000, -1000}) {
        view.SetStatistic(bad);
        EXPECT_EQ(view.Statistic(), kIndicatorNetAmount) << bad;
    }
    view.SetStatistic(kIndicatorNetAmountShare);
    EXPECT_EQ(view.Statistic(), kIndicatorNetAmountShare);
    view.SetStatistic(ViewState::kNoStatistic);
    EXPECT_EQ(view.Statistic(), ViewState::kNoStatistic);
    view.SetStatistic(kIndicatorNetAmount);
    BlockFlowItem block{};
    view.ResetAfterQuery(3);
    view.EnterBlock(&block, "b", 2);
    view.Back(3);
    EXPECT_EQ(view.Display(), DisplayMode::Daily);
    EXPECT_EQ(view.Statistic(), kIndicatorNetAmount);
}
