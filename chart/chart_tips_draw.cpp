// The hover tip of the bar under the mouse, drawn last into the chart image.
#include "chart/chart_gdi.h"
#include "chart/chart_level.h"
#include "chart/chart_tips.h"
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace {

// The tip text for list entry i, or nothing when the entry is not there.
using TipTextFn = std::string (*)(const chart::LevelList&, int, int);

// A null entry becomes an empty string, which DrawTip takes as nothing to draw.
std::string BlockTip(const chart::LevelList& list, int i, int indicator) {
    const BlockFlowItem* block = list.Block(i);
    if (!block) return std::string();
    return chart::BlockTipText(block->szName,
                               chart::TipValue(indicator, IndicatorValue(*block, indicator)));
}

std::string StockTip(const chart::LevelList& list, int i, int indicator) {
    const StockFlowItem* stock = list.Stock(i);
    if (!stock) return std::string();
    return chart::StockTipText(stock->szName,
                               chart::TipValue(indicator, IndicatorValue(*stock, indicator)));
}

// Shared by both levels: the caller supplies the hover position, the bar count and the function
// that reads its kind of entry. Every early return comes before the first change to the DC.
void DrawTip(CFundFlowDlg& dlg, HDC dc, int hoverIndex, int count, TipTextFn tipText) {
    const chart::LevelList list = chart::ShownList(dlg);
    // The hover index counts from the first bar in view, while the list is indexed from its start,
    // so m_nFirstBar goes in here. A negative result means no tip.
    const int item = chart::TipItemIndex(hoverIndex, count, dlg.m_nFirstBar, list.Size());
    if (item < 0) return;
    const std::string text = tipText(list, item, chart::SelectedIndicator(dlg.m_comboIndicator));
    if (text.empty()) return;
    const ModuleState& state = GetModuleState();
    ScopedFont font(chart::CreateSchemeFont(state.fonts, ChartFont));
    // Selected before the layout because the lambda measures with whatever font the DC holds.
    // Declared after the font, it is destroyed first, so the font is out of the DC before its own
    // wrapper goes.
    ScopedSelectObject selectFont(dc, font);
    const chart::Tip tip =
        chart::LayoutTip(text, chart::FromPOINT(dlg.m_ptMouse), chart::FromRECT(dlg.m_rcDisplay),
                         [dc](const std::string& t) { return chart::GbkTextDrawnWidth(dc, t); });
    RECT box = chart::ToRECT(tip.box);
    dlg.FillSolid(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, chart::kWhite);
    // The tip's text stands on its white box.
    const COLORREF oldColor = SetTextColor(dc, state.colors[BackColor]);
    const COLORREF oldBack = SetBkColor(dc, chart::kWhite);
    // The background colour set above only takes effect behind the glyphs in OPAQUE mode.
    const int oldMode = SetBkMode(dc, OPAQUE);
    chart::DrawGbkText(dc, tip.text, box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // The DC belongs to the caller, so its mode and colours are put back.
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldColor);
}

}  // namespace

void CFundFlowDlg::DrawBlockTip(HDC pDC) {
    DrawTip(*this, pDC, m_nHoverBlock, m_nBlockBars, BlockTip);
}

void CFundFlowDlg::DrawStockTip(HDC pDC) {
    DrawTip(*this, pDC, m_nHoverStock, m_nStockBars, StockTip);
}
