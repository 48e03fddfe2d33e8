#include "dialog/grid_settings.h"

#include <utility>
#include <vector>

#include "listview/column_widths.h"
#include "listview/grid_heads.h"

void ApplyGridSettings(const WindowSettings& kept, ViewState& view, GridPanel& grids) {
    const auto sortOf = [](ListGrid grid, const GridSettings& settings) {
        GridSort sort;
        if (IsSortableColumn(grid, settings.sortColumn)) {
            sort.column = settings.sortColumn;
            sort.ascending = settings.sortAscending;
        }
        return sort;
    };
    view.SetSort(ViewLevel::Blocks, sortOf(ListGrid::Block, kept.blockGrid));
    view.SetSort(ViewLevel::Stocks, sortOf(ListGrid::Stock, kept.stockGrid));
    if (!kept.blockGrid.columnWidths.empty())
        grids.SetBaseColumnWidths(ViewLevel::Blocks, kept.blockGrid.columnWidths);
    if (!kept.stockGrid.columnWidths.empty())
        grids.SetBaseColumnWidths(ViewLevel::Stocks, kept.stockGrid.columnWidths);
}

void CollectGridSettings(const ViewState& view, const GridPanel& grids, WindowSettings& settings) {
    const auto keep = [](const GridSort& sort, GridSettings& kept) {
        const bool storable = sort.column >= 0 && sort.column < kSettingsMaxColumns;
        kept.sortColumn = storable ? sort.column : -1;
        kept.sortAscending = storable && sort.ascending;
    };
    keep(view.Sort(ViewLevel::Blocks), settings.blockGrid);
    keep(view.Sort(ViewLevel::Stocks), settings.stockGrid);
    const auto widths = [&grids](ViewLevel level, GridSettings& kept) {
        std::vector<int> base = grids.BaseColumnWidths(level);
        if (!base.empty() && static_cast<int>(base.size()) <= kSettingsMaxColumns)
            kept.columnWidths = ClampColumnWidths(std::move(base));
    };
    widths(ViewLevel::Blocks, settings.blockGrid);
    widths(ViewLevel::Stocks, settings.stockGrid);
}
