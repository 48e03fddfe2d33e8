// The list display: the block grid and the stock grid with their scroll
// frames, owned here from creation to destruction, their heads and rows
// filled from the statistics, and the one of the level shown placed over the
// display area. It never reads the dialog. Heads name the units of the rows
// they head, so a fill builds them with its rows; a grid without rows shows
// the heads of the chosen statistic in 万.
//
// The grid library stays behind this class: the dialog asks it what a grid's
// notification says, which row is selected and where its windows are, and
// never holds a grid or frame of the library. The panel calls only what the
// host's own library promises; what our library does beyond that (a head
// click naming its column, a header with sort arrows, the extension table of
// vekctrl/grid_extension.h) is looked up or checked as it arrives, and each
// feature built on it has a way that needs none: the grid menu's 排序, the
// row the panel itself selected last, the widths it gave, the rows it filled.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "engine/grid_sort.h"
#include "engine/view_state.h"
#include "hostapi/scheme.h"
#include "listview/grid_heads.h"
#include "listview/grid_input.h"
#include "listview/grid_marks.h"
#include "listview/grid_table.h"

struct GridExtension;

class VList;
class IGridCustomScrollFrame;

// The grid library's objects, deleted through its own functions.
struct GridDeleter {
    void operator()(VList* grid) const;
};
struct FrameDeleter {
    void operator()(IGridCustomScrollFrame* frame) const;
};
using GridHolder = std::unique_ptr<VList, GridDeleter>;
using FrameHolder = std::unique_ptr<IGridCustomScrollFrame, FrameDeleter>;

// What a grid's notification to its parent says, read by the panel.
struct GridNotice {
    enum class Kind { DoubleClick, HeadClick };
    Kind kind = Kind::DoubleClick;
    ViewLevel level = ViewLevel::Blocks;
    int gridRow = 0;  // head row 0, data row r is r + 1
    int column = -1;  // a head click's column, within the grid's columns
};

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

    // Shows the frame of `level` over `display` and hides the other. The
    // columns of both grids share the width beyond the sum of their base
    // widths; a narrower display keeps the base widths and the grid scrolls.
    // A grid without rows takes its widths now, one with rows at its next
    // fill (which rebuilds its heads).
    void Place(ViewLevel level, const RECT& display, const ColorScheme& colors);
    void HideAll();

    // The heads, the totals row (over the distinct stocks of `entries`, one
    // entry per block membership) and one row per block in the order of
    // `sort`; the row showing `rowBlock` is selected, or data row `blockRow`
    // when that block is null or not shown, and the grid takes the focus.
    // Returns the data row selected.
    int FillBlocks(const std::vector<BlockFlowItem*>& blocks,
                   const std::vector<StockFlowItem*>& entries, int indicator,
                   const ColorScheme& colors, int blockRow, const GridSort& sort = {},
                   const BlockFlowItem* rowBlock = nullptr);
    // The block rows the next fills mark (grid_marks.h).
    void SetBlockMarks(std::vector<RowMark> marks) { m_blockMarks = std::move(marks); }
    // The heads and one row per stock of `block` (null: no rows) in the order
    // of `sort`.
    void FillStocks(const BlockFlowItem* block, int indicator, const ColorScheme& colors,
                    const GridSort& sort = {});
    // The records of the rows as the last fill showed them: block-grid data
    // row j shows ShownBlocks()[j - 1] (row 0 is the totals row), stock-grid
    // data row i ShownStocks()[i].
    const std::vector<BlockFlowItem*>& ShownBlocks() const { return m_shownBlocks; }
    const std::vector<StockFlowItem*>& ShownStocks() const { return m_shownStocks; }
    // Both grids without data rows. Their heads stay until the next fill or
    // BuildHeads, which gives a grid without rows the heads of one.
    void ClearRows();
    // The frame of `level` was made.
    bool HasFrame(ViewLevel level) const {
        return (level == ViewLevel::Stocks ? m_stockFrame : m_blockFrame) != nullptr;
    }
    // The grid of `level` was made.
    bool HasGrid(ViewLevel level) const { return GridOf(level) != nullptr; }
    // The frames' windows, which the window's own layout leaves to the panel.
    std::vector<HWND> FrameWindows() const;
    // The grid window of `level`, where the keyboard focus goes; null
    // without a grid.
    HWND GridWindow(ViewLevel level) const;
    // `window` is the grid of `level` or a window inside it (its header).
    bool GridHolds(ViewLevel level, HWND window) const;
    // The selected data row of the grid of `level`; -1 for none.
    int SelectedDataRow(ViewLevel level) const;

    // A notification from one of the grids: a double-click (NM_DBLCLK, with
    // the grid row) or a click on a head (NM_CLICK at the head row, with a
    // column: an addition of our grid library the host's need not send). A
    // head click whose column lies outside the grid's columns, or any other
    // notification, reads as nothing.
    std::optional<GridNotice> ReadNotice(const NMHDR* header) const;

    // The grid menu's 排序 submenu (grid_sort_menu.h): one item per sortable
    // column of the grid of `level`, the head shown as sorted checked, with
    // ids from `firstId` on (firstId + column); appended to `menu`. The
    // column of a chosen item, or -1.
    void AppendSortMenu(HMENU menu, ViewLevel level, UINT firstId) const;
    int SortColumnOfItem(ViewLevel level, UINT id, UINT firstId) const;
    // Asks the grid of `level` to repaint its rows.
    void Invalidate(ViewLevel level) const;

    // The widths the columns of the grid of `level` show now, a width the
    // user dragged included; empty without a grid.
    std::vector<int> ColumnWidths(ViewLevel level) const;
    // The widths the columns of `level` are sized from before a wider
    // display stretches them: the user's own (read or dragged), else the
    // heads' defaults; empty without a grid or heads.
    std::vector<int> BaseColumnWidths(ViewLevel level) const;
    // Widths the user chose, as the base the extra width is shared over in
    // place of the default widths; clamped into range. A list with another
    // number of widths than the grid has columns is not taken.
    void SetBaseColumnWidths(ViewLevel level, std::vector<int> widths);

    // The text of column 1 of a data row of a grid.
    std::string NameInRow(ViewLevel level, int dataRow) const {
        return TextInRow(level, 1, dataRow);
    }
    // The text of a cell of a data row of a grid ("" outside the grid).
    std::string TextInRow(ViewLevel level, int column, int dataRow) const;

    // Copy and export (grid_copy.cpp). A selection of all rows is ours: the
    // grids select one row; Ctrl+A or 全选 sets it, a click or a move of the
    // selection in that grid drops it.
    void SelectAllRows(ViewLevel level);
    void ForgetAllRows(ViewLevel level);
    bool AllRowsSelected(ViewLevel level) const;
    // The grid of `level` as shown: its heads, and every data row (the totals
    // row first) or the selected row only (none selected: no row).
    ShownTable TableOf(ViewLevel level, bool allRows) const;
    // What a copy takes: the whole grid while all rows are selected.
    ShownTable CopiedTable(ViewLevel level) const { return TableOf(level, AllRowsSelected(level)); }
    // Selects the data row under `screen`; false over no row.
    bool SelectRowAt(ViewLevel level, POINT screen);
    // A screen point at the selected row (the grid's top left without one),
    // where a menu asked for from the keyboard opens.
    POINT SelectedRowPoint(ViewLevel level) const;
    // Sets `level` to the level of the grid whose window, or whose frame's
    // window, is `window`.
    bool LevelOfWindow(HWND window, ViewLevel& level) const;

private:
    // The tests read the grids and frames themselves.
    friend struct GridPanelProbe;

    // What the columns of one grid are sized from.
    struct ColumnPlan {
        std::vector<int> base;     // chosen by the user; empty: the heads' defaults
        int available = 0;         // the width of the grid's rows in the area it was placed in
        bool baseGiven = false;    // the base was given since the grid's last push of heads
        std::vector<int> applied;  // the base the last push was sized from
    };

    VList* GridOf(ListGrid which) const {
        return which == ListGrid::Stock ? m_stockGrid.get() : m_blockGrid.get();
    }
    HWND HeaderOf(ListGrid which) const {
        return which == ListGrid::Stock ? m_stockHeader : m_blockHeader;
    }
    std::vector<GridHead>& HeldOf(ListGrid which) {
        return which == ListGrid::Stock ? m_stockHeads : m_blockHeads;
    }
    ColumnPlan& PlanOf(ListGrid which) {
        return which == ListGrid::Stock ? m_stockColumns : m_blockColumns;
    }
    const ColumnPlan& PlanOf(ListGrid which) const {
        return which == ListGrid::Stock ? m_stockColumns : m_blockColumns;
    }
    const std::vector<GridHead>& HeldOf(ListGrid which) const {
        return which == ListGrid::Stock ? m_stockHeads : m_blockHeads;
    }
    // Pushes `heads`, with the widths of the plan, unless the grid holds them
    // already (a push also removes the grid's rows); true when pushed.
    bool SetHeads(ListGrid which, std::vector<GridHead> heads);
    // The same, with `sorted` shown by the header's own arrows where the
    // grid's header draws them, else by a mark on the head's text.
    void SetSortedHeads(ListGrid which, std::vector<GridHead> heads, const SortedHead& sorted);
    // The held heads again, with the plan's widths now.
    void RepushHeads(ListGrid which);
    // The plan's widths into `heads`.
    void ApplyPlan(ListGrid which, std::vector<GridHead>& heads);
    // Widths the user dragged since the last push become the base; true when
    // there were any.
    bool KeepDraggedWidths(ListGrid which);
    std::vector<int> BaseWithDrags(ListGrid which, bool& dragged) const;

    VList* GridOf(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockGrid.get() : m_blockGrid.get();
    }
    void HookInput(HWND parent);
    int RowsOf(ListGrid which) const {
        return which == ListGrid::Stock ? m_stockRows : m_blockRows;
    }
    // The width column `column` shows now: the user's drag through the
    // extension, else the width last pushed.
    int ShownWidth(ListGrid which, int column) const;
    // SelectRows, remembered.
    void SelectGridRow(ViewLevel level, int gridRow);

    UINT m_blockId = 0;  // the grids' control ids, which their notifications carry
    UINT m_stockId = 0;
    int m_indicator = -1;                // the statistic of the heads of grids without rows
    std::vector<GridHead> m_blockHeads;  // what each grid holds
    std::vector<GridHead> m_stockHeads;
    std::vector<BlockFlowItem*> m_shownBlocks;  // the records of the rows, in row order
    std::vector<RowMark> m_blockMarks;
    std::vector<StockFlowItem*> m_shownStocks;
    ColumnPlan m_blockColumns;
    ColumnPlan m_stockColumns;
    FrameHolder m_blockFrame;
    GridHolder m_blockGrid;
    FrameHolder m_stockFrame;
    GridHolder m_stockGrid;
    // The grid library's extension table; null beside a library without one.
    const GridExtension* m_extension = nullptr;
    // Off the grid windows before the grids go.
    GridInputHook m_blockInput;
    GridInputHook m_stockInput;
    int m_blockRows = 0;  // the data rows each grid was last filled with
    int m_stockRows = 0;
    std::vector<GridRow> m_blockFilled;  // those rows, read back by a copy or an export
    std::vector<GridRow> m_stockFilled;
    // The grid row each grid selected last as far as the panel knows: its
    // own SelectRows and the double-clicks the grid reported. A notice is
    // read through a const panel, hence mutable.
    mutable int m_blockSelected = -1;
    mutable int m_stockSelected = -1;
    SortedHead m_blockSorted;  // the head each grid shows as sorted
    SortedHead m_stockSorted;
    // Each grid's header window where it is a list view's (null otherwise),
    // found once: asking the grid on every fill is a message to it, which
    // our library answers by first bringing its row count up to date, so a
    // fill after the rows were emptied laid the list out twice.
    HWND m_blockHeader = nullptr;
    HWND m_stockHeader = nullptr;
    bool m_allBlocks = false;  // all rows of the block grid selected
    bool m_allStocks = false;
};
