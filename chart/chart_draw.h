// Drawing primitives of the chart: solid fills, vertical gradients, arrows
// and lines. Each restores whatever it selected into the DC.
#pragma once

#include <windows.h>

#include <vector>

#include "chart/chart_bars.h"
#include "chart/chart_types.h"

namespace chart {

// A solid rectangle through the DC's own brush (no brush is created).
void FillSolid(HDC dc, int x, int y, int cx, int cy, COLORREF color);
// A vertical gradient from `top` to `bottom` over `rc`.
void FillGradient(HDC dc, const RECT& rc, COLORREF top, COLORREF bottom);
// A pixel in `color` at every (column, row) pair of the two lists: the same
// pixels as a SetPixelV each, through one masked transfer.
void DrawDotGrid(HDC dc, const std::vector<int>& rows, const std::vector<int>& columns,
                 COLORREF color);
// The bars in turn, each its solid fill and then its gradients over it: the
// same pixels as FillSolid and FillGradient of each part, a narrow bar with
// gradients in one transfer of its column and the solid bars through one
// selection of the DC's brush.
void DrawBars(HDC dc, const std::vector<BarPaint>& bars);
// The arrow of `direction` ('L', 'R') in `rc`, in `color`.
void DrawArrow(HDC dc, const RECT& rc, COLORREF color, char direction);
void DrawLine(HDC dc, const Line& line);
// The line in `color`, through the DC's own pen.
void DrawLine(HDC dc, const Line& line, COLORREF color);

}  // namespace chart
