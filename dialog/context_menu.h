// The items of the context menus: a grid's (复制, 全选, 导出CSV…, 排序 ▸ its
// columns) and the chart's (复制 on a bar; 全部股票 at the block level). A menu opens with
// TPM_RETURNCMD, so its items are plain ids that reach no message map.
#pragma once

enum ContextMenuItem : int {
    kMenuCopy = 1,
    kMenuSelectAll = 2,
    kMenuExport = 3,
    kMenuSignedBars = 4,   // the chart's 正负柱, checked while it is on
    kMenuAllStocks = 5,    // the chart's, at the block level: the whole market's stocks
    kMenuSortFirst = 100,  // 排序 ▸ column k: kMenuSortFirst + k
};
