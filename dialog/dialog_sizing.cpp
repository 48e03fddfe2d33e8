// The window's size: the minimum it may be sized to and the toolbar it is
// measured from. The size handler itself is part of the update step.
#include "chart/chart_geometry.h"
#include "dialog/fund_flow_dialog.h"

void FundFlowDialog::CaptureToolbar() {
    // The windows made at run time are the display's, not the toolbar's; the
    // chart's smallest plot above its name band, in the fonts in use.
    std::vector<HWND> made = m_grids.FrameWindows();
    made.push_back(m_stockBlocks.ListWindow());
    m_toolbar.Capture(m_hWnd, made, chart::kControlBandHeight,
                      chart::MinDisplayHeight(m_chart.NameBandRows(m_host.fonts)));
}

void FundFlowDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    DefaultProc(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(info));
    if (info) m_toolbar.ApplyMinimum(m_hWnd, *info);
}
