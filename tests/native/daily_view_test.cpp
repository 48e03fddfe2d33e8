/*
 * Pins down how a set of compared names and a view over a series of days react to changes. The
 * view tests call Show first, because it gives the day count that SetRange and SetHover are then
 * measured against. An ItemRange reads as first item, items shown, total items. The last test goes
 * through ViewState, which changes its view by EditDaily and reads it by Daily, so that
 * ResetAfterQuery is seen clearing the picks, the comparison and the series together.
 */
#include "engine/daily_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/view_state.h"

namespace {

using Names = std::vector<std::string>;

TEST(CompareSet, ToggleAddsInOrderAndRemovesAgain) {
    CompareSet set;
    EXPECT_TRUE(set.Toggle("银行"));
    EXPECT_TRUE(set.Toggle("券商"));
    EXPECT_EQ((Names{"银行", "券商"}), set.Names());
    EXPECT_TRUE(set.Toggle("银行"));
    EXPECT_EQ((Names{"券商"}), set.Names());
    EXPECT_FALSE(set.Contains("银行"));
}

TEST(CompareSet, HoldsAtMostFiveAndRefusesEmptyNames) {
    CompareSet set;
    for (const char* name : {"a", "b", "c", "d", "e"}) ASSERT_TRUE(set.Toggle(name));
    EXPECT_FALSE(set.Toggle("f"));
    EXPECT_EQ(CompareSet::kMaxCompared, set.Size());
    EXPECT_FALSE(set.Contains("f"));
    EXPECT_FALSE(set.Toggle(""));
    // A full set still lets one go, and then takes another.
    EXPECT_TRUE(set.Toggle("c"));
    EXPECT_TRUE(set.Toggle("f"));
    EXPECT_EQ((Names{"a", "b", "d", "e", "f"}), set.Names());
}

TEST(DailyView, AnotherSeriesShowsAllItsDaysTheSameOneKeepsItsRange) {
    DailyView view;
    view.Show("银行", 20);
    EXPECT_EQ((ItemRange{0, 20, 20}), view.Range());
    view.SetRange(ItemRange{5, 10, 20});
    view.SetHover(3);
    view.Show("银行", 20);
    EXPECT_EQ((ItemRange{5, 10, 20}), view.Range());
    // Hover counts from the first item shown, so 3 is valid although the range starts at 5.
    EXPECT_EQ(3, view.Hover());
    // The same series with fewer days: the range is brought within it.
    view.Show("银行", 8);
    // The start of 5 stays and the count falls to 8 - 5 = 3. Hover positions are now 0 to 2, so
    // the old 3 reads -1.
    EXPECT_EQ((ItemRange{5, 3, 8}), view.Range());
    EXPECT_EQ(-1, view.Hover());
    view.Show("券商", 30);
    EXPECT_EQ((ItemRange{0, 30, 30}), view.Range());
    EXPECT_EQ("券商", view.Subject());
}

TEST(DailyView, HoverOutsideTheViewReadsNone) {
    DailyView view;
    view.Show("s", 4);
    for (int bad : {-5, 4, 1000}) {
        view.SetHover(bad);
        EXPECT_EQ(-1, view.Hover()) << bad;
    }
    view.SetHover(2);
    view.SetRange(ItemRange{0, 2, 4});
    EXPECT_EQ(-1, view.Hover());
}

TEST(DailyView, AnEmptySeriesHasAnEmptyRange) {
    DailyView view;
    view.Show("none", 0);
    EXPECT_EQ((ItemRange{0, 0, 0}), view.Range());
    view.Show("none", -3);
    EXPECT_EQ((ItemRange{0, 0, 0}), view.Range());
}

TEST(DailyView, ANewQueryClearsTheComparisonAndTheSeries) {
    ViewState state;
    state.EditDaily().ToggleCompared("银行");
    state.EditDaily().ToggleCompared("券商");
    state.EditDaily().Show("银行", 10);
    state.EditDaily().SetRange(ItemRange{2, 3, 10});
    state.EditDaily().PickBlock("银行");
    state.EditDaily().PickStock("600000");
    state.ResetAfterQuery(7);
    EXPECT_TRUE(state.Daily().Compared().Empty());
    EXPECT_EQ("", state.Daily().PickedBlock());
    EXPECT_EQ("", state.Daily().PickedStock());
    EXPECT_EQ("", state.Daily().Subject());
    // The next series shown starts with all its days, even under the old name.
    state.EditDaily().Show("银行", 10);
    // Had the subject survived the reset, the same name and day count would have kept {2, 3, 10}.
    EXPECT_EQ((ItemRange{0, 10, 10}), state.Daily().Range());
}

}  // namespace
