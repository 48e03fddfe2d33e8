// Mouse handlers of the chart. Input is taken only while no run is in
// progress (m_bEnabled); each ends with the default processing.
// TODO(chart): handle hit areas, range drags, hover tracking and bar
// double-clicks from the chart geometry.
#include "dialog/fund_flow_dlg.h"

namespace {
LPARAM PointParam(POINT point) { return MAKELPARAM(point.x, point.y); }
}  // namespace

void CFundFlowDlg::OnLButtonDown(UINT nFlags, POINT point) {
    if (m_bEnabled) m_bButtonDown = TRUE;
    DefaultProc(WM_LBUTTONDOWN, nFlags, PointParam(point));
}

void CFundFlowDlg::OnLButtonUp(UINT nFlags, POINT point) {
    m_bButtonDown = FALSE;
    m_bDragRight = FALSE;
    m_bDragLeft = FALSE;
    DefaultProc(WM_LBUTTONUP, nFlags, PointParam(point));
}

void CFundFlowDlg::OnMouseMove(UINT nFlags, POINT point) {
    m_ptMouse = point;
    DefaultProc(WM_MOUSEMOVE, nFlags, PointParam(point));
}

void CFundFlowDlg::OnLButtonDblClk(UINT nFlags, POINT point) {
    DefaultProc(WM_LBUTTONDBLCLK, nFlags, PointParam(point));
}
