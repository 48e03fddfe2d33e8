// The items of the context menus: a grid's (复制, 全选, 导出CSV…, in the
// block grid 打开领涨股 / 打开最大净流入股 of the row, 排序 ▸ its columns) and a chart bar's
// (复制). A menu opens with TPM_RETURNCMD, so its items are plain ids that reach no message map.
#pragma once

enum ContextMenuItem : int {
    kMenuCopy = 1,
    kMenuSelectAll = 2,
    kMenuExport = 3,
    // The block grid's selected row: its 领涨股, its 最大净流入股 to the host.
    kMenuOpenTopChange = 4,
    kMenuOpenTopNet = 5,
    kMenuSortFirst = 100,  // 排序 ▸ column k: kMenuSortFirst + k
};
