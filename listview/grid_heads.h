// The column heads of the block grid (ten columns) and the stock grid
// (eleven). Heads name the unit of the rows they head, so a fill builds them
// from the same units as its rows. The Win32 side copies each description
// into a zeroed sg_head and calls VList::InsertHead with the second argument 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/grid_sort.h"
#include "listview/grid_columns.h"
#include "listview/grid_units.h"

// Content kinds of a column (sg_head byte 216).
enum ColumnContent : int32_t {
    kColumnText = 0,
    kColumnNumber = 1,
    kColumnRowNumber = 2,
};

struct GridHead {
    std::string text;       // GBK, byte 0, at most 201 bytes
    int16_t nWidth = 0;     // byte 202
    int32_t nSetting = 0;   // byte 204
    int32_t bSwitchA = 0;   // byte 208
    int32_t bSwitchB = 0;   // byte 212
    int32_t nKind = 0;      // byte 216, ColumnContent
    int32_t nSetting2 = 0;  // byte 220

    bool operator==(const GridHead& o) const {
        return text == o.text && nWidth == o.nWidth && nSetting == o.nSetting &&
               bSwitchA == o.bSwitchA && bSwitchB == o.bSwitchB && nKind == o.nKind &&
               nSetting2 == o.nSetting2;
    }
    bool operator!=(const GridHead& o) const { return !(*this == o); }
};

// `indicator` is the statistic combo's selection (0..3, or -1 for none);
// `units` the units the rows under these heads are shown in.
std::vector<GridHead> BuildGridHeads(ListGrid grid, int indicator, const GridUnits& units);

// The heads of a grid that holds no rows: every unit 万.
std::vector<GridHead> BuildGridHeads(ListGrid grid, int indicator);

// Whether a click on the head of `column` sorts `grid`: every column but the
// row numbers, which count the rows as shown.
bool IsSortableColumn(ListGrid grid, int column);

// The head a grid shows as sorted: the sorted column, or under the
// statistic's order the statistic's column (the net column) descending; no
// column (-1) without a statistic. A sort by a column that sorts nothing
// (one restored from elsewhere) orders and is shown as the statistic's order.
struct SortedHead {
    int column = -1;
    bool ascending = false;

    bool operator==(const SortedHead& o) const {
        return column == o.column && ascending == o.ascending;
    }
};
SortedHead SortedHeadOf(ListGrid grid, int indicator, const GridSort& sort);

// For a grid whose header draws no sort arrows of its own: the sorted head's
// text with " ↓" (descending) or " ↑" (ascending), two symbols of GB2312 that
// every font drawing the heads' hanzi has (the triangle "▼" is not one).
void MarkSortedHead(std::vector<GridHead>& heads, const SortedHead& sorted);

// A head text without the mark that MarkSortedHead appends.
std::string HeadTextWithoutMark(const std::string& text);
