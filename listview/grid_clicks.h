// What a double-click on a grid row does, decided without a window: the
// dialog reads the notification's row, asks these functions, and applies the
// answer through the view state's transitions or calls the host's jump
// function.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/flow_items.h"

// The position, counted from `first`, of the first stock named `name` among
// the entries first .. first + count - 1 of `stocks`; entries outside the list
// (and null entries) are never read. Returns `count` when none has the name.
// Names compare by their bytes up to the terminating zero.
int FindStockInView(const std::vector<StockFlowItem*>& stocks, int first, int count,
                    const std::string& name);

// Reads the text of column 1 of a data row of the clicked grid
// (VList::GetListData(1, dataRow)).
using RowNameReader = std::function<std::string(int dataRow)>;
// The statistics' FindBlock: the first block of that name, or null.
using BlockFinder = std::function<BlockFlowItem*(const std::string& name)>;

enum class BlockClickAction {
    Ignore,       // head row, no data yet, or a query running: change nothing
    RememberRow,  // a row without a block: the block row to select is blockRow, nothing else
    EnterBlock,   // the block row, then the block's stocks from the first
    EnterMarket,  // the totals row (blockRow 0), then every distinct stock from the first
};

struct BlockClick {
    BlockClickAction action = BlockClickAction::Ignore;
    int blockRow = 0;                // data row to remember (RememberRow, EnterBlock)
    std::string blockName;           // EnterBlock: the name read from the row
    BlockFlowItem* block = nullptr;  // EnterBlock: the block of that name, never null
    int stockTotal = 0;              // EnterBlock: the block's nStockCount
    int stockCount = 0;              // EnterBlock: the same
    int firstItem = 0;               // EnterBlock: 0, the range starts at the first stock
};

// `gridRow` is the notification's row (head row 0, data row r is r + 1). The
// totals row "全部股票" (data row 0) opens the whole market's stocks; a
// block of that name in another row is that block. A name that no block has
// (not possible for rows built from the block list) only remembers the row.
BlockClick DecideBlockGridDblClick(int gridRow, bool hasData, bool enabled,
                                   const RowNameReader& readName, const BlockFinder& findBlock);

// The block that data row `dataRow` of the block grid shows (`shown` are the
// blocks of rows 1 onward, in row order), when that block is named `name`;
// null for the totals row, a row past the list and a grid out of step with
// its rows. Passed as the BlockFinder, it makes a sorted grid open the block
// of the row clicked, also among blocks of one name.
BlockFlowItem* ShownBlockInRow(const std::vector<BlockFlowItem*>& shown, int dataRow,
                               const std::string& name);

struct StockClick {
    bool jump = false;
    int index = -1;              // the data row whose stock is handed to the host
    std::array<char, 8> code{};  // its code, zero-padded: the jump function's first argument
    int16_t market = 0;          // its market: the second argument
};

// `shownRows` are the stocks of the grid's rows in the order shown (data row
// i shows shownRows[i]), so a sorted grid hands on the stock of the row
// clicked. The name read from the row must be that stock's name: a grid out
// of step with its rows gives no jump.
StockClick DecideStockGridDblClick(int gridRow, bool hasData, bool enabled,
                                   const RowNameReader& readName,
                                   const std::vector<StockFlowItem*>& shownRows);

// The constant arguments three to seven of the jump call, passed unchanged.
constexpr int kJumpArgs[5] = {0, -1, 12, 0, 0};
