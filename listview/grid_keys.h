// Keystrokes in the grids, as the dialog hears them: the grid panel hooks
// each grid window and sends the grids' parent kGridKeyMessage for every key
// pressed in a grid (and for F10, which comes as a system key), before the
// grid itself sees it.
//
//   wParam: the virtual key
//   lParam: the level of the grid (ViewLevel) in the low byte, and the
//           modifiers held (kGridKeyCtrl, kGridKeyShift)
//   result: nonzero when the parent handled the key; the grid then does not
//           see it (no move of the selection, no beep)
#pragma once

#include <windows.h>

#include "engine/view_state.h"

constexpr UINT kGridKeyMessage = WM_APP + 0x140;
// Posted to the grids' parent after a click or a key that may have moved a
// grid's selection, once the grid has moved it; wParam: the level (ViewLevel).
constexpr UINT kGridSelectionMessage = WM_APP + 0x141;
constexpr LPARAM kGridKeyLevelMask = 0xFF;
constexpr LPARAM kGridKeyCtrl = 0x100;
constexpr LPARAM kGridKeyShift = 0x200;

inline LPARAM GridKeyFlags(ViewLevel level, bool ctrl, bool shift) {
    return static_cast<LPARAM>(level) | (ctrl ? kGridKeyCtrl : 0) | (shift ? kGridKeyShift : 0);
}
inline ViewLevel GridKeyLevel(LPARAM flags) {
    return (flags & kGridKeyLevelMask) == static_cast<LPARAM>(ViewLevel::Stocks)
               ? ViewLevel::Stocks
               : ViewLevel::Blocks;
}
inline bool GridKeyCtrl(LPARAM flags) { return (flags & kGridKeyCtrl) != 0; }
inline bool GridKeyShift(LPARAM flags) { return (flags & kGridKeyShift) != 0; }
