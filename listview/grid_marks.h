// Marks on block rows: the name cell of a marked block takes the mark's
// colour (the blocks picked for the 逐日 comparison, in their lines' colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "listview/grid_rows.h"

struct RowMark {
    std::string name;    // GBK, the block's name
    uint32_t color = 0;  // 0x00BBGGRR
};

// `shown[j - 1]` is the block of data row j of `fill` (row 0 the totals row).
void MarkBlockRows(GridFill& fill, const std::vector<BlockFlowItem*>& shown,
                   const std::vector<RowMark>& marks);
