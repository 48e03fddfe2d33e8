// The list display: the block grid and the stock grid with their scroll
// frames, owned here from creation to destruction, their heads and rows
// filled from the statistics, and the one of the level shown placed over the
// display area. It never reads the dialog.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/flow_items.h"
#include "engine/view_state.h"
#include "hostapi/scheme.h"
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

    // Both grids' ten heads for the statistic `indicator`.
    void BuildHeads(int indicator);

    // Shows the frame of `level` over `display` and hides the other.
    void Place(ViewLevel level, const RECT& display, const ColorScheme& colors);
    void HideAll();

    // The totals row and one row per block; the remembered row is selected
    // and the grid takes the focus.
    void FillBlocks(const std::vector<BlockFlowItem*>& blocks, size_t stockEntries, int indicator,
                    const ColorScheme& colors, int blockRow);
    // One row per stock of `block` (null: no rows).
    void FillStocks(const BlockFlowItem* block, int indicator, const ColorScheme& colors);
    // Both grids without data rows.
    void ClearRows();
    // Asks the grid of `level` to repaint its rows.
    void Invalidate(ViewLevel level) const;

    // The text of column 1 of a data row of a grid.
    std::string NameInRow(ViewLevel level, int dataRow) const;

    VList* BlockGrid() const { return m_blockGrid.get(); }
    VList* StockGrid() const { return m_stockGrid.get(); }
    IGridCustomScrollFrame* BlockFrame() const { return m_blockFrame.get(); }
    IGridCustomScrollFrame* StockFrame() const { return m_stockFrame.get(); }

private:
    FrameHolder m_blockFrame;
    GridHolder m_blockGrid;
    FrameHolder m_stockFrame;
    GridHolder m_stockGrid;
};
