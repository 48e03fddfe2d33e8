#include "listview/grid_panel.h"

// commctrl.h needs windows.h first
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "engine/scheme_colors.h"
#include "listview/column_widths.h"
#include "listview/grid_extension_lookup.h"
#include "listview/grid_heads.h"
#include "listview/grid_order.h"
#include "listview/grid_push.h"
#include "listview/grid_rows.h"
#include "listview/grid_sort_menu.h"
#include "listview/grid_styling.h"
#include "vekctrl/grid_library.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

constexpr DWORD kGridStyle = 0x50010000;  // child, visible, tab stop
constexpr int kGridReserved = 1280;

// Null for a missing frame and for one of another class, so callers need a single test.
GridCustomScrollFrame* FrameWindow(IGridCustomScrollFrame* frame) {
    return frame ? dynamic_cast<GridCustomScrollFrame*>(frame) : nullptr;
}

// The frame's rectangle in its parent's client coordinates.
RECT FrameRect(HWND frame) {
    RECT rc{};
    GetWindowRect(frame, &rc);
    // The two corners are mapped as two points. The result is in the coordinates MoveWindow takes
    // for a child, so Place can compare it with its display rectangle directly.
    MapWindowPoints(HWND_DESKTOP, GetParent(frame), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The header of a grid on the system list view, as our grid library's is,
// which draws the header items' own sort arrows; null for a grid that is no
// list view (the host's library draws its heads itself).
HWND ListHeaderOf(const VList* grid) {
    HWND list = grid ? grid->GetSafeHwnd() : nullptr;
    wchar_t name[32] = {};
    if (!list || GetClassNameW(list, name, 32) <= 0 || lstrcmpiW(name, WC_LISTVIEWW) != 0)
        return nullptr;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header && GetParent(header) == list ? header : nullptr;
}

// The sorted head's arrow on its header item, and none on the others.
void ShowSortArrows(HWND header, const SortedHead& sorted) {
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(k),
                          reinterpret_cast<LPARAM>(&item)))
            continue;
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (k == sorted.column) format |= sorted.ascending ? HDF_SORTUP : HDF_SORTDOWN;
        if (format == item.fmt) continue;
        item.fmt = format;
        // The header redraws an item it is given: no invalidation of ours,
        // a round trip to the window system under Wine on every new order.
        SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
    }
}

// The grid window takes the focus as any window does.
void FocusGrid(const VList* grid) {
    HWND window = grid ? grid->GetSafeHwnd() : nullptr;
    if (window && GetFocus() != window) SetFocus(window);
}

void HideFrame(GridCustomScrollFrame* frame) {
    if (frame && IsWindowVisible(frame->GetSafeHwnd())) ShowWindow(frame->GetSafeHwnd(), SW_HIDE);
}

}  // namespace

void GridDeleter::operator()(VList* grid) const { DeleteGrid(grid); }

void FrameDeleter::operator()(IGridCustomScrollFrame* frame) const {
    DeleteGridCustomScrollFrame(frame);
}

void GridPanel::Create(HWND parent, UINT blockGridId, UINT stockGridId, const ColorScheme& colors,
                       const FontScheme& fonts) {
    m_blockId = blockGridId;
    m_stockId = stockGridId;
    m_extension = FindGridExtension();
    RECT empty{0, 0, 0, 0};
    m_blockFrame.reset(CreateGridCustomScrollFrame(parent, &empty, kGridStyle, 0));
    m_blockGrid.reset(CreateGridInFrame(parent, m_blockFrame.get(), kGridReserved, &empty,
                                        kGridStyle, blockGridId));
    if (m_blockFrame) m_blockFrame->SetFrameBkColor(colors[BackColor]);

    // The grids keep their own copies of the font; ours lives for this call.
    ScopedFont listFont(CreateSchemeFont(fonts, ListFont));
    if (m_blockGrid) StyleGrid(m_blockGrid.get(), colors, fonts, listFont);

    m_stockFrame.reset(CreateGridCustomScrollFrame(parent, &empty, kGridStyle, 0));
    m_stockGrid.reset(CreateGridInFrame(parent, m_stockFrame.get(), kGridReserved, &empty,
                                        kGridStyle, stockGridId));
    if (m_stockFrame) m_stockFrame->SetFrameBkColor(colors[BackColor]);
    if (m_stockGrid) StyleGrid(m_stockGrid.get(), colors, fonts, listFont);
    m_blockHeader = ListHeaderOf(m_blockGrid.get());
    m_stockHeader = ListHeaderOf(m_stockGrid.get());
    HookInput(parent);
}

void GridPanel::Destroy() {
    m_blockInput.Detach();
    m_stockInput.Detach();
    m_blockGrid.reset();
    m_blockFrame.reset();
    m_stockGrid.reset();
    m_stockFrame.reset();
    m_blockHeader = m_stockHeader = nullptr;
    m_blockHeads.clear();
    m_stockHeads.clear();
    m_shownBlocks.clear();
    m_shownStocks.clear();
    m_blockFilled.clear();
    m_stockFilled.clear();
    m_blockRows = m_stockRows = 0;
    m_blockSelected = m_stockSelected = -1;
}

int GridPanel::ShownWidth(ListGrid which, int column) const {
    const VList* grid = GridOf(which);
    const std::vector<GridHead>& held = HeldOf(which);
    if (!grid || column < 0 || static_cast<size_t>(column) >= held.size()) return 0;
    if (m_extension) return m_extension->columnWidth(grid, column);
    return held[static_cast<size_t>(column)].nWidth;
}

void GridPanel::SelectGridRow(ViewLevel level, int gridRow) {
    VList* grid = GridOf(level);
    if (!grid) return;
    grid->SelectRows(gridRow);
    (level == ViewLevel::Stocks ? m_stockSelected : m_blockSelected) = gridRow;
}

// A column whose width differs from the one last pushed was dragged: its
// width joins the base; every other column keeps its base width, not the
// width a wider display stretched it to.
std::vector<int> GridPanel::BaseWithDrags(ListGrid which, bool& dragged) const {
    dragged = false;
    const VList* grid = GridOf(which);
    const std::vector<GridHead>& held = HeldOf(which);
    const std::vector<int>& applied = PlanOf(which).applied;
    if (!grid || held.empty() || applied.size() != held.size()) return std::vector<int>();
    std::vector<int> base = applied;
    for (size_t k = 0; k < held.size(); ++k) {
        const int shown = ShownWidth(which, static_cast<int>(k));
        if (shown == held[k].nWidth) continue;
        base[k] = shown;
        dragged = true;
    }
    return ClampColumnWidths(std::move(base));
}

bool GridPanel::KeepDraggedWidths(ListGrid which) {
    bool dragged = false;
    std::vector<int> base = BaseWithDrags(which, dragged);
    if (dragged) PlanOf(which).base = std::move(base);
    return dragged;
}

void GridPanel::ApplyPlan(ListGrid which, std::vector<GridHead>& heads) {
    ColumnPlan& plan = PlanOf(which);
    std::vector<int> base(heads.size());
    std::vector<bool> grows(heads.size());
    for (size_t k = 0; k < heads.size(); ++k) {
        base[k] = plan.base.size() == heads.size() ? plan.base[k] : heads[k].nWidth;
        // The row number needs no more room in a wider grid.
        grows[k] = heads[k].nKind != kColumnRowNumber;
    }
    const std::vector<int> widths = ShareColumnWidths(base, grows, plan.available);
    for (size_t k = 0; k < heads.size(); ++k)
        heads[k].nWidth = static_cast<int16_t>(std::clamp(widths[k], 0, 32767));
    plan.applied = std::move(base);
}

bool GridPanel::SetHeads(ListGrid which, std::vector<GridHead> heads) {
    VList* grid = GridOf(which);
    if (!grid) return false;
    std::vector<GridHead>& held = HeldOf(which);
    ApplyPlan(which, heads);
    if (heads == held) return false;
    // A new order changes the sort mark of a head or two: where the library
    // can, those heads change in place and the columns, with any width the
    // user dragged, stay.
    // The header items are written anew, so their sort arrows are too.
    if (ReplaceChangedHeadTexts(grid, held, heads)) {
        held = std::move(heads);
        return true;
    }
    // A push replaces the columns: widths the user dragged since the last
    // one become the base first. Asked only then, since every fill comes
    // here.
    // Widths given since the last push win over any dragged before them.
    ColumnPlan& plan = PlanOf(which);
    if (!plan.baseGiven && KeepDraggedWidths(which)) ApplyPlan(which, heads);
    plan.baseGiven = false;
    PushGridHeads(grid, heads);
    held = std::move(heads);
    return true;
}

void GridPanel::RepushHeads(ListGrid which) {
    if (!SetHeads(which, HeldOf(which))) return;
    // New header items have no arrows yet.
    if (HWND header = HeaderOf(which))
        ShowSortArrows(header, which == ListGrid::Stock ? m_stockSorted : m_blockSorted);
}

void GridPanel::SetSortedHeads(ListGrid which, std::vector<GridHead> heads,
                               const SortedHead& sorted) {
    HWND header = HeaderOf(which);
    // Without arrows of the header's own the head text carries the mark.
    if (!header) MarkSortedHead(heads, sorted);
    const bool pushed = SetHeads(which, std::move(heads));
    SortedHead& shown = which == ListGrid::Stock ? m_stockSorted : m_blockSorted;
    if (header && (pushed || !(shown == sorted))) ShowSortArrows(header, sorted);
    shown = sorted;
}

void GridPanel::BuildHeads(int indicator) {
    m_indicator = indicator;
    if (m_blockGrid && m_blockRows == 0)
        SetSortedHeads(ListGrid::Block, BuildGridHeads(ListGrid::Block, indicator), {});
    if (m_stockGrid && m_stockRows == 0)
        SetSortedHeads(ListGrid::Stock, BuildGridHeads(ListGrid::Stock, indicator), {});
}

void GridPanel::Place(ViewLevel level, const RECT& display, const ColorScheme& colors) {
    // The rows' width leaves room for a vertical scroll bar, shown or not,
    // so filled columns never call for a horizontal one.
    const int available = std::max(
        0, static_cast<int>(display.right - display.left) - GetSystemMetrics(SM_CXVSCROLL));
    for (ListGrid which : {ListGrid::Block, ListGrid::Stock}) {
        PlanOf(which).available = available;
        const VList* grid = GridOf(which);
        if (grid && RowsOf(which) == 0 && !HeldOf(which).empty()) RepushHeads(which);
    }
    const bool stocks = level == ViewLevel::Stocks;
    GridCustomScrollFrame* show = FrameWindow(stocks ? m_stockFrame.get() : m_blockFrame.get());
    GridCustomScrollFrame* hide = FrameWindow(stocks ? m_blockFrame.get() : m_stockFrame.get());
    HideFrame(hide);
    if (!show) return;
    // A frame already in place and shown is left as it is, since a move or a
    // show is a round trip through the window system.
    HWND frame = show->GetSafeHwnd();
    const RECT placed = FrameRect(frame);
    if (!EqualRect(&placed, &display)) {
        MoveWindow(frame, display.left, display.top, display.right - display.left,
                   display.bottom - display.top, TRUE);
    }
    if (!IsWindowVisible(frame)) ShowWindow(frame, SW_SHOW);
    const uint32_t back = colors[BackColor];
    if (!IsDarkColor(back)) show->SetFrameLightBkColor(back);
}

void GridPanel::HideAll() {
    HideFrame(FrameWindow(m_blockFrame.get()));
    HideFrame(FrameWindow(m_stockFrame.get()));
}

int GridPanel::FillBlocks(const std::vector<BlockFlowItem*>& blocks,
                          const std::vector<StockFlowItem*>& entries, int indicator,
                          const ColorScheme& colors, int blockRow, const GridSort& sort,
                          const BlockFlowItem* rowBlock) {
    if (!m_blockGrid) return blockRow;
    InvalidateRect(m_blockGrid->GetSafeHwnd(), nullptr, FALSE);
    SortedBlockGrid sorted = BuildSortedBlockGrid(blocks, entries, indicator, colors, sort);
    GridFill& fill = sorted.fill;
    m_shownBlocks = std::move(sorted.shown);
    MarkBlockRows(fill, m_shownBlocks, m_blockMarks);
    // The heads and their arrows first: the header's notifications to the
    // list view would otherwise show it the rows half refilled.
    SetSortedHeads(ListGrid::Block, std::move(fill.heads), sorted.sorted);
    m_blockGrid->DeleteNonFixedRows();
    GridCellPusher pusher(*m_blockGrid);
    for (const GridRow& row : fill.rows) pusher.PushRow(row);
    m_blockRows = static_cast<int>(fill.rows.size());
    m_blockFilled = std::move(fill.rows);
    if (rowBlock) {
        const auto shown = std::find(m_shownBlocks.begin(), m_shownBlocks.end(), rowBlock);
        if (shown != m_shownBlocks.end())
            blockRow = static_cast<int>(shown - m_shownBlocks.begin()) + 1;
    }
    SelectGridRow(ViewLevel::Blocks, blockRow + 1);
    FocusGrid(m_blockGrid.get());
    return blockRow;
}

void GridPanel::FillStocks(const BlockFlowItem* block, int indicator, const ColorScheme& colors,
                           const GridSort& sort) {
    if (!m_stockGrid) return;
    InvalidateRect(m_stockGrid->GetSafeHwnd(), nullptr, FALSE);
    if (!block) {
        m_stockGrid->DeleteNonFixedRows();
        m_shownStocks.clear();
        m_stockFilled.clear();
        m_stockRows = 0;
        m_stockSelected = -1;
        SetSortedHeads(ListGrid::Stock, BuildGridHeads(ListGrid::Stock, indicator), {});
        return;
    }
    SortedStockGrid sorted = BuildSortedStockGrid(block->arrStocks, indicator, colors, sort);
    GridFill& fill = sorted.fill;
    // The heads and their arrows first, as for the blocks.
    SetSortedHeads(ListGrid::Stock, std::move(fill.heads), sorted.sorted);
    m_stockGrid->DeleteNonFixedRows();
    m_stockSelected = -1;
    m_shownStocks = std::move(sorted.shown);
    m_stockRows = static_cast<int>(fill.rows.size());
    for (const GridRow& row : fill.rows) {
        // A fresh record for each stock row, starting from an empty text.
        GridCellPusher pusher(*m_stockGrid);
        pusher.PushRow(row);
    }
    m_stockFilled = std::move(fill.rows);
}

void GridPanel::ClearRows() {
    m_shownBlocks.clear();
    m_shownStocks.clear();
    m_blockRows = 0;
    m_stockRows = 0;
    m_blockFilled.clear();
    m_stockFilled.clear();
    m_blockSelected = m_stockSelected = -1;
    if (m_blockGrid) m_blockGrid->DeleteNonFixedRows();
    if (m_stockGrid) m_stockGrid->DeleteNonFixedRows();
    ForgetAllRows(ViewLevel::Blocks);
    ForgetAllRows(ViewLevel::Stocks);
    // The heads stay: the fill that follows a query builds the heads of its
    // rows, and building those of a grid without rows first would build
    // the columns twice with a library that can only build them anew.
}

void GridPanel::Invalidate(ViewLevel level) const {
    const VList* grid = level == ViewLevel::Stocks ? m_stockGrid.get() : m_blockGrid.get();
    if (grid) InvalidateRect(grid->GetSafeHwnd(), nullptr, FALSE);
}

std::vector<int> GridPanel::ColumnWidths(ViewLevel level) const {
    const ListGrid which = level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block;
    std::vector<int> widths;
    if (!GridOf(which)) return widths;
    const int columns = static_cast<int>(HeldOf(which).size());
    for (int k = 0; k < columns; ++k) widths.push_back(ShownWidth(which, k));
    return widths;
}

std::vector<int> GridPanel::BaseColumnWidths(ViewLevel level) const {
    bool dragged = false;
    return BaseWithDrags(level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block, dragged);
}

void GridPanel::SetBaseColumnWidths(ViewLevel level, std::vector<int> widths) {
    const ListGrid which = level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block;
    if (widths.size() != static_cast<size_t>(ColumnCount(which))) return;
    PlanOf(which).base = ClampColumnWidths(std::move(widths));
    PlanOf(which).baseGiven = true;
    const VList* grid = GridOf(which);
    if (grid && RowsOf(which) == 0 && !HeldOf(which).empty()) RepushHeads(which);
}

std::string GridPanel::TextInRow(ViewLevel level, int column, int dataRow) const {
    const VList* grid = GridOf(level);
    return grid ? std::string(grid->GetListData(column, dataRow)) : std::string();
}

std::vector<HWND> GridPanel::FrameWindows() const {
    std::vector<HWND> windows;
    for (IGridCustomScrollFrame* frame : {m_blockFrame.get(), m_stockFrame.get()})
        if (GridCustomScrollFrame* window = FrameWindow(frame))
            windows.push_back(window->GetSafeHwnd());
    return windows;
}

HWND GridPanel::GridWindow(ViewLevel level) const {
    const VList* grid = GridOf(level);
    return grid ? grid->GetSafeHwnd() : nullptr;
}

bool GridPanel::GridHolds(ViewLevel level, HWND window) const {
    const VList* grid = GridOf(level);
    if (!grid || !window) return false;
    return window == grid->GetSafeHwnd() || IsChild(grid->GetSafeHwnd(), window);
}

int GridPanel::SelectedDataRow(ViewLevel level) const {
    const VList* grid = GridOf(level);
    int gridRow = -1;
    if (grid)
        gridRow = m_extension ? m_extension->selectedRow(grid)
                              : (level == ViewLevel::Stocks ? m_stockSelected : m_blockSelected);
    // A row the panel did not fill is no row.
    const int rows = level == ViewLevel::Stocks ? m_stockRows : m_blockRows;
    return gridRow >= 1 && gridRow <= rows ? gridRow - 1 : -1;
}

std::optional<GridNotice> GridPanel::ReadNotice(const NMHDR* header) const {
    if (!header || (header->idFrom != m_blockId && header->idFrom != m_stockId))
        return std::nullopt;
    GridNotice notice;
    notice.level = header->idFrom == m_stockId ? ViewLevel::Stocks : ViewLevel::Blocks;
    // The row follows the header in both notifications.
    const auto* notify = reinterpret_cast<const GridNotify*>(header);
    notice.gridRow = notify->nRow;
    if (header->code == static_cast<UINT>(NM_DBLCLK)) {
        // The grid selects the row it reports; SelectedDataRow checks the
        // range.
        if (notice.gridRow >= 1)
            (notice.level == ViewLevel::Stocks ? m_stockSelected : m_blockSelected) =
                notice.gridRow;
        return notice;
    }
    if (header->code != static_cast<UINT>(NM_CLICK) || notice.gridRow != 0) return std::nullopt;
    // The column is our grid library's addition: taken only when it names a
    // column the grid was given.
    const auto& heads = notice.level == ViewLevel::Stocks ? m_stockHeads : m_blockHeads;
    if (notify->nColumn < 0 || static_cast<size_t>(notify->nColumn) >= heads.size())
        return std::nullopt;
    notice.kind = GridNotice::Kind::HeadClick;
    notice.column = notify->nColumn;
    return notice;
}

void GridPanel::AppendSortMenu(HMENU menu, ViewLevel level, UINT firstId) const {
    const bool stocks = level == ViewLevel::Stocks;
    if (!menu || !GridOf(level)) return;
    const std::vector<SortMenuItem> items = SortMenuItems(
        stocks ? m_stockHeads : m_blockHeads, stocks ? ListGrid::Stock : ListGrid::Block,
        stocks ? m_stockSorted : m_blockSorted);
    if (items.empty()) return;
    HMENU submenu = CreatePopupMenu();
    if (!submenu) return;
    for (const SortMenuItem& item : items) {
        const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuW(submenu, flags, firstId + static_cast<UINT>(item.column),
                    GbkToWide(item.text).c_str());
    }
    // The menu owns the submenu once appended, and destroys it with itself.
    if (!AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                     GbkToWide(kSortMenuName).c_str()))
        DestroyMenu(submenu);
}

int GridPanel::SortColumnOfItem(ViewLevel level, UINT id, UINT firstId) const {
    if (id < firstId) return -1;
    const int column = static_cast<int>(id - firstId);
    const ListGrid which = level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block;
    return IsSortableColumn(which, column) ? column : -1;
}
