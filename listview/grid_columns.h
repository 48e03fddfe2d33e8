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

constexpr int ColumnCount(ListGrid grid) {
    return grid == ListGrid::Block ? kBlockGridColumns : kStockGridColumns;
}
constexpr const FigureColumns& FiguresOf(ListGrid grid) {
    return grid == ListGrid::Block ? kBlockFigures : kStockFigures;
}
