// The grid menu's 排序 items, decided without a window: every column that
// sorts, by its head's name, the head shown as sorted checked with its
// direction.
#include "listview/grid_sort_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNetAmount = 0;

std::vector<std::string> Texts(const std::vector<SortMenuItem>& items) {
    std::vector<std::string> texts;
    for (const SortMenuItem& item : items) texts.push_back(item.text);
    return texts;
}

TEST(SortMenu, OffersEverySortableColumnByItsHead) {
    for (const ListGrid grid : {ListGrid::Block, ListGrid::Stock}) {
        const std::vector<GridHead> heads = BuildGridHeads(grid, kNetAmount);
        const std::vector<SortMenuItem> items = SortMenuItems(heads, grid, SortedHead{});
        ASSERT_EQ(items.size(), heads.size() - 1);  // not the row numbers
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].column, static_cast<int>(i) + 1);
            EXPECT_EQ(items[i].text, heads[i + 1].text);
            EXPECT_FALSE(items[i].checked);
        }
    }
}

TEST(SortMenu, TheSortedHeadIsCheckedWithItsDirection) {
    const std::vector<GridHead> heads = BuildGridHeads(ListGrid::Block, kNetAmount);
    const int change = kBlockFigures.change;
    for (const bool ascending : {false, true}) {
        const std::vector<SortMenuItem> items =
            SortMenuItems(heads, ListGrid::Block, SortedHead{change, ascending});
        int checked = 0;
        for (const SortMenuItem& item : items) {
            if (!item.checked) continue;
            ++checked;
            EXPECT_EQ(item.column, change);
            EXPECT_EQ(item.text, std::string("涨幅(%)") + (ascending ? "\t升序" : "\t降序"));
        }
        EXPECT_EQ(checked, 1);
    }
}

TEST(SortMenu, AMarkedHeadIsNamedWithoutItsMarkAndANamelessOneByItsColumn) {
    std::vector<GridHead> heads = BuildGridHeads(ListGrid::Stock, kNetAmount);
    const SortedHead sorted{kCodeColumn, false};
    MarkSortedHead(heads, sorted);  // a grid without header arrows
    heads[kNameColumn].text.clear();
    const std::vector<SortMenuItem> items = SortMenuItems(heads, ListGrid::Stock, sorted);
    const std::vector<std::string> texts = Texts(items);
    EXPECT_EQ(texts[kNameColumn - 1], "列 1");
    EXPECT_EQ(texts[kCodeColumn - 1], "代码\t降序");
    // Heads beyond the grid's columns sort nothing and are not offered.
    heads.push_back(heads.back());
    EXPECT_EQ(SortMenuItems(heads, ListGrid::Stock, sorted).size(), items.size());
}

}  // namespace
