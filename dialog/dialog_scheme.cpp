// A scheme the host sets while the window is open: the charts' kept images
// showed the old colours and fonts, so they go, and the display is laid out
// again (the fonts size the frame, the names and the title).
#include "dialog/fund_flow_dialog.h"

void FundFlowDialog::SchemeChanged() {
    if (!m_hWnd) return;
    m_chart.InvalidateImage();
    m_dailyChart.InvalidateImage();
    m_stockBlocks.SetColors(m_host.colors);
    // The names' font sizes the chart's smallest display area.
    CaptureToolbar();
    Refresh();
    // The band's controls and the grids take their colours from the scheme
    // too.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
