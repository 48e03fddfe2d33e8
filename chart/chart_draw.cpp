// Drawing primitives of the chart: solid fills, vertical gradients, arrows
// and lines.
#include "chart/chart_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/chart_primitives.h"
#include "win/scoped_gdi.h"

namespace chart {

void DrawLine(HDC dc, const Line& line, COLORREF color) {
    ScopedSelectObject selectPen(dc, GetStockObject(DC_PEN));
    const COLORREF old = SetDCPenColor(dc, color);
    DrawLine(dc, line);
    SetDCPenColor(dc, old);
}

void DrawLine(HDC dc, const Line& line) {
    MoveToEx(dc, line.from.x, line.from.y, nullptr);
    LineTo(dc, line.to.x, line.to.y);
}

void FillSolid(HDC dc, int x, int y, int cx, int cy, COLORREF color) {
    // The DC's own brush: a solid brush of any colour without creating one,
    // which matters for the many bands of the gradients.
    ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF previous = SetDCBrushColor(dc, color);
    PatBlt(dc, x, y, cx, cy, PATCOPY);
    SetDCBrushColor(dc, previous);
}

namespace {

// Bands next to each other in one colour as one solid fill of the DC's own
// brush, selected once.
void FillBands(HDC dc, const std::vector<ColorBand>& bands) {
    ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF previous = GetDCBrushColor(dc);
    for (size_t i = 0; i < bands.size();) {
        // Bands run from the bottom up, each directly above the last.
        Rect run = bands[i].rect;
        size_t next = i + 1;
        while (next < bands.size() && bands[next].color == bands[i].color &&
               bands[next].rect.bottom == run.top) {
            run.top = bands[next].rect.top;
            ++next;
        }
        SetDCBrushColor(dc, bands[i].color);
        PatBlt(dc, run.left, run.top, Width(run), Height(run), PATCOPY);
        i = next;
    }
    SetDCBrushColor(dc, previous);
}

// The bands laid into one column of pixels that one transfer widens to the
// rectangle: the same pixels in one call.
void TransferBands(HDC dc, const RECT& rc, const std::vector<ColorBand>& bands) {
    int first = rc.top;
    for (const ColorBand& band : bands) first = std::min(first, band.rect.top);
    const int rows = rc.bottom - first;
    std::vector<uint32_t> column(static_cast<size_t>(rows), 0);
    for (const ColorBand& band : bands) {
        const uint32_t pixel = (static_cast<uint32_t>(GetRValue(band.color)) << 16) |
                               (static_cast<uint32_t>(GetGValue(band.color)) << 8) |
                               GetBValue(band.color);
        for (int y = std::max(band.rect.top, first); y < band.rect.bottom && y < rc.bottom; ++y)
            column[static_cast<size_t>(y - first)] = pixel;
    }
    const BITMAPINFO info = TopDownDibInfo(1, rows);
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, rc.left, first, rc.right - rc.left, rows, 0, 0, 1, rows, column.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

// Up to this width one widened column is faster than a fill per band; wider
// areas (the plot background) fill faster band by band.
constexpr int kColumnTransferWidth = 64;

}  // namespace

void FillGradient(HDC dc, const RECT& rc, COLORREF top, COLORREF bottom) {
    // A chart paint has thousands of bands, most of them in the block bars'
    // narrow gradient parts, so the calls per band count.
    const std::vector<ColorBand> bands = GradientBands(FromRECT(rc), top, bottom);
    if (bands.empty() || rc.right <= rc.left) return;
    if (rc.right - rc.left <= kColumnTransferWidth) {
        TransferBands(dc, rc, bands);
    } else {
        FillBands(dc, bands);
    }
}

void DrawArrow(HDC dc, const RECT& rc, COLORREF color, char direction) {
    const auto shape = ArrowGeometry(FromRECT(rc), direction);
    if (!shape) return;
    // The DC's own pen and brush in the arrow's colour: nothing is created.
    ScopedSelectObject selectPen(dc, GetStockObject(DC_PEN));
    ScopedSelectObject selectBrush(dc, GetStockObject(DC_BRUSH));
    const COLORREF oldPen = SetDCPenColor(dc, color);
    const COLORREF oldBrush = SetDCBrushColor(dc, color);
    POINT triangle[3];
    for (int i = 0; i < 3; ++i) triangle[i] = POINT{shape->triangle[i].x, shape->triangle[i].y};
    Polygon(dc, triangle, 3);
    const RECT shaft = ToRECT(shape->shaft);
    PatBlt(dc, shaft.left, shaft.top, shaft.right - shaft.left, shaft.bottom - shaft.top, PATCOPY);
    SetDCBrushColor(dc, oldBrush);
    SetDCPenColor(dc, oldPen);
}

}  // namespace chart
