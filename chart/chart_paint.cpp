// The chart branch of the paint handler: drawn off screen into one bitmap the
// size of the client area, copied to the screen in one transfer of the
// display area. Every chart paint ranks the list it shows again.
#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "chart/chart_level.h"
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace {

// The chart of the level shown, over the background and title already in dc.
void DrawLevel(CFundFlowDlg& dlg, HDC dc) {
    const int indicator = chart::SelectedIndicator(dlg.m_comboIndicator);
    int* count = nullptr;
    if (dlg.m_bDrillDown) {
        ShowWindow(dlg.m_btnBack, SW_SHOW);
        if (!dlg.m_pSelBlock || dlg.m_pSelBlock->arrStocks.empty()) return;
        dlg.m_pStatistics->SortBlockStocks(dlg.m_strBlock, indicator);
        count = &dlg.m_nStockBars;
    } else {
        ShowWindow(dlg.m_btnBack, SW_HIDE);
        dlg.m_nBlockTotal = dlg.m_pStatistics->BlockCount();
        if (dlg.m_nBlockTotal == 0) return;
        dlg.m_pStatistics->SortBlocks(indicator);
        count = &dlg.m_nBlockBars;
    }
    const chart::LevelList list = chart::ShownList(dlg);
    // The first and the last item in view are read below: a range that does
    // not fit the list (none in view, or past its end) is brought within it,
    // and kept so, so that the mouse handlers meet the bars as painted.
    const chart::ChartRange range =
        chart::ClampRange(chart::ChartRange{dlg.m_nFirstBar, *count, list.Size()});
    dlg.m_nFirstBar = range.first;
    *count = range.count;

    // Ranked, so the first and the last item hold the largest absolute value;
    // without an indicator every value is 0.
    const double scale = chart::ChartScale(list.Value(range.first, indicator),
                                           list.Value(range.first + range.count - 1, indicator));
    RECT plot{};
    dlg.DrawChartFrame(dc, dlg.m_rcDisplay, scale, plot);
    const RECT band =
        chart::ToRECT(chart::NameBand(chart::FromRECT(dlg.m_rcDisplay), chart::FromRECT(plot)));
    dlg.m_dBarPitch = chart::RangePitch(plot.right - plot.left, range.total);
    const COLORREF nameColor = GetModuleState().colors[NameColor];
    if (dlg.m_bDrillDown) {
        dlg.DrawStockNames(dc, band, nameColor, range.first, range.count);
    } else {
        dlg.DrawBlockNames(dc, band, nameColor, range.first, range.count);
    }
    dlg.DrawBars(dc, plot, scale, range.first, range.count);
    dlg.DrawRangeBar(dc, band, dlg.m_dBarPitch, range.first, range.count);
    if (dlg.m_bDrillDown) {
        dlg.DrawStockTip(dc);
    } else {
        dlg.DrawBlockTip(dc);
    }
    dlg.m_nChartWidth = plot.right - plot.left;
}

}  // namespace

void CFundFlowDlg::PaintChartDisplay(HDC paintDC, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    ScopedMemDC mem(paintDC);
    ScopedBitmap bitmap(CreateCompatibleBitmap(paintDC, width, height));
    if (!mem.get() || !bitmap) return;
    ScopedSelectObject selected(mem, bitmap);
    FillSolid(mem, m_rcDisplay.left, m_rcDisplay.top, m_rcDisplay.right - m_rcDisplay.left,
              m_rcDisplay.bottom - m_rcDisplay.top, GetModuleState().colors[BackColor]);
    DrawChartTitle(mem, m_rcDisplay);
    // While a run rebuilds the statistics only the background and the title
    // show; the Back button keeps its visibility then.
    if (m_bHasData && m_bEnabled && m_pStatistics) DrawLevel(*this, mem);
    BitBlt(paintDC, m_rcDisplay.left, m_rcDisplay.top, m_rcDisplay.right - m_rcDisplay.left,
           m_rcDisplay.bottom - m_rcDisplay.top, mem, m_rcDisplay.left, m_rcDisplay.top, SRCCOPY);
}
