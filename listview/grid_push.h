// Copies the portable heads and rows into a VEKCtrl grid. Nothing here decides
// a value or a colour: the row code has done that.
#pragma once

#include <string>
#include <vector>

#include "listview/grid_cell.h"
#include "listview/grid_heads.h"
#include "vekctrl/grid_library.h"

// Removes the grid's columns (and with them its rows) and inserts the heads,
// each from a zeroed sg_head (null grid: nothing).
void PushGridHeads(VList* grid, const std::vector<GridHead>& heads);

// Brings the grid from `shown` (the heads it holds) to `heads` in place when
// the two differ in head texts alone (a new sort mark), through the grid
// library's GridReplaceHead: its columns and rows stay. False when the heads
// differ otherwise or the library has no such function (the host's): the
// caller then pushes the heads.
bool ReplaceChangedHeadTexts(VList* grid, const std::vector<GridHead>& shown,
                             const std::vector<GridHead>& heads);

// One sg_cell reused for every cell pushed through it, as the fills use it:
// each cell changes only the fields its kind names, so the string is copied
// only when a text changes.
class GridCellPusher {
public:
    explicit GridCellPusher(VList& grid) : m_grid(grid) {}

    // Passes every set cell of the row to SetCellData, in column order.
    void PushRow(const GridRow& row);

private:
    VList& m_grid;
    sg_cell m_record;
    std::string m_text;  // what m_record.strText holds, to skip unchanged copies
};
