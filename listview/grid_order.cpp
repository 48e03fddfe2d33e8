#include "listview/grid_order.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

// Largest first, a value that is no number after every number.
bool LargerFirst(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // Plain a > b would make a NaN equal to every number, which is no consistent order and leaves
    // std::sort undefined. Here (5, NaN) gives true, while (NaN, 5) and (NaN, NaN) give false, so
    // NaNs form one equal group at the end.
    if (aNan || bNan) return !aNan && bNan;
    return a > b;
}

// Sorts by value first and asks tieLess only when neither value comes before the other, which
// includes two NaNs. tieLess must be a strict order itself, since it is asked both ways.
template <typename Item, typename TieLess>
std::vector<Item*> ByStatistic(const std::vector<Item*>& items, int indicator, TieLess tieLess) {
    std::vector<Item*> order;
    order.reserve(items.size());
    for (Item* item : items)
        if (item) order.push_back(item);
    std::sort(order.begin(), order.end(), [&](const Item* a, const Item* b) {
        const double va = IndicatorValue(*a, indicator);
        const double vb = IndicatorValue(*b, indicator);
        if (LargerFirst(va, vb)) return true;
        if (LargerFirst(vb, va)) return false;
        if (tieLess(*a, *b)) return true;
        if (tieLess(*b, *a)) return false;
        // Records alike in every compared field: any fixed order will do.
        return std::less<const Item*>()(a, b);
    });
    return order;
}

std::string NameOf(const BlockFlowItem& b) { return RecordName(b.szName, sizeof b.szName); }
std::string NameOf(const StockFlowItem& s) { return RecordName(s.szName, sizeof s.szName); }
std::string CodeOf(const StockFlowItem& s) { return RecordName(s.szCode, sizeof s.szCode); }

// The two counts of an "up/total" text; a part that is no number reads 0.
std::pair<long long, long long> Counts(const std::string& text) {
    // "12/340" gives {12, 340}, "7" gives {7, 0} and "-/5" gives {0, 5}. A number too large for
    // long long also reads 0.
    long long up = 0;
    long long total = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (std::from_chars(begin, end, up).ec != std::errc()) up = 0;
    const char* slash = std::find(begin, end, '/');
    if (slash != end && std::from_chars(slash + 1, end, total).ec != std::errc()) total = 0;
    return {up, total};
}

// How a column's cells compare. Unset cells (the flow columns without a
// statistic) are all equal.
struct CellOrder {
    bool counts = false;  // the block grid's "up/total" column

    // -1, 0 or 1 for a before, equal to or after b, smallest first.
    int Compare(const GridCell& a, const GridCell& b) const {
        // An unset cell comes before a set one, so it is first in an ascending sort and last in a
        // descending one.
        if (!a.set || !b.set) return a.set == b.set ? 0 : (a.set ? -1 : 1);
        // Only a's kind is looked at, so the set cells of one column must share a kind for the
        // order to hold.
        switch (a.kind) {
            case CellKind::Integer:
                return a.nValue < b.nValue ? -1 : (b.nValue < a.nValue ? 1 : 0);
            case CellKind::Double:
                return a.dValue < b.dValue ? -1 : (b.dValue < a.dValue ? 1 : 0);
            case CellKind::Text:
                if (counts) {
                    // The pair compares the first count, then the second: 9/20 comes before 10/12,
                    // although as text "10/12" would come first.
                    const auto ca = Counts(a.text);
                    const auto cb = Counts(b.text);
                    return ca < cb ? -1 : (cb < ca ? 1 : 0);
                }
                // Bytes compared as unsigned, as memcmp does.
                return a.text.compare(b.text) < 0 ? -1 : (b.text.compare(a.text) < 0 ? 1 : 0);
        }
        return 0;
    }
    // Asked before Compare, which would return 0 for a NaN against any number.
    static bool NoNumber(const GridCell& c) {
        return c.set && c.kind == CellKind::Double && std::isnan(c.dValue);
    }
};

// Turns row positions into list indexes by taking off `offset`: with offset 1, the order {3, 1, 2}
// picks items[2], items[0], items[1]. No position may be below `offset`, or the unsigned
// subtraction wraps.
template <typename Item>
std::vector<Item*> Reordered(const std::vector<Item*>& items, const std::vector<size_t>& order,
                             size_t offset) {
    std::vector<Item*> out;
    out.reserve(order.size());
    for (size_t position : order) out.push_back(items[position - offset]);
    return out;
}

// True for an empty order too, so a grid without records is not built twice.
bool IsIdentity(const std::vector<size_t>& order, size_t first) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != first + i) return false;
    return true;
}

}  // namespace

std::vector<BlockFlowItem*> BlocksByStatistic(const std::vector<BlockFlowItem*>& blocks,
                                              int indicator) {
    // Blocks with equal values and equal names are left to the address comparison in ByStatistic.
    return ByStatistic(blocks, indicator, [](const BlockFlowItem& a, const BlockFlowItem& b) {
        return NameOf(a) < NameOf(b);
    });
}

std::vector<StockFlowItem*> StocksByStatistic(const std::vector<StockFlowItem*>& stocks,
                                              int indicator) {
    return ByStatistic(stocks, indicator, [](const StockFlowItem& a, const StockFlowItem& b) {
        const std::string na = NameOf(a);
        const std::string nb = NameOf(b);
        if (na != nb) return na < nb;
        const std::string ca = CodeOf(a);
        const std::string cb = CodeOf(b);
        if (ca != cb) return ca < cb;
        return a.nMarket < b.nMarket;
    });
}

std::vector<size_t> OrderRowsByColumn(const std::vector<GridRow>& rows, size_t first, ListGrid grid,
                                      const GridSort& sort) {
    std::vector<size_t> order;
    // Returns before the subtraction below, which would wrap for a `first` past the end.
    if (first >= rows.size()) return order;
    order.resize(rows.size() - first);
    std::iota(order.begin(), order.end(), first);
    // Also keeps a column that sorts nothing from being used as a cell index.
    if (sort.ByStatistic() || !IsSortableColumn(grid, sort.column)) return order;
    const size_t column = static_cast<size_t>(sort.column);
    CellOrder cells;
    cells.counts = grid == ListGrid::Block && sort.column == kCountColumn;
    // The rows arrive ranked by the statistic, so stability makes that ranking the tie order
    // within equal cells.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const GridCell& a = rows[i].cells[column];
        const GridCell& b = rows[j].cells[column];
        // A value that is no number goes last in either direction.
        const bool aNan = CellOrder::NoNumber(a);
        const bool bNan = CellOrder::NoNumber(b);
        if (aNan || bNan) return !aNan && bNan;
        const int c = cells.Compare(a, b);
        // Descending tests c > 0 and does not negate the ascending test, so equal cells compare
        // false both ways, as a strict order needs.
        return sort.ascending ? c < 0 : c > 0;
    });
    return order;
}

SortedBlockGrid BuildSortedBlockGrid(const std::vector<BlockFlowItem*>& blocks,
                                     const std::vector<StockFlowItem*>& entries, int indicator,
                                     const ColorScheme& scheme, const GridSort& sort) {
    SortedBlockGrid grid;
    grid.shown = BlocksByStatistic(blocks, indicator);
    grid.fill = BuildBlockGrid(grid.shown, entries, indicator, scheme);
    // Data row 0 is the totals row; the blocks follow from row 1.
    const std::vector<size_t> order = OrderRowsByColumn(grid.fill.rows, 1, ListGrid::Block, sort);
    if (!IsIdentity(order, 1)) {
        // Built again in the new order: the fill's reused record and the row
        // numbers follow the rows as shown.
        grid.shown = Reordered(grid.shown, order, 1);
        grid.fill = BuildBlockGrid(grid.shown, entries, indicator, scheme);
    }
    grid.sorted = SortedHeadOf(ListGrid::Block, indicator, sort);
    return grid;
}

SortedStockGrid BuildSortedStockGrid(const std::vector<StockFlowItem*>& stocks, int indicator,
                                     const ColorScheme& scheme, const GridSort& sort) {
    SortedStockGrid grid;
    grid.shown = StocksByStatistic(stocks, indicator);
    grid.fill = BuildStockGrid(grid.shown, indicator, scheme);
    const std::vector<size_t> order = OrderRowsByColumn(grid.fill.rows, 0, ListGrid::Stock, sort);
    if (!IsIdentity(order, 0)) {
        grid.shown = Reordered(grid.shown, order, 0);
        // A stock row is built from its own record, fresh for the row, whose
        // first cell is the row number: the rows in the new order are the
        // ones built, with the number (which every later cell of the row
        // carries along) of their new place. Building them again cost a head
        // click half its row work.
        std::vector<GridRow> rows;
        rows.reserve(order.size());
        for (size_t position : order) rows.push_back(std::move(grid.fill.rows[position]));
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].dataRow = static_cast<int>(i);
            for (GridCell& cell : rows[i].cells)
                if (cell.set) cell.nValue = static_cast<int32_t>(i + 1);
        }
        grid.fill.rows = std::move(rows);
    }
    grid.sorted = SortedHeadOf(ListGrid::Stock, indicator, sort);
    return grid;
}
