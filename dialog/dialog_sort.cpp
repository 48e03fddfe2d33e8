// A click on a grid's head: the grid's sort steps on (that column
// descending, then ascending, then back to the statistic's order) and the
// grid is filled again in the new order. The statistics' lists, which the
// chart ranks, are never reordered.
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "listview/grid_order.h"

void FundFlowDialog::OnGridHeadClick(const NMHDR* header) {
    if (!header) return;
    const auto* notify = reinterpret_cast<const GridNotify*>(header);
    if (notify->nRow != 0) return;  // only the head row sorts
    const bool stocks = header->idFrom == IDC_STOCK_GRID;
    const ViewLevel level = stocks ? ViewLevel::Stocks : ViewLevel::Blocks;
    // The row numbers count the rows as shown: nothing to sort by.
    if (!IsSortableColumn(stocks ? ListGrid::Stock : ListGrid::Block, notify->nColumn)) return;
    const GridSort next = NextSort(m_view.Sort(level), notify->nColumn);
    if (next == m_view.Sort(level)) return;
    m_view.SetSort(level, next);
    SaveSettings();
    // While a run rebuilds the statistics the update step reads nothing; the
    // run's end fills the grid in the new order.
    Refresh();
}
