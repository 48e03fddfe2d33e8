// A click on a grid's head, or the head's item in the grid menu's 排序: the
// grid's sort steps on (that column descending, then ascending, then back to
// the statistic's order) and the grid is filled again in the new order. The
// statistics' lists, which the chart ranks, are never reordered.
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "listview/grid_order.h"

void FundFlowDialog::OnGridHeadClick(const NMHDR* header) {
    // The panel reads the click, and takes its column only within the grid.
    const std::optional<GridNotice> notice = m_grids.ReadNotice(header);
    if (notice && notice->kind == GridNotice::Kind::HeadClick)
        SortGridBy(notice->level, notice->column);
}

void FundFlowDialog::SortGridBy(ViewLevel level, int column) {
    // The row numbers count the rows as shown: nothing to sort by.
    const bool stocks = level == ViewLevel::Stocks;
    if (!IsSortableColumn(stocks ? ListGrid::Stock : ListGrid::Block, column)) return;
    const GridSort next = NextSort(m_view.Sort(level), column);
    if (next == m_view.Sort(level)) return;
    m_view.SetSort(level, next);
    SaveSettings();
    // While a run rebuilds the statistics the update step reads nothing; the
    // run's end fills the grid in the new order.
    Refresh();
}
