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
