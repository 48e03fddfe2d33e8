// Drawing operations of the chart.
// TODO(chart): title, frame, gradients, arrows, names, bars and the range bar
// are drawn from the portable chart geometry; until it lands they draw
// nothing and the chart shows its background only.
#include "dialog/fund_flow_dlg.h"

void CFundFlowDlg::DrawChartTitle(HDC, const RECT&) {}

void CFundFlowDlg::DrawChartFrame(HDC, const RECT& rcDisplay, double, RECT& rcPlot) {
    rcPlot = rcDisplay;
}

void CFundFlowDlg::FillGradient(HDC, const RECT&, COLORREF, COLORREF) {}

void CFundFlowDlg::FillSolid(HDC, int, int, int, int, COLORREF) {}

void CFundFlowDlg::DrawArrow(HDC, const RECT&, COLORREF, char) {}

void CFundFlowDlg::DrawBlockNames(HDC, const RECT&, COLORREF, int, int) {}

void CFundFlowDlg::DrawStockNames(HDC, const RECT&, COLORREF, int, int) {}

void CFundFlowDlg::DrawBars(HDC, const RECT&, double, int, int) {}

void CFundFlowDlg::DrawRangeBar(HDC, const RECT&, double, int, int) {}

void CFundFlowDlg::DrawBlockTip(HDC) {}

void CFundFlowDlg::DrawStockTip(HDC) {}
