// What the window shows of the results: the display (list, chart or 逐日) and
// the statistic, the level (all blocks, or the stocks of one block), the
// block selected, the items in view at each level and the
// item under the pointer. Portable; the dialog changes it only through these
// transitions, and the chart and the grids are drawn from it.
//
// Invariants after every transition: each level's range lies within its
// list (first + count <= total, count >= 1 while the list has an item), and
// the hover item of a level is -1 or a position within that level's view.
#pragma once

#include <string>

#include "engine/daily_view.h"
#include "engine/flow_items.h"
#include "engine/grid_sort.h"
#include "engine/item_range.h"
#include "hostapi/host_types.h"

enum class ViewLevel { Blocks, Stocks };

// The displays of the radio group 7009/7010/7030, numbered as the settings
// file keeps them.
enum class DisplayMode { List = 0, Chart = 1, Daily = 2 };

class ViewState {
public:
    // The display shown and the statistic (kIndicator*) its figures are
    // ranked and shown by. The controls report the user's choices here; the
    // update step reads them from here only.
    DisplayMode Display() const { return m_display; }
    void SetDisplay(DisplayMode display) { m_display = display; }
    int Statistic() const { return m_statistic; }
    // -1 for none (a combo with no selection), whose figures the chart and
    // the grids show without a statistic; any other value outside the five
    // is not taken.
    void SetStatistic(int indicator) {
        if (indicator >= kNoStatistic && indicator <= kLastIndicator) m_statistic = indicator;
    }
    static constexpr int kNoStatistic = -1;

    ViewLevel Level() const { return m_level; }
    bool AtStocks() const { return m_level == ViewLevel::Stocks; }

    // The range of the level shown, and of each level.
    const ItemRange& Range() const { return AtStocks() ? m_stockRange : m_blockRange; }
    const ItemRange& BlockRange() const { return m_blockRange; }
    const ItemRange& StockRange() const { return m_stockRange; }

    // The block whose stocks are (or were last) shown, null when none: a
    // record of the statistics, valid until the next query resets the view.
    BlockFlowItem* SelectedBlock() const { return m_selectedBlock; }
    const std::string& SelectedBlockName() const { return m_selectedName; }
    // The block grid's data row that is selected when the grid shows (0 is
    // the totals row).
    int BlockRow() const { return m_blockRow; }

    // The position in view of the item under the pointer at the level shown,
    // -1 for none.
    int Hover() const { return AtStocks() ? m_stockHover : m_blockHover; }

    // The row order of the grid of `level`; kept across queries.
    const GridSort& Sort(ViewLevel level) const {
        return level == ViewLevel::Stocks ? m_stockSort : m_blockSort;
    }
    void SetSort(ViewLevel level, const GridSort& sort) {
        (level == ViewLevel::Stocks ? m_stockSort : m_blockSort) = sort;
    }

    // A query has ended with `blockTotal` blocks: the block level with every
    // block in view and no block selected; the grids keep their sorts.
    void ResetAfterQuery(int blockTotal);
    // The stocks of `block` (named `name`, `stockTotal` members) from the
    // first one, from the chart or the block grid.
    void EnterBlock(BlockFlowItem* block, const std::string& name, int stockTotal);
    // The block grid's row to select from now on, and the block it shows
    // (null for the totals row): a new sort of the grid moves the selection
    // with the block.
    void RememberBlockRow(int dataRow, const BlockFlowItem* block = nullptr) {
        m_blockRow = dataRow;
        m_blockRowItem = block;
    }
    const BlockFlowItem* BlockRowItem() const { return m_blockRowItem; }
    // Back to the block level with all `blockTotal` blocks in view.
    void Back(int blockTotal);
    // A new range at the level shown (a handle drag); made sound first.
    void SetRange(const ItemRange& range);
    // The list of the level shown holds `total` items now (it was ranked or
    // rebuilt): the range is brought within it.
    void FitRange(int total);
    // The item under the pointer at the level shown; outside the view reads -1.
    void SetHover(int position);

    // The 逐日 display: its days in view, its hover and the blocks compared;
    // a query resets it.
    const DailyView& Daily() const { return m_daily; }
    DailyView& EditDaily() { return m_daily; }

    // The keyboard's highlighted item is the hover of the level shown, so
    // its tip and hit area are those of a hovered item. As a list entry: -1
    // for none.
    int HighlightedItem() const;
    // The highlight moved by `steps` entries (from none: the first item in
    // view going right, the last going left), or to the list's first or last
    // entry; the view follows, keeping its count, so the item stays in view.
    void MoveHighlight(int steps);
    void HighlightFirst();
    void HighlightLast();
    // The view moved by `pages` of its count; the highlight keeps its place
    // in the view.
    void Page(int pages);
    // A view of `count` items around the highlighted entry (the middle of the
    // view when none), which stays highlighted.
    void ZoomAroundHighlight(int count);
    // A view of `count` items around list entry `item` (the wheel's item
    // under the pointer); the highlight keeps its entry while it stays in view.
    void ZoomAround(int item, int count);
    // Every item of the level's list in view; the highlight keeps its entry.
    void ShowAll();
    // The range and highlight of the level shown, for the moves of
    // item_range.h, and the result of one of them made the level's.
    HighlightedRange Highlighted() const;
    void Apply(const HighlightedRange& view);

private:
    ItemRange& CurrentRange() { return AtStocks() ? m_stockRange : m_blockRange; }
    int& CurrentHover() { return AtStocks() ? m_stockHover : m_blockHover; }
    void DropHoverOutsideView();

    DisplayMode m_display = DisplayMode::Chart;
    int m_statistic = kIndicatorNetVolumeRatio;
    ViewLevel m_level = ViewLevel::Blocks;
    ItemRange m_blockRange;
    ItemRange m_stockRange;
    BlockFlowItem* m_selectedBlock = nullptr;
    std::string m_selectedName;
    int m_blockRow = 0;
    const BlockFlowItem* m_blockRowItem = nullptr;
    int m_blockHover = -1;
    int m_stockHover = -1;
    GridSort m_blockSort;
    GridSort m_stockSort;
    DailyView m_daily;
};
