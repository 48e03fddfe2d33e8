// The extension table of our grid library (grid_extension.h). A build with
// VEKCTRL_NO_EXTENSION exports no table, as the host's library, so tests can
// run the module beside a library whose lookup fails.
#include "vekctrl/grid_extension.h"

// commctrl.h needs windows.h first
#include <commctrl.h>

#include "vekctrl/grid_impl.h"
#include "vekctrl/grid_library.h"

#ifndef VEKCTRL_NO_EXTENSION
namespace {

int __cdecl SelectedRow(const CGridCtrl* grid) { return grid ? grid->GetSelectedRow() : -1; }

void __cdecl HighlightAll(CGridCtrl* grid, int all) {
    if (grid) grid->HighlightAllRows(all != 0);
}

int __cdecl ColumnWidth(const VList* grid, int column) {
    return grid ? grid->GetColumnWidth(column) : 0;
}

int __cdecl DataRowAt(const CGridCtrl* grid, POINT client) {
    if (!grid || !grid->GetSafeHwnd()) return -1;
    LVHITTESTINFO hit{};
    hit.pt = client;
    const int row = static_cast<int>(
        SendMessageW(grid->GetSafeHwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return row >= 0 && row < grid->GetDataRowCount() ? row : -1;
}

int __cdecl DataRowRect(const CGridCtrl* grid, int dataRow, RECT* rect) {
    if (!grid || !grid->GetSafeHwnd() || !rect || dataRow < 0 || dataRow >= grid->GetDataRowCount())
        return 0;
    RECT item{};
    item.left = LVIR_BOUNDS;
    if (!SendMessageW(grid->GetSafeHwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(dataRow),
                      reinterpret_cast<LPARAM>(&item)))
        return 0;
    *rect = item;
    return 1;
}

const GridExtension kExtension = {
    sizeof(GridExtension), kGridExtensionVersion, &SelectedRow,
    &HighlightAll,         &ColumnWidth,          &DataRowAt,
    &DataRowRect,
};

}  // namespace

extern "C" __declspec(dllexport) const GridExtension* __cdecl VekGridExtension(uint32_t version) {
    return version <= kGridExtensionVersion ? &kExtension : nullptr;
}
#endif
