// CFundFlowDlg: the module's one window, a modeless dialog on template 208.
// It owns the query controls, the statistics object, the two grids with their
// scroll frames and all display state (list or chart, level, chart range,
// hover state and the bar rectangles of the last chart paint).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog/query_progress.h"
#include "engine/flow_items.h"
#include "engine/flow_statistics.h"
#include "hostapi/host_types.h"
#include "vekctrl/grid_library.h"
#include "win/modeless_dialog.h"

// Rectangles of the bars in view; owned, so whoever shrinks or empties the
// array releases the rectangles that leave it.
using BarRectArray = std::vector<std::unique_ptr<RECT>>;

class CFundFlowDlg : public ModelessDialog {
public:
    // pParent: the host's window object, kept and never dereferenced.
    CFundFlowDlg(void* pParent, int nToday);
    ~CFundFlowDlg() override;

    // Creates the window from template 208 of the module's resources.
    bool Create();
    // Destroys the window and deletes the object. While a query is on the
    // stack (its pump may dispatch the host's own close), the object lives on
    // until the query has returned, and is deleted then.
    static void Destroy(CFundFlowDlg* dialog);

    // Template and data exchange.
    BOOL OnInitDialog();
    void DoDataExchange(BOOL bSaveAndValidate);
    BOOL UpdateData(BOOL bSaveAndValidate);
    void FillPeriodCombo();
    void FillIndicatorCombo();
    void EnableQueryControls(BOOL bEnable);
    static void DateToHostTime(int yyyymmdd, HostTime& out);

    // Small handlers.
    void OnListDisplay();
    void OnChartDisplay();
    void OnSize(UINT nType, int cx, int cy);
    void OnBack();
    HBRUSH OnCtlColor(UINT msg, HDC dc, HWND control);
    void OnDestroy();
    void OnOK();
    void OnCancel();

    // Period and query.
    void OnSelChangePeriod();
    void OnQuery();

    // Background.
    BOOL OnEraseBkgnd(HDC pDC);

    // Grids.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL BuildBlockGridHeads();
    BOOL BuildStockGridHeads();
    void OnSelChangeIndicator();
    void FillBlockGrid();
    void FillStockGrid();
    void AddStockRow(int row, const StockFlowItem& stock);
    void OnDblClickBlockGrid(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnDblClickStockGrid(NMHDR* pNotifyStruct, LRESULT* pResult);
    int FindStockInView(const std::string& name) const;

    // Chart.
    void OnPaint();
    void OnPrintClient(HDC dc);
    void PaintListDisplay(GridCustomScrollFrame* pBlockFrame, GridCustomScrollFrame* pStockFrame);
    void PaintChartDisplay(HDC paintDC, const RECT& client);
    void DrawChartTitle(HDC pDC, const RECT& rcDisplay);
    void DrawChartFrame(HDC pDC, const RECT& rcDisplay, double scale, RECT& rcPlot);
    void FillGradient(HDC pDC, const RECT& rc, COLORREF top, COLORREF bottom);
    void FillSolid(HDC pDC, int x, int y, int cx, int cy, COLORREF color);
    void DrawArrow(HDC pDC, const RECT& rc, COLORREF color, char direction);
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnMouseMove(UINT nFlags, POINT point);
    void OnLButtonUp(UINT nFlags, POINT point);
    void OnLButtonDblClk(UINT nFlags, POINT point);
    void DrawBlockTip(HDC pDC);
    void DrawStockTip(HDC pDC);
    void DrawBlockNames(HDC pDC, const RECT& rcBand, COLORREF color, int first, int count);
    void DrawStockNames(HDC pDC, const RECT& rcBand, COLORREF color, int first, int count);
    void DrawBars(HDC pDC, const RECT& rcPlot, double scale, int first, int count);
    void DrawRangeBar(HDC pDC, const RECT& rcBand, double pitch, int first, int count);

    void* GetParentObject() const { return m_pParent; }

    // Members, in the order of the class's description.
    HWND m_comboIndicator = nullptr;  // 7006
    HWND m_dtEnd = nullptr;           // 7012
    HWND m_dtStart = nullptr;         // 7011
    HWND m_comboPeriod = nullptr;     // 7001
    int m_nDisplayMode = 1;           // 0 list, 1 chart
    HWND m_progress = nullptr;        // 7018
    std::string m_strProgress;        // text of static 7017, GBK
    HWND m_btnBack = nullptr;         // 7008
    RECT m_rcDisplay{};
    RECT m_rcHoverBar{};
    int m_nFirstBar = 0;
    int m_nBlockBars = 0;
    int m_nBlockTotal = 0;
    int m_nStockBars = 0;
    int m_nStockTotal = 0;
    int m_nHoverStock = -1;
    int m_nHoverBlock = -1;
    BOOL m_bDragLeft = FALSE;
    BOOL m_bDragRight = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bButtonDown = FALSE;
    RECT m_rcLeftHandle{};
    RECT m_rcRightHandle{};
    POINT m_ptMouse{};
    int m_nChartWidth = 0;
    double m_dBarPitch = 0.0;
    int m_nBlockRow = 0;
    BOOL m_bDrillDown = FALSE;
    BOOL m_bHasData = FALSE;
    int m_nToday = 0;
    HostTime m_tmStart{};
    HostTime m_tmEnd{};
    HostTime m_tmToday{};
    std::string m_strBlock;
    BarRectArray m_arrBlockBars;
    BarRectArray m_arrStockBars;
    CFlowStatistics* m_pStatistics = nullptr;
    BlockFlowItem* m_pSelBlock = nullptr;
    VList* m_pBlockGrid = nullptr;
    IGridCustomScrollFrame* m_pBlockFrame = nullptr;
    VList* m_pStockGrid = nullptr;
    IGridCustomScrollFrame* m_pStockFrame = nullptr;

protected:
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    void InvalidateDisplay();
    void BindControl(HWND& control, int id);
    int SelectedPeriod() const;

    void* m_pParent = nullptr;
    HWND m_radioList = nullptr;     // 7009
    HWND m_radioChart = nullptr;    // 7010
    HWND m_progressText = nullptr;  // 7017
    QueryProgress m_queryProgress;
    bool m_bQueryRunning = false;
    bool m_bDeleteAfterQuery = false;
};
