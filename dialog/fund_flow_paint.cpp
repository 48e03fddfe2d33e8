// The paint handler's common part: the display area, the display mode from
// the radio group, then the list or the chart branch.
#include "dialog/fund_flow_dlg.h"
#include "win/scoped_gdi.h"

namespace {
constexpr int kBandHeight = 60;

GridCustomScrollFrame* FrameWindow(IGridCustomScrollFrame* frame) {
    return frame ? dynamic_cast<GridCustomScrollFrame*>(frame) : nullptr;
}

void HideFrame(GridCustomScrollFrame* frame) {
    if (frame) ShowWindow(frame->GetSafeHwnd(), SW_HIDE);
}
}  // namespace

void CFundFlowDlg::OnPaint() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_rcDisplay = client;
    m_rcDisplay.top += kBandHeight;
    UpdateData(TRUE);
    ScopedPaintDC dc(m_hWnd);
    GridCustomScrollFrame* blockFrame = FrameWindow(m_pBlockFrame);
    GridCustomScrollFrame* stockFrame = FrameWindow(m_pStockFrame);
    if (m_nDisplayMode == 0) {
        PaintListDisplay(blockFrame, stockFrame);
        return;
    }
    HideFrame(blockFrame);
    HideFrame(stockFrame);
    PaintChartDisplay(dc, client);
}

// PrintWindow under Wine sends only WM_PRINT: the chart is drawn into the
// given DC by the same code. In list display the frames are child windows
// and print themselves.
void CFundFlowDlg::OnPrintClient(HDC dc) {
    if (!dc || m_nDisplayMode == 0) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_rcDisplay = client;
    m_rcDisplay.top += kBandHeight;
    PaintChartDisplay(dc, client);
}
