// The grid panel's part in copy and export: the selection of all rows, the
// grid read back as shown, and the rows a right-click or the keyboard's menu
// key points at.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include "listview/grid_panel.h"
#include "vekctrl/grid_library.h"

void GridPanel::HookInput(HWND parent) {
    if (m_blockGrid)
        m_blockInput.Attach(m_blockGrid->GetSafeHwnd(), parent, ViewLevel::Blocks,
                            [this] { ForgetAllRows(ViewLevel::Blocks); });
    if (m_stockGrid)
        m_stockInput.Attach(m_stockGrid->GetSafeHwnd(), parent, ViewLevel::Stocks,
                            [this] { ForgetAllRows(ViewLevel::Stocks); });
}

void GridPanel::SelectAllRows(ViewLevel level) {
    VList* grid = GridOf(level);
    if (!grid) return;
    (level == ViewLevel::Stocks ? m_allStocks : m_allBlocks) = true;
    grid->HighlightAllRows(true);
}

void GridPanel::ForgetAllRows(ViewLevel level) {
    (level == ViewLevel::Stocks ? m_allStocks : m_allBlocks) = false;
    if (VList* grid = GridOf(level)) grid->HighlightAllRows(false);
}

bool GridPanel::AllRowsSelected(ViewLevel level) const {
    return level == ViewLevel::Stocks ? m_allStocks : m_allBlocks;
}

ShownTable GridPanel::TableOf(ViewLevel level, bool allRows) const {
    ShownTable table;
    const VList* grid = GridOf(level);
    if (!grid) return table;
    std::vector<int32_t> kinds;
    for (int k = 0; k < grid->GetColumnCount(); ++k) {
        sg_head head;
        if (!grid->GetHead(k, head)) break;
        head.szText[sizeof head.szText - 1] = '\0';
        table.heads.push_back(HeadAsShown(head.szText));
        kinds.push_back(head.nKind);
    }
    const int selected = grid->GetSelectedRow() - 1;  // grid rows count the head row
    const int first = allRows ? 0 : selected;
    const int end = allRows ? grid->GetDataRowCount() : selected + 1;
    for (int row = first >= 0 ? first : end; row < end; ++row) {
        std::vector<std::string> cells(kinds.size());
        for (size_t k = 0; k < kinds.size(); ++k) {
            sg_cell cell;
            if (grid->GetCell(static_cast<int>(k), row, cell))
                cells[k] = CellAsShown(kinds[k], cell.nValue, cell.dValue, cell.strText.c_str());
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

bool GridPanel::SelectRowAt(ViewLevel level, POINT screen) {
    VList* grid = GridOf(level);
    if (!grid) return false;
    HWND list = grid->GetSafeHwnd();
    LVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(list, &hit.pt);
    const int row =
        static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || row >= grid->GetDataRowCount()) return false;
    ForgetAllRows(level);
    grid->SelectRows(row + 1);
    return true;
}

POINT GridPanel::SelectedRowPoint(ViewLevel level) const {
    POINT at{0, 0};
    const VList* grid = GridOf(level);
    if (!grid) return at;
    HWND list = grid->GetSafeHwnd();
    const int row = grid->GetSelectedRow() - 1;
    RECT item{};
    item.left = LVIR_BOUNDS;
    if (row >= 0 && SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(&item))) {
        at = POINT{item.left + 8, (item.top + item.bottom) / 2};
    }
    ClientToScreen(list, &at);
    return at;
}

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
