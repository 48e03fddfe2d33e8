// The items of the context menus: a grid's (复制, 全选, 导出CSV…, on a block
// row 打开领涨股 / 打开最大净流入股, 排序 ▸ its columns) and the chart's (复制
// on a bar; 全部股票 at the block level; 正负柱). A menu opens with
// TPM_RETURNCMD, so its items are plain ids that reach no message map.
#pragma once

enum ContextMenuItem : int {
    kMenuCopy = 1,
    kMenuSelectAll = 2,
    kMenuExport = 3,
    kMenuSignedBars = 4,  // the chart's 正负柱, checked while it is on
    kMenuAllStocks = 5,   // the chart's, at the block level: the whole market's stocks
    // The block grid's selected row: its 领涨股, its 最大净流入股 to the host.
    kMenuOpenTopChange = 6,
    kMenuOpenTopNet = 7,
    kMenuSortFirst = 100,  // 排序 ▸ column k: kMenuSortFirst + k
};
