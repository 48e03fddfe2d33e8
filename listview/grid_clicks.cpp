/*
 * Turns a double-click on a grid row into a decision that the caller carries out; nothing here
 * changes the view or calls the host. Notification rows count the head as row 0, so each decision
 * first subtracts one to get the data row. The name read from the grid is then matched against the
 * records, and a row that finds no match neither enters a block nor jumps.
 */
#include "listview/grid_clicks.h"

#include <algorithm>
#include <cstring>

#include "listview/grid_rows.h"

int FindStockInView(const std::vector<StockFlowItem*>& stocks, int first, int count,
                    const std::string& name) {
    // Compare as the grid's C string would: up to the first NUL.
    const std::string wanted = name.c_str();
    const long long size = static_cast<long long>(stocks.size());
    const long long begin = std::max<long long>(first, 0);
    // Widened before adding, since first + count could overflow an int.
    const long long end = std::min<long long>(static_cast<long long>(first) + count, size);
    for (long long i = begin; i < end; ++i) {
        const StockFlowItem* stock = stocks[static_cast<size_t>(i)];
        if (stock && RecordName(stock->szName, sizeof stock->szName) == wanted) {
            // The position is relative to first, not to the list: with first 10, a match at index
            // 12 returns 2.
            return static_cast<int>(i - first);
        }
    }
    return count;
}

BlockClick DecideBlockGridDblClick(int gridRow, bool hasData, bool enabled,
                                   const RowNameReader& readName, const BlockFinder& findBlock) {
    BlockClick click;
    // Negative rows cannot come from the grid; treat them like the head row.
    if (gridRow <= 0 || !hasData || !enabled) return click;
    click.blockRow = gridRow - 1;
    // Set before the name is looked up, so a row whose block is not found still becomes the
    // remembered row.
    click.action = BlockClickAction::RememberRow;
    const std::string name = readName ? readName(click.blockRow) : std::string();
    // The name alone is not enough: a block with the same name in a lower row goes on to the
    // lookup below.
    if (click.blockRow == 0 && name == kTotalsRowName) {
        click.action = BlockClickAction::EnterMarket;
        return click;
    }
    BlockFlowItem* block = findBlock ? findBlock(name) : nullptr;
    if (!block) return click;  // never enter the stock level without a block
    click.action = BlockClickAction::EnterBlock;
    click.blockName = name;
    click.block = block;
    click.stockTotal = block->nStockCount;
    click.stockCount = block->nStockCount;
    click.firstItem = 0;
    return click;
}

BlockFlowItem* ShownBlockInRow(const std::vector<BlockFlowItem*>& shown, int dataRow,
                               const std::string& name) {
    // Data row 0 holds the totals, so row 3 shows shown[2] and the last valid row equals the
    // list's size.
    if (dataRow < 1 || static_cast<size_t>(dataRow - 1) >= shown.size()) return nullptr;
    BlockFlowItem* block = shown[static_cast<size_t>(dataRow - 1)];
    if (!block || RecordName(block->szName, sizeof block->szName) != name) return nullptr;
    return block;
}

StockClick DecideStockGridDblClick(int gridRow, bool hasData, bool enabled,
                                   const RowNameReader& readName,
                                   const std::vector<StockFlowItem*>& shownRows) {
    StockClick click;
    if (gridRow <= 0 || !hasData || !enabled || !readName) return click;
    // This grid has no totals row to skip: notification row 1 is shownRows[0].
    const size_t dataRow = static_cast<size_t>(gridRow - 1);
    if (dataRow >= shownRows.size() || !shownRows[dataRow]) return click;
    const StockFlowItem* stock = shownRows[dataRow];
    // The row's text must still name the stock at that position; otherwise the default answer, no
    // jump and index -1, goes back.
    if (readName(gridRow - 1) != RecordName(stock->szName, sizeof stock->szName)) return click;
    click.jump = true;
    click.index = gridRow - 1;
    const std::string code = RecordName(stock->szCode, sizeof stock->szCode);
    // Copies the characters without a terminator into the zeroed array, so the code must fit its
    // eight bytes.
    std::memcpy(click.code.data(), code.data(), code.size());  // the rest stays zero
    click.market = stock->nMarket;
    return click;
}
