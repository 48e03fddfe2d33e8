// The background of the control band: only the 60-pixel band is erased, in
// the button-face colour; the display area below is left to the paint handler.
#include "dialog/fund_flow_dlg.h"
#include "win/scoped_gdi.h"

namespace {
constexpr int kBandHeight = 60;
}

BOOL CFundFlowDlg::OnEraseBkgnd(HDC pDC) {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    ScopedRegion band(CreateRectRgnIndirect(&client));
    m_rcDisplay = client;
    m_rcDisplay.top += kBandHeight;
    ScopedRegion display(CreateRectRgnIndirect(&m_rcDisplay));
    if (!band || !display || CombineRgn(band, band, display, RGN_XOR) == ERROR) return FALSE;
    ScopedBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    {
        ScopedWindowOrg origin(pDC, client.left, client.top);
        FillRgn(pDC, band, face);
    }
    return FALSE;
}
