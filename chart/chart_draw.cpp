// Drawing primitives of the chart and its frame: solid fills, vertical
// gradients, arrows, the title, and the axes, backgrounds, track, value lines,
// labels and legend. Each operation draws what the chart geometry computes
// and restores whatever it selected into the DC.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "chart/chart_labels.h"
#include "chart/chart_primitives.h"
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

// Text settings put back on scope exit.
class ScopedTextStyle {
public:
    ScopedTextStyle(HDC dc, COLORREF color, int bkMode)
        : m_dc(dc), m_color(SetTextColor(dc, color)), m_bkMode(SetBkMode(dc, bkMode)) {}
    ~ScopedTextStyle() {
        SetBkMode(m_dc, m_bkMode);
        SetTextColor(m_dc, m_color);
    }
    ScopedTextStyle(const ScopedTextStyle&) = delete;
    ScopedTextStyle& operator=(const ScopedTextStyle&) = delete;

private:
    HDC m_dc;
    COLORREF m_color;
    int m_bkMode;
};

void DrawLine(HDC dc, const chart::Line& line) {
    MoveToEx(dc, line.from.x, line.from.y, nullptr);
    LineTo(dc, line.to.x, line.to.y);
}

}  // namespace

void CFundFlowDlg::FillSolid(HDC pDC, int x, int y, int cx, int cy, COLORREF color) {
    // The DC's own brush: a solid brush of any colour without creating one,
    // which matters for the many bands of the gradients.
    ScopedSelectObject brush(pDC, GetStockObject(DC_BRUSH));
    const COLORREF previous = SetDCBrushColor(pDC, color);
    PatBlt(pDC, x, y, cx, cy, PATCOPY);
    SetDCBrushColor(pDC, previous);
}

namespace {

// Bands next to each other in one colour as one solid fill of the DC's own
// brush, selected once.
void FillBands(HDC dc, const std::vector<chart::ColorBand>& bands) {
    ScopedSelectObject brush(dc, GetStockObject(DC_BRUSH));
    const COLORREF previous = GetDCBrushColor(dc);
    for (size_t i = 0; i < bands.size();) {
        // Bands run from the bottom up, each directly above the last.
        chart::Rect run = bands[i].rect;
        size_t next = i + 1;
        while (next < bands.size() && bands[next].color == bands[i].color &&
               bands[next].rect.bottom == run.top) {
            run.top = bands[next].rect.top;
            ++next;
        }
        SetDCBrushColor(dc, bands[i].color);
        PatBlt(dc, run.left, run.top, chart::Width(run), chart::Height(run), PATCOPY);
        i = next;
    }
    SetDCBrushColor(dc, previous);
}

// The bands laid into one column of pixels that one transfer widens to the
// rectangle: the same pixels in one call.
void TransferBands(HDC dc, const RECT& rc, const std::vector<chart::ColorBand>& bands) {
    int first = rc.top;
    for (const chart::ColorBand& band : bands) first = std::min(first, band.rect.top);
    const int rows = rc.bottom - first;
    std::vector<uint32_t> column(static_cast<size_t>(rows), 0);
    for (const chart::ColorBand& band : bands) {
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

void CFundFlowDlg::FillGradient(HDC pDC, const RECT& rc, COLORREF top, COLORREF bottom) {
    // A chart paint has thousands of bands, most of them in the block bars'
    // narrow gradient parts, so the calls per band count.
    const std::vector<chart::ColorBand> bands =
        chart::GradientBands(chart::FromRECT(rc), top, bottom);
    if (bands.empty() || rc.right <= rc.left) return;
    if (rc.right - rc.left <= kColumnTransferWidth) {
        TransferBands(pDC, rc, bands);
    } else {
        FillBands(pDC, bands);
    }
}

void CFundFlowDlg::DrawArrow(HDC pDC, const RECT& rc, COLORREF color, char direction) {
    const auto shape = chart::ArrowGeometry(chart::FromRECT(rc), direction);
    if (!shape) return;
    ScopedPen pen(CreatePen(PS_SOLID, 1, color));
    ScopedBrush brush(CreateSolidBrush(color));
    ScopedSelectObject selectPen(pDC, pen);
    ScopedSelectObject selectBrush(pDC, brush);
    POINT triangle[3];
    for (int i = 0; i < 3; ++i) triangle[i] = POINT{shape->triangle[i].x, shape->triangle[i].y};
    Polygon(pDC, triangle, 3);
    const RECT shaft = chart::ToRECT(shape->shaft);
    FillRect(pDC, &shaft, brush);
}

void CFundFlowDlg::DrawChartTitle(HDC pDC, const RECT& rcDisplay) {
    const ModuleState& state = GetModuleState();
    const std::string text = chart::ChartTitleText(chart::SelectedIndicator(m_comboIndicator));
    ScopedFont font(chart::CreateSchemeFont(state.fonts, ListFont));
    ScopedSelectObject selectFont(pDC, font);
    ScopedTextStyle style(pDC, state.colors[TitleColor], TRANSPARENT);
    const int cx = chart::GbkTextExtent(pDC, text).cx;
    RECT measured = rcDisplay;
    chart::DrawGbkText(pDC, text, measured, DT_CALCRECT | DT_SINGLELINE);
    RECT r = chart::ToRECT(
        chart::ChartTitleRect(chart::FromRECT(rcDisplay), cx, measured.bottom - measured.top));
    chart::DrawGbkText(pDC, text, r, DT_SINGLELINE | DT_VCENTER);
}

void CFundFlowDlg::DrawChartFrame(HDC pDC, const RECT& rcDisplay, double scale, RECT& rcPlot) {
    const ModuleState& state = GetModuleState();
    const chart::ChartPalette palette = chart::PaletteFromScheme(state.colors);
    const int indicator = chart::SelectedIndicator(m_comboIndicator);

    ScopedFont chartFont(chart::CreateSchemeFont(state.fonts, ChartFont));
    ScopedFont listFont(chart::CreateSchemeFont(state.fonts, ListFont));
    SIZE outflow{};
    {
        ScopedSelectObject selectList(pDC, listFont);
        outflow = chart::GbkTextExtent(pDC, chart::kOutflowText);
    }
    ScopedSelectObject selectChart(pDC, chartFont);
    const chart::ChartFrame frame = chart::ComputeChartFrame(
        chart::FromRECT(rcDisplay), indicator, scale,
        [pDC](const std::string& text) { return chart::GbkTextExtent(pDC, text).cx; },
        chart::Size{outflow.cx, outflow.cy}, palette);
    rcPlot = chart::ToRECT(frame.plot);

    ScopedPen axisPen(CreatePen(PS_SOLID, 1, palette.axis));
    ScopedTextStyle style(pDC, palette.axis, TRANSPARENT);
    {
        ScopedSelectObject selectPen(pDC, axisPen);
        DrawLine(pDC, frame.verticalAxis);
        DrawLine(pDC, frame.baseline);
    }
    FillGradient(pDC, chart::ToRECT(frame.trackUpper.rect), frame.trackUpper.top,
                 frame.trackUpper.bottom);
    FillGradient(pDC, chart::ToRECT(frame.trackLower.rect), frame.trackLower.top,
                 frame.trackLower.bottom);
    FillGradient(pDC, rcPlot, frame.plotBackground.top, frame.plotBackground.bottom);
    {
        ScopedSelectObject selectPen(pDC, GetStockObject(BLACK_PEN));
        DrawLine(pDC, frame.trackDivider);
    }
    for (int y : frame.dotRows)
        for (int x : frame.dotColumns) SetPixelV(pDC, x, y, palette.axis);
    for (const chart::LabelPlacement& label : frame.valueLabels)
        if (!label.text.empty()) TextOutGbk(pDC, label.topLeft.x, label.topLeft.y, label.text);

    ScopedSelectObject selectList(pDC, listFont);
    const chart::Legend& legend = frame.legend;
    DrawArrow(pDC, chart::ToRECT(legend.outflowArrow.rect), legend.outflowArrow.color,
              legend.outflowArrow.direction);
    SetTextColor(pDC, palette.down);
    TextOutGbk(pDC, legend.outflowText.x, legend.outflowText.y, chart::kOutflowText);
    SetTextColor(pDC, palette.up);
    DrawArrow(pDC, chart::ToRECT(legend.inflowArrow.rect), legend.inflowArrow.color,
              legend.inflowArrow.direction);
    TextOutGbk(pDC, legend.inflowText.x, legend.inflowText.y, chart::kInflowText);
}
