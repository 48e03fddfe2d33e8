// Where each figure stands in the two grids. Both grids show the same
// figures after their name; the stock grid has its code column right after
// the name, so its figures stand one place further right.
#pragma once

#include "listview/grid_cell.h"

enum class ListGrid { Block, Stock };

struct FigureColumns {
    int change;
    int volume;
    int turnover;
    int in;
    int out;
    int net;
    int netVolumeRatio;
};

constexpr int kRowNumberColumn = 0;
constexpr int kNameColumn = 1;   // both grids: the double-click reads the name here
constexpr int kCountColumn = 2;  // block grid: "with net inflow / stocks"
constexpr int kCodeColumn = 2;   // stock grid
constexpr int kPriceColumn = 3;  // stock grid
constexpr FigureColumns kBlockFigures{3, 4, 5, 6, 7, 8, 9};
constexpr FigureColumns kStockFigures{4, 5, 6, 7, 8, 9, 10};

// After those, the figures peer tools show: in the block grid its leading
// members, 领涨股 and 最大净流入股 (names; a double-click on one opens that
// stock), and the streak 连续; in the stock grid the streak and 净占比.
constexpr int kTopChangeColumn = 10;  // block grid
constexpr int kTopNetColumn = 11;     // block grid
constexpr int kBlockStreakColumn = 12;
constexpr int kStockStreakColumn = 11;
constexpr int kNetShareColumn = 12;  // stock grid

constexpr bool IsLeaderColumn(ListGrid grid, int column) {
    return grid == ListGrid::Block && (column == kTopChangeColumn || column == kTopNetColumn);
}
constexpr int StreakColumnOf(ListGrid grid) {
    return grid == ListGrid::Block ? kBlockStreakColumn : kStockStreakColumn;
}

constexpr int ColumnCount(ListGrid grid) {
    return grid == ListGrid::Block ? kBlockGridColumns : kStockGridColumns;
}
constexpr const FigureColumns& FiguresOf(ListGrid grid) {
    return grid == ListGrid::Block ? kBlockFigures : kStockFigures;
}
