// What our grid library offers beyond what the host's own VEKCtrl.dll
// promises: one table of C functions, exported by name. The module never
// imports it; it asks the grid library's module for it at run time and
// checks its version and size, so it loads beside a library that has none.
#pragma once

#include <windows.h>

#include <cstdint>

class CGridCtrl;
class VList;

// The table's first version; a later one only appends functions.
constexpr uint32_t kGridExtensionVersion = 1;
// The exported name of the function that hands the table out.
constexpr char kGridExtensionExport[] = "VekGridExtension";

extern "C" {
struct GridExtension {
    uint32_t cbSize;   // the size of the table the library hands out
    uint32_t version;  // the newest version the library speaks
    // The selected grid row (head row 0); -1 for none.
    int(__cdecl* selectedRow)(const CGridCtrl* grid);
    // Draws every data row as selected (nonzero) or the selected row only.
    void(__cdecl* highlightAllRows)(CGridCtrl* grid, int all);
    // The width a column shows now, the user's drag included; 0 for none.
    int(__cdecl* columnWidth)(const VList* grid, int column);
    // The data row under a point in the grid's client area; -1 for none.
    int(__cdecl* dataRowAt)(const CGridCtrl* grid, POINT client);
    // A data row's rectangle in the grid's client area; 0 for none.
    int(__cdecl* dataRowRect)(const CGridCtrl* grid, int dataRow, RECT* rect);
};

// The table when the library speaks `version` or a later one, else null.
using GridExtensionLookup = const GridExtension*(__cdecl*)(uint32_t version);
}
