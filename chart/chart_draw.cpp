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

uint32_t DibPixel(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// One column of pixels from row `first` down to `last` (not included), which
// one transfer widens to the columns `left` .. `right` - 1.
class PixelColumn {
public:
    PixelColumn(int first, int last)
        : m_first(first), m_pixels(static_cast<size_t>(std::max(0, last - first)), 0) {}
    // Rows `top` .. `bottom` - 1 in `color`, within the column.
    void Fill(int top, int bottom, COLORREF color) {
        const uint32_t pixel = DibPixel(color);
        const int last = m_first + static_cast<int>(m_pixels.size());
        for (int y = std::max(top, m_first); y < bottom && y < last; ++y)
            m_pixels[static_cast<size_t>(y - m_first)] = pixel;
    }
    // The bands in turn, each within the column.
    void Fill(const std::vector<ColorBand>& bands) {
        for (const ColorBand& band : bands) Fill(band.rect.top, band.rect.bottom, band.color);
    }
    void Transfer(HDC dc, int left, int right) const {
        const int rows = static_cast<int>(m_pixels.size());
        if (rows == 0 || right <= left) return;
        const BITMAPINFO info = TopDownDibInfo(1, rows);
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, left, m_first, right - left, rows, 0, 0, 1, rows, m_pixels.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }

private:
    int m_first;
    std::vector<uint32_t> m_pixels;
};

// The first row the bands reach: the last band may stand above the
// rectangle it belongs to.
int FirstBandRow(const std::vector<ColorBand>& bands, int top) {
    for (const ColorBand& band : bands) top = std::min(top, band.rect.top);
    return top;
}

// The bands laid into one column of pixels that one transfer widens to the
// rectangle: the same pixels in one call.
void TransferBands(HDC dc, const RECT& rc, const std::vector<ColorBand>& bands) {
    PixelColumn column(FirstBandRow(bands, rc.top), rc.bottom);
    column.Fill(bands);
    column.Transfer(dc, rc.left, rc.right);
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

void DrawDotGrid(HDC dc, const std::vector<int>& rows, const std::vector<int>& columns,
                 COLORREF color) {
    if (rows.empty() || columns.empty()) return;
    const auto [left, right] = std::minmax_element(columns.begin(), columns.end());
    const int width = *right - *left + 1;
    // A one-bit mask of one row with a 1 at every dot's column (padded to 16
    // bits, as CreateBitmap takes rows), set onto each row in turn: the
    // transfer's cost goes by the pixels it covers.
    const int stride = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride), 0);
    for (int x : columns) {
        const int col = x - *left;
        bits[static_cast<size_t>(col / 8)] |= static_cast<BYTE>(0x80 >> (col % 8));
    }
    ScopedBitmap mask(CreateBitmap(width, 1, 1, 1, bits.data()));
    ScopedMemDC maskDC(dc);
    if (!mask || !maskDC) {
        for (int y : rows)
            for (int x : columns) SetPixelV(dc, x, y, color);
        return;
    }
    ScopedSelectObject selectMask(maskDC, mask);
    // The mask's 0 bits come out as the text colour and its 1 bits as the
    // background colour of `dc`: black and white make it all zeros and all
    // ones, so the raster operation (brush where the mask is set, the
    // destination elsewhere: (D ^ P) & S ^ D, DSPDxax) sets the dots alone.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF oldBrush = SetDCBrushColor(dc, color);
    constexpr DWORD kBrushWhereSourceSet = 0x00E20746;
    for (int y : rows) BitBlt(dc, *left, y, width, 1, maskDC, 0, 0, kBrushWhereSourceSet);
    SetDCBrushColor(dc, oldBrush);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

void DrawBars(HDC dc, const std::vector<BarPaint>& bars) {
    ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF previous = GetDCBrushColor(dc);
    COLORREF selected = previous;
    for (const BarPaint& bar : bars) {
        const RECT rc = ToRECT(bar.rect);
        if (bar.gradients.empty()) {
            if (bar.fill != selected) {
                SetDCBrushColor(dc, bar.fill);
                selected = bar.fill;
            }
            PatBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
            continue;
        }
        bool oneColumn = rc.right > rc.left && rc.right - rc.left <= kColumnTransferWidth;
        // Parts of the bar's columns within its rows (a part of no height
        // draws nothing).
        for (const Gradient& part : bar.gradients)
            oneColumn = oneColumn &&
                        (part.rect.bottom <= part.rect.top ||
                         (part.rect.left == bar.rect.left && part.rect.right == bar.rect.right &&
                          part.rect.top >= bar.rect.top && part.rect.bottom <= bar.rect.bottom));
        if (!oneColumn) {
            FillSolid(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, bar.fill);
            for (const Gradient& part : bar.gradients)
                FillGradient(dc, ToRECT(part.rect), part.top, part.bottom);
            selected = GetDCBrushColor(dc);
            continue;
        }
        // The fill and the gradients over it, in the order they are painted,
        // in one column: a part's last band may reach above the part, even
        // above the bar.
        std::vector<std::vector<ColorBand>> parts;
        int first = rc.top;
        for (const Gradient& part : bar.gradients) {
            parts.push_back(GradientBands(part.rect, part.top, part.bottom));
            first = FirstBandRow(parts.back(), first);
        }
        // Every part lies within the bar, and the rows above it that the
        // bands reach run on to its top: the column holds no row left
        // unpainted.
        PixelColumn column(first, rc.bottom);
        column.Fill(rc.top, rc.bottom, bar.fill);
        for (const std::vector<ColorBand>& bands : parts) column.Fill(bands);
        column.Transfer(dc, rc.left, rc.right);
    }
    SetDCBrushColor(dc, previous);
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
