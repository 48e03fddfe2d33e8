// WM_CREATE: the two grids and their scroll frames, styled from the scheme.
#include "dialog/fund_flow_dlg.h"
#include "dialog/resource.h"
#include "listview/grid_styling.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace {
constexpr DWORD kGridStyle = 0x50010000;  // child, visible, tab stop
constexpr int kGridReserved = 1280;
}  // namespace

int CFundFlowDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (DefaultProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(lpCreateStruct)) == -1) return -1;
    const ModuleState& state = GetModuleState();
    const ColorScheme& colors = state.colors;

    RECT empty{0, 0, 0, 0};
    m_pBlockFrame = CreateGridCustomScrollFrame(m_hWnd, &empty, kGridStyle, 0);
    m_pBlockGrid =
        CreateGridInFrame(m_hWnd, m_pBlockFrame, kGridReserved, &empty, kGridStyle, IDC_BLOCK_GRID);
    if (m_pBlockFrame) m_pBlockFrame->SetFrameBkColor(colors[BackColor]);

    // The grids keep their own copies of the font; ours lives for this handler.
    ScopedFont listFont(CreateSchemeFont(state.fonts, ListFont));
    if (m_pBlockGrid) StyleGrid(m_pBlockGrid, colors, state.fonts, listFont);

    m_pStockFrame = CreateGridCustomScrollFrame(m_hWnd, &empty, kGridStyle, 0);
    m_pStockGrid =
        CreateGridInFrame(m_hWnd, m_pStockFrame, kGridReserved, &empty, kGridStyle, IDC_STOCK_GRID);
    if (m_pStockFrame) m_pStockFrame->SetFrameBkColor(colors[BackColor]);
    if (m_pStockGrid) StyleGrid(m_pStockGrid, colors, state.fonts, listFont);
    return 0;
}
