// A solid fill of a rectangle in any colour without creating a brush: the
// opaque background of an empty text output, in the DC's background colour
// for the one call.
#pragma once

#include <windows.h>

inline void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    if (old != CLR_INVALID) SetBkColor(dc, old);
}
