#include "listview/grid_extension_lookup.h"

#include "vekctrl/grid_library.h"

const GridExtension* CheckedGridExtension(const GridExtension* table) {
    if (!table || table->cbSize < sizeof(GridExtension) || table->version < kGridExtensionVersion)
        return nullptr;
    if (!table->selectedRow || !table->highlightAllRows || !table->columnWidth ||
        !table->dataRowAt || !table->dataRowRect)
        return nullptr;
    return table;
}

const GridExtension* FindGridExtension() {
    // The module that holds the grid factory is the grid library, whatever
    // its file is called.
    HMODULE library = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&DeleteGrid)), &library))
        return nullptr;
    const auto lookup = reinterpret_cast<GridExtensionLookup>(
        reinterpret_cast<void*>(GetProcAddress(library, kGridExtensionExport)));
    return lookup ? CheckedGridExtension(lookup(kGridExtensionVersion)) : nullptr;
}
