// The grid menu's 排序 submenu, decided without a window: one item per column
// that sorts, named by its head, the head shown as sorted checked with its
// direction. Choosing an item sorts as a click on that head does, so sorting
// works with a grid library that reports no head clicks.
#pragma once

#include <string>
#include <vector>

#include "listview/grid_columns.h"
#include "listview/grid_heads.h"

struct SortMenuItem {
    int column = -1;
    std::string text;  // GBK
    bool checked = false;
};

// The submenu's own name.
constexpr const char kSortMenuName[] = "排序";

// The items for a grid holding `heads` (a sort mark on a head is left out).
std::vector<SortMenuItem> SortMenuItems(const std::vector<GridHead>& heads, ListGrid grid,
                                        const SortedHead& sorted);
