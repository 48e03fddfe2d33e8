// The head-click cycle of a grid's sort and the view state that keeps one
// sort per grid across queries.
#include "engine/grid_sort.h"

#include <gtest/gtest.h>

#include "engine/view_state.h"

namespace {

std::string Describe(const GridSort& s) {
    if (s.ByStatistic()) return "statistic";
    return std::to_string(s.column) + (s.ascending ? " up" : " down");
}

TEST(GridSortCycle, ClicksStepThroughDescendingAscendingAndBack) {
    struct Case {
        GridSort from;
        int clicked;
        GridSort to;
    };
    const Case cases[] = {
        {{}, 3, {3, false}},          // a first click: descending
        {{3, false}, 3, {3, true}},   // the same head again: ascending
        {{3, true}, 3, {}},           // a third time: the statistic's order
        {{3, false}, 5, {5, false}},  // another head starts over, descending
        {{3, true}, 1, {1, false}},   //
        {{3, true}, -1, {3, true}},   // no head: unchanged
        {{}, -4, {}},                 //
        {{}, 0, {0, false}},          // the cycle itself knows no column kinds
    };
    for (const Case& c : cases) {
        const GridSort got = NextSort(c.from, c.clicked);
        EXPECT_EQ(got, c.to) << Describe(c.from) << " + click " << c.clicked << " -> "
                             << Describe(got);
    }
}

TEST(GridSortCycle, ThreeClicksOnOneHeadComeBackToTheStart) {
    GridSort sort;
    for (int i = 0; i < 3; ++i) sort = NextSort(sort, 7);
    EXPECT_TRUE(sort.ByStatistic());
    EXPECT_FALSE(sort.ascending);
}

TEST(GridSortCycle, TheStatisticsOrderIgnoresTheDirectionFlag) {
    EXPECT_EQ((GridSort{-1, true}), GridSort{});
    EXPECT_NE((GridSort{2, true}), (GridSort{2, false}));
}

TEST(ViewStateSort, EachGridKeepsItsOwnSortAcrossQueriesAndLevels) {
    ViewState view;
    EXPECT_TRUE(view.Sort(ViewLevel::Blocks).ByStatistic());
    EXPECT_TRUE(view.Sort(ViewLevel::Stocks).ByStatistic());
    view.SetSort(ViewLevel::Blocks, GridSort{4, true});
    view.SetSort(ViewLevel::Stocks, GridSort{1, false});
    BlockFlowItem block{};
    view.EnterBlock(&block, "银行", 3);
    view.Back(10);
    view.ResetAfterQuery(12);
    EXPECT_EQ(view.Sort(ViewLevel::Blocks), (GridSort{4, true}));
    EXPECT_EQ(view.Sort(ViewLevel::Stocks), (GridSort{1, false}));
}

}  // namespace
