// The items of the context menus: a grid's (复制, 全选, 导出CSV…, 排序 ▸ its
// columns) and a chart bar's (复制). A menu opens with TPM_RETURNCMD, so its
// items are plain ids that reach no message map.
#pragma once

enum ContextMenuItem : int {
    kMenuCopy = 1,
    kMenuSelectAll = 2,
    kMenuExport = 3,
    kMenuSignedBars = 4,   // the chart's 正负柱, checked while it is on
    kMenuSortFirst = 100,  // 排序 ▸ column k: kMenuSortFirst + k
};
