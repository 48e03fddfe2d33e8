// Drawing primitives of the chart: solid fills, vertical gradients, arrows
// and lines. Each restores whatever it selected into the DC.
#pragma once

#include <windows.h>

#include "chart/chart_types.h"

namespace chart {

// A solid rectangle through the DC's own brush (no brush is created).
void FillSolid(HDC dc, int x, int y, int cx, int cy, COLORREF color);
// A vertical gradient from `top` to `bottom` over `rc`.
void FillGradient(HDC dc, const RECT& rc, COLORREF top, COLORREF bottom);
// The arrow of `direction` ('L', 'R') in `rc`, in `color`.
void DrawArrow(HDC dc, const RECT& rc, COLORREF color, char direction);
void DrawLine(HDC dc, const Line& line);
// The line in `color`, through the DC's own pen.
void DrawLine(HDC dc, const Line& line, COLORREF color);

}  // namespace chart
