// The chart branch of the paint handler: drawn off screen into one bitmap the
// size of the client area, copied to the screen in one transfer of the
// display area.
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

void CFundFlowDlg::PaintChartDisplay(HDC paintDC, const RECT& client) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    ScopedMemDC mem(paintDC);
    ScopedBitmap bitmap(CreateCompatibleBitmap(paintDC, width, height));
    if (!mem.get() || !bitmap) return;
    ScopedSelectObject selected(mem, bitmap);
    {
        ScopedBrush back(CreateSolidBrush(GetModuleState().colors[BackColor]));
        FillRect(mem, &m_rcDisplay, back);
    }
    DrawChartTitle(mem, m_rcDisplay);
    // While a run rebuilds the statistics only the background and title show.
    if (m_bHasData && m_bEnabled) {
        if (m_bDrillDown) {
            ShowWindow(m_btnBack, SW_SHOW);
        } else {
            ShowWindow(m_btnBack, SW_HIDE);
            m_nBlockTotal = m_pStatistics ? m_pStatistics->BlockCount() : 0;
        }
    }
    BitBlt(paintDC, m_rcDisplay.left, m_rcDisplay.top, m_rcDisplay.right - m_rcDisplay.left,
           m_rcDisplay.bottom - m_rcDisplay.top, mem, m_rcDisplay.left, m_rcDisplay.top, SRCCOPY);
}
