// The list display: the block grid and the stock grid with their scroll
// frames, owned here from creation to destruction, their heads and rows
// filled from the statistics, and the one of the level shown placed over the
// display area. It never reads the dialog. Heads name the units of the rows
// they head, so a fill builds them with its rows; a grid without rows shows
// the heads of the chosen statistic in 万.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "engine/grid_sort.h"
#include "engine/view_state.h"
#include "hostapi/scheme.h"
#include "listview/grid_heads.h"
#include "vekctrl/grid_library.h"

// The grid library's objects, deleted through its own functions.
struct GridDeleter {
    void operator()(VList* grid) const { DeleteGrid(grid); }
};
struct FrameDeleter {
    void operator()(IGridCustomScrollFrame* frame) const { DeleteGridCustomScrollFrame(frame); }
};
using GridHolder = std::unique_ptr<VList, GridDeleter>;
using FrameHolder = std::unique_ptr<IGridCustomScrollFrame, FrameDeleter>;

class GridPanel {
public:
    GridPanel() = default;
    ~GridPanel() { Destroy(); }
    GridPanel(const GridPanel&) = delete;
    GridPanel& operator=(const GridPanel&) = delete;

    // The two frames and grids as children of `parent`, the grids with the
    // given control ids, styled from the scheme; a grid the library cannot
    // make stays null.
    void Create(HWND parent, UINT blockGridId, UINT stockGridId, const ColorScheme& colors,
                const FontScheme& fonts);
    // The grids go before their frames.
    void Destroy();

    // The heads of the statistic `indicator` on each grid that holds no rows;
    // a grid with rows keeps the heads its fill built for them.
    void BuildHeads(int indicator);

    // Shows the frame of `level` over `display` and hides the other.
    void Place(ViewLevel level, const RECT& display, const ColorScheme& colors);
    void HideAll();

    // The heads, the totals row (over the distinct stocks of `entries`, one
    // entry per block membership) and one row per block in the order of
    // `sort`; the remembered row is selected and the grid takes the focus.
    void FillBlocks(const std::vector<BlockFlowItem*>& blocks,
                    const std::vector<StockFlowItem*>& entries, int indicator,
                    const ColorScheme& colors, int blockRow, const GridSort& sort = {});
    // The heads and one row per stock of `block` (null: no rows) in the order
    // of `sort`.
    void FillStocks(const BlockFlowItem* block, int indicator, const ColorScheme& colors,
                    const GridSort& sort = {});
    // The records of the rows as the last fill showed them: block-grid data
    // row j shows ShownBlocks()[j - 1] (row 0 is the totals row), stock-grid
    // data row i ShownStocks()[i].
    const std::vector<BlockFlowItem*>& ShownBlocks() const { return m_shownBlocks; }
    const std::vector<StockFlowItem*>& ShownStocks() const { return m_shownStocks; }
    // Both grids without data rows, under the heads of a grid without rows.
    void ClearRows();
    // The frame of `level` was made.
    bool HasFrame(ViewLevel level) const {
        return (level == ViewLevel::Stocks ? m_stockFrame : m_blockFrame) != nullptr;
    }
    // Asks the grid of `level` to repaint its rows.
    void Invalidate(ViewLevel level) const;

    // The text of column 1 of a data row of a grid.
    std::string NameInRow(ViewLevel level, int dataRow) const;

    VList* BlockGrid() const { return m_blockGrid.get(); }
    VList* StockGrid() const { return m_stockGrid.get(); }
    IGridCustomScrollFrame* BlockFrame() const { return m_blockFrame.get(); }
    IGridCustomScrollFrame* StockFrame() const { return m_stockFrame.get(); }

private:
    // Pushes `heads` unless the grid holds them already (a push also removes
    // the grid's rows); `held` is what the grid holds.
    static void SetHeads(VList* grid, std::vector<GridHead> heads, std::vector<GridHead>& held);

    int m_indicator = -1;                // the statistic of the heads of grids without rows
    std::vector<GridHead> m_blockHeads;  // what each grid holds
    std::vector<GridHead> m_stockHeads;
    std::vector<BlockFlowItem*> m_shownBlocks;  // the records of the rows, in row order
    std::vector<StockFlowItem*> m_shownStocks;
    FrameHolder m_blockFrame;
    GridHolder m_blockGrid;
    FrameHolder m_stockFrame;
    GridHolder m_stockGrid;
};
