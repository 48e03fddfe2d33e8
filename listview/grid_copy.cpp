// The grid panel's part in copy and export: the selection of all rows, the
// grid read back as shown, and the rows a right-click or the keyboard's menu
// key points at.
#include <windows.h>

#include "listview/grid_keys.h"
#include "listview/grid_panel.h"
#include "vekctrl/grid_extension.h"
#include "vekctrl/grid_library.h"

void GridPanel::HookInput(HWND parent) {
    // The parent hears of the move once the grid has made it: posted.
    if (m_blockGrid)
        m_blockInput.Attach(m_blockGrid->GetSafeHwnd(), parent, ViewLevel::Blocks, [this, parent] {
            ForgetAllRows(ViewLevel::Blocks);
            PostMessageW(parent, kGridSelectionMessage, static_cast<WPARAM>(ViewLevel::Blocks), 0);
        });
    if (m_stockGrid)
        m_stockInput.Attach(m_stockGrid->GetSafeHwnd(), parent, ViewLevel::Stocks, [this, parent] {
            ForgetAllRows(ViewLevel::Stocks);
            PostMessageW(parent, kGridSelectionMessage, static_cast<WPARAM>(ViewLevel::Stocks), 0);
        });
}

void GridPanel::SelectAllRows(ViewLevel level) {
    VList* grid = GridOf(level);
    if (!grid) return;
    (level == ViewLevel::Stocks ? m_allStocks : m_allBlocks) = true;
    // Without the extension the rows are not drawn selected; a copy or an
    // export still takes them all.
    if (m_extension) m_extension->highlightAllRows(grid, 1);
}

void GridPanel::ForgetAllRows(ViewLevel level) {
    (level == ViewLevel::Stocks ? m_allStocks : m_allBlocks) = false;
    if (VList* grid = GridOf(level); grid && m_extension) m_extension->highlightAllRows(grid, 0);
}

bool GridPanel::AllRowsSelected(ViewLevel level) const {
    return level == ViewLevel::Stocks ? m_allStocks : m_allBlocks;
}

// Read back from what the panel filled, not from the grid: the host's
// library promises no way to read a cell's value or a head.
ShownTable GridPanel::TableOf(ViewLevel level, bool allRows) const {
    const ListGrid which = level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block;
    if (!GridOf(which)) return ShownTable();
    const std::vector<GridRow>& filled = which == ListGrid::Stock ? m_stockFilled : m_blockFilled;
    if (allRows) return TableOfRows(HeldOf(which), filled);
    std::vector<GridRow> rows;
    const int selected = SelectedDataRow(level);
    for (const GridRow& row : filled)
        if (selected >= 0 && row.dataRow == selected) rows.push_back(row);
    return TableOfRows(HeldOf(which), rows);
}

bool GridPanel::SelectRowAt(ViewLevel level, POINT screen) {
    const VList* grid = GridOf(level);
    // Which row lies under a point only the extension knows.
    if (!grid || !m_extension) return false;
    POINT client = screen;
    ScreenToClient(grid->GetSafeHwnd(), &client);
    const int row = m_extension->dataRowAt(grid, client);
    if (row < 0 || row >= RowsOf(level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block))
        return false;
    ForgetAllRows(level);
    SelectGridRow(level, row + 1);
    return true;
}

POINT GridPanel::SelectedRowPoint(ViewLevel level) const {
    POINT at{0, 0};
    const VList* grid = GridOf(level);
    if (!grid) return at;
    const int row = SelectedDataRow(level);
    RECT item{};
    if (row >= 0 && m_extension && m_extension->dataRowRect(grid, row, &item))
        at = POINT{item.left + 8, (item.top + item.bottom) / 2};
    ClientToScreen(grid->GetSafeHwnd(), &at);
    return at;
}

// The level is written only on success; on false the caller's value is untouched.
bool GridPanel::LevelOfWindow(HWND window, ViewLevel& level) const {
    if (!window) return false;
    for (ViewLevel candidate : {ViewLevel::Blocks, ViewLevel::Stocks}) {
        const VList* grid = GridOf(candidate);
        // The request names the grid, or the frame it passed through (some
        // systems name the window that passes it on).
        if (grid && (grid->GetSafeHwnd() == window || GetParent(grid->GetSafeHwnd()) == window)) {
            level = candidate;
            return true;
        }
    }
    return false;
}
