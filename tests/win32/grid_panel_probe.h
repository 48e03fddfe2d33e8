// The grid panel's grids and frames, for tests that read what the grid
// library holds (cells, heads, colours, windows). The window's own code asks
// the panel instead and never holds the library's objects.
#pragma once

#include "listview/grid_panel.h"
#include "vekctrl/grid_library.h"

struct GridPanelProbe {
    static VList* BlockGrid(const GridPanel& panel) { return panel.m_blockGrid.get(); }
    static VList* StockGrid(const GridPanel& panel) { return panel.m_stockGrid.get(); }
    static IGridCustomScrollFrame* BlockFrame(const GridPanel& panel) {
        return panel.m_blockFrame.get();
    }
    static IGridCustomScrollFrame* StockFrame(const GridPanel& panel) {
        return panel.m_stockFrame.get();
    }
};
