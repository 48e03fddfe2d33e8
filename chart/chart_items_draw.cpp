// The items in view: their names written vertically under the bars, the bars,
// and the range bar with its thumb and handles. The bar rectangles and the
// handle lines are kept for the mouse handlers.
#include <memory>

#include "chart/bar_names.h"
#include "chart/chart_bars.h"
#include "chart/chart_gdi.h"
#include "chart/chart_level.h"
#include "chart/range_bar.h"
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace {

// The names of entries first .. first + count - 1, one character a line.
template <class VerticalName>
void DrawNames(HDC dc, const RECT& rcBand, COLORREF color, int first, int count,
               VerticalName verticalName) {
    const std::vector<chart::Rect> slots = chart::NameRects(chart::FromRECT(rcBand), count);
    if (slots.empty()) return;  // slots below 15 pixels: no names
    // Locals are destroyed in reverse order, so the old font is selected back into the DC before
    // this one is released.
    ScopedFont font(chart::CreateBarNameFont(GetModuleState().fonts));
    ScopedSelectObject selectFont(dc, font);
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (int k = 0; k < count && k < static_cast<int>(slots.size()); ++k) {
        // k counts slots and first + k counts list entries: with first at 20, slot 3 shows entry
        // 23. An empty text leaves its slot blank, so the names after it keep their places.
        const std::string text = verticalName(first + k);
        if (text.empty()) continue;
        RECT rc = chart::ToRECT(slots[static_cast<size_t>(k)]);
        chart::DrawGbkText(dc, text, rc, DT_CENTER | DT_WORDBREAK);
    }
    // The DC belongs to the caller, so its text colour and background mode are put back.
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

}  // namespace

void CFundFlowDlg::DrawBlockNames(HDC pDC, const RECT& rcBand, COLORREF color, int first,
                                  int count) {
    const chart::LevelList list = chart::ShownList(*this);
    // The lambda holds the list by reference, which is sound because DrawNames calls it only
    // before returning. An entry without a block gives an empty string, which DrawNames skips.
    DrawNames(pDC, rcBand, color, first, count, [&list](int i) {
        const BlockFlowItem* block = list.Block(i);
        return block ? chart::VerticalBlockName(block->szName) : std::string();
    });
}

// Takes the same path as the block names; only the entry lookup and the function that makes the
// text vertical differ.
void CFundFlowDlg::DrawStockNames(HDC pDC, const RECT& rcBand, COLORREF color, int first,
                                  int count) {
    const chart::LevelList list = chart::ShownList(*this);
    DrawNames(pDC, rcBand, color, first, count, [&list](int i) {
        const StockFlowItem* stock = list.Stock(i);
        return stock ? chart::VerticalStockName(stock->szName) : std::string();
    });
}

// Turns the entries in view into bar paints for the level shown, then stores each rectangle and
// paints its bar in one pass, so the stored areas match what was drawn.
void CFundFlowDlg::DrawBars(HDC pDC, const RECT& rcPlot, double scale, int first, int count) {
    const ModuleState& state = GetModuleState();
    const chart::ChartPalette palette = chart::PaletteFromScheme(state.colors);
    const int indicator = chart::SelectedIndicator(m_comboIndicator);
    const chart::LevelList list = chart::ShownList(*this);
    // Values and block counts are both read through this clamped range, so they line up entry by
    // entry.
    const chart::ChartRange range = chart::ClampRange(chart::ChartRange{first, count, list.Size()});
    const std::vector<double> values = chart::LevelValues(list, range, indicator);
    const std::vector<chart::BarPaint> bars =
        m_bDrillDown ? chart::StockBarPaints(chart::FromRECT(rcPlot), scale, values, palette)
                     : chart::BlockBarPaints(chart::FromRECT(rcPlot), scale, values,
                                             chart::LevelBlockCounts(list, range), palette);
    if (bars.empty()) return;  // S of 0 or less: the kept rectangles stay

    // Each level has its own array, so painting one leaves the other's rectangles as they were.
    BarRectArray& kept = m_bDrillDown ? m_arrStockBars : m_arrBlockBars;
    // Matches the array to this paint: surplus rectangles from a longer one go, and the loop fills
    // every slot, including new ones.
    kept.resize(bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        const chart::BarPaint& bar = bars[k];
        kept[k] = std::make_unique<RECT>(chart::ToRECT(bar.rect));
        // The solid fill must come first, since the gradient parts are painted over it and would
        // otherwise be hidden.
        FillSolid(pDC, bar.rect.left, bar.rect.top, chart::Width(bar.rect), chart::Height(bar.rect),
                  bar.fill);
        for (const chart::Gradient& part : bar.gradients)
            FillGradient(pDC, chart::ToRECT(part.rect), part.top, part.bottom);
    }
}

void CFundFlowDlg::DrawRangeBar(HDC pDC, const RECT& rcBand, double pitch, int first, int count) {
    const chart::ChartPalette palette = chart::PaletteFromScheme(GetModuleState().colors);
    const chart::RangeBar bar =
        chart::RangeBarGeometry(chart::FromRECT(rcBand), pitch, first, count, palette);
    // Both lines are stored anew on each call, from the same geometry that is drawn below, so they
    // follow the thumb as first, count or pitch changes.
    m_rcLeftHandle = chart::ToRECT(bar.leftHandleLine);
    m_rcRightHandle = chart::ToRECT(bar.rightHandleLine);
    // The thumb is painted before the arrows, so a handle stays visible wherever it overlaps the
    // thumb.
    FillGradient(pDC, chart::ToRECT(bar.thumbUpper.rect), bar.thumbUpper.top,
                 bar.thumbUpper.bottom);
    FillGradient(pDC, chart::ToRECT(bar.thumbLower.rect), bar.thumbLower.top,
                 bar.thumbLower.bottom);
    DrawArrow(pDC, chart::ToRECT(bar.rightHandle.rect), bar.rightHandle.color,
              bar.rightHandle.direction);
    // Drawn last, so the left arrow lies on top if the two handles overlap.
    DrawArrow(pDC, chart::ToRECT(bar.leftHandle.rect), bar.leftHandle.color,
              bar.leftHandle.direction);
}
