// The view state's transitions and the invariants they keep: each level's
// range within its list, at least one item in view while the list has one,
// the hover item within the view.
#include "engine/view_state.h"

#include <gtest/gtest.h>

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

}  // namespace
