// Construction, the message map, initialisation, data exchange, destruction
// and the small handlers of the fund-flow dialog.
#include "dialog/fund_flow_dlg.h"

#include <commctrl.h>
#include <windowsx.h>

#include "dialog/resource.h"
#include "engine/period.h"
#include "module/module_state.h"
#include "win/gbk_text.h"

namespace {
// The position of a text is its combo index, which SelectedPeriod returns and EnableQueryControls
// compares with kPeriodCustom. A reordering has to be made in the period constants as well. Too
// many texts fail to compile, while too few leave null pointers that FillPeriodCombo would pass
// on.
const char* const kPeriodTexts[kPeriodCount] = {
    "最近一天", "最近一周", "最近1个月", "最近3个月", "最近6个月", "最近1年", "自定义区间",
};
// Indexed like the kIndicator constants: FillIndicatorCombo selects its initial entry by such a
// constant, so the order here decides which text that is.
const char* const kIndicatorTexts[] = {
    "净额(万元)",
    "净量(万股)",
    "占成交额比列",
    "占流通盘比列",
};

void AddComboText(HWND combo, const char* gbk) {
    const std::wstring text = GbkToWide(gbk);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The GET_X/GET_Y macros keep the sign. While the mouse is captured, a point left of the client
// area arrives as, say, -5, which LOWORD would turn into 65531.
POINT PointFromLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

// All three dates start on the same day, so the period is a single day until something changes it.
// No window exists yet; Create makes it.
CFundFlowDlg::CFundFlowDlg(void* pParent, int nToday) : m_nToday(nToday), m_pParent(pParent) {
    DateToHostTime(nToday, m_tmStart);
    DateToHostTime(nToday, m_tmEnd);
    DateToHostTime(nToday, m_tmToday);
}

// The window has to be destroyed in this destructor and not in the base's: WM_DESTROY is sent
// during the DestroyWindow call, and the virtual Dispatch reaches this class only while its own
// destructor is still running.
CFundFlowDlg::~CFundFlowDlg() {
    // The window goes first, so WM_DESTROY releases the grids while the
    // object is still whole.
    DestroyWindow();
    // Null when OnInitDialog never ran, which delete accepts.
    delete m_pStatistics;
    m_pStatistics = nullptr;
    m_pSelBlock = nullptr;
    // Swapping with an empty temporary gives the storage away to be freed at the end of the
    // statement, where clear() may keep the capacity.
    BarRectArray().swap(m_arrBlockBars);
    BarRectArray().swap(m_arrStockBars);
}

bool CFundFlowDlg::Create() {
    // The date picker and progress bar classes must be registered before the template is
    // instantiated, since a dialog whose template names an unknown window class normally fails to
    // create.
    INITCOMMONCONTROLSEX icc{sizeof(icc),
                             ICC_DATE_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    return CreateFromTemplate(ResourceInstance(), IDD_FUND_FLOW);
}

// The leading :: is required: unqualified, the name finds this two-argument member, which hides
// the free function.
void CFundFlowDlg::DateToHostTime(int yyyymmdd, HostTime& out) { out = ::DateToHostTime(yyyymmdd); }

// The message map.
LRESULT CFundFlowDlg::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_PAINT:
            // DefaultProc is not called for this message, so OnPaint itself has to validate the
            // update region; otherwise Windows keeps sending WM_PAINT.
            OnPaint();
            return 0;
        case WM_PRINTCLIENT:
            OnPrintClient(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
            return 0;
        case WM_NOTIFY:
            return OnNotify(wParam, lParam);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORDLG:
            return reinterpret_cast<LRESULT>(
                OnCtlColor(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        default:
            return DefaultProc(msg, wParam, lParam);
    }
}

LRESULT CFundFlowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Notification codes are unique only within a control class, so each branch tests the id and
    // the code together.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_PERIOD_COMBO && code == CBN_SELCHANGE) {
        OnSelChangePeriod();
    } else if (id == IDC_QUERY_BUTTON && code == BN_CLICKED) {
        OnQuery();
    } else if (id == IDC_LIST_RADIO && code == BN_CLICKED) {
        OnListDisplay();
    } else if (id == IDC_CHART_RADIO && code == BN_CLICKED) {
        OnChartDisplay();
    } else if (id == IDC_BACK_BUTTON && code == BN_CLICKED) {
        OnBack();
    } else if (id == IDC_INDICATOR_COMBO && code == CBN_SELCHANGE) {
        OnSelChangeIndicator();
    } else if (id == IDOK && code == BN_CLICKED) {
        OnOK();
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        // BN_CLICKED is 0, so the IDCANCEL that the dialog manager sends for Esc passes this test
        // without any button being clicked.
        OnCancel();
    } else {
        return DefaultProc(WM_COMMAND, wParam, lParam);
    }
    return 0;
}

LRESULT CFundFlowDlg::OnNotify(WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(NM_DBLCLK)) {
        LRESULT result = 0;
        if (header->idFrom == IDC_BLOCK_GRID) {
            OnDblClickBlockGrid(header, &result);
            return result;
        }
        if (header->idFrom == IDC_STOCK_GRID) {
            OnDblClickStockGrid(header, &result);
            return result;
        }
    }
    return DefaultProc(WM_NOTIFY, wParam, lParam);
}

BOOL CFundFlowDlg::OnInitDialog() {
    // Must come first: the combo handles that the fill functions send to are null until this call.
    UpdateData(FALSE);  // binds the controls
    m_queryProgress.Attach(m_hWnd);
    FillPeriodCombo();
    FillIndicatorCombo();
    BuildBlockGridHeads();
    BuildStockGridHeads();
    m_pStatistics = new CFlowStatistics(m_tmStart, m_tmEnd);
    m_pStatistics->SetDates(m_tmStart, m_tmEnd, m_tmEnd);
    ShowWindow(m_progress, SW_HIDE);
    UpdateData(FALSE);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_THICKFRAME);
    // Windows caches the frame, so the style bit set above takes effect only through
    // SWP_FRAMECHANGED. The zero position and size are ignored because of SWP_NOMOVE and
    // SWP_NOSIZE.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

void CFundFlowDlg::DoDataExchange(BOOL bSaveAndValidate) {
    // Controls are bound once, as the class library binds a control member:
    // their handles live as long as the dialog, and finding a child by its id
    // on every paint is a walk over the dialog's children.
    BindControl(m_comboIndicator, IDC_INDICATOR_COMBO);
    BindControl(m_dtEnd, IDC_END_PICKER);
    BindControl(m_dtStart, IDC_START_PICKER);
    BindControl(m_comboPeriod, IDC_PERIOD_COMBO);
    BindControl(m_radioList, IDC_LIST_RADIO);
    BindControl(m_radioChart, IDC_CHART_RADIO);
    // The radio group 7009/7010: its index, -1 when neither is checked.
    if (bSaveAndValidate) {
        // Tested in order, so the list wins should both buttons be checked.
        if (SendMessageW(m_radioList, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            m_nDisplayMode = 0;
        } else if (SendMessageW(m_radioChart, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            m_nDisplayMode = 1;
        } else {
            m_nDisplayMode = -1;
        }
    } else {
        // BM_SETCHECK does not clear the other buttons of a group, so both are written each time;
        // a mode of -1 leaves both unchecked.
        SendMessageW(m_radioList, BM_SETCHECK, m_nDisplayMode == 0 ? BST_CHECKED : BST_UNCHECKED,
                     0);
        SendMessageW(m_radioChart, BM_SETCHECK, m_nDisplayMode == 1 ? BST_CHECKED : BST_UNCHECKED,
                     0);
    }
    BindControl(m_progress, IDC_PROGRESS_BAR);
    BindControl(m_progressText, IDC_PROGRESS_STATIC);
    if (bSaveAndValidate) {
        m_strProgress = GetWindowTextGbk(m_progressText);
    } else {
        m_queryProgress.Attach(m_hWnd);
        m_queryProgress.SetText(m_strProgress.c_str());
    }
    BindControl(m_btnBack, IDC_BACK_BUTTON);
}

void CFundFlowDlg::BindControl(HWND& control, int id) {
    // A handle that is null or whose window is gone is looked up again; a failed lookup leaves
    // null and is retried on the next exchange.
    if (!control || !IsWindow(control)) control = GetDlgItem(m_hWnd, id);
}

// TRUE reads the controls into the members, FALSE writes the members to the controls. Without a
// window nothing is exchanged and FALSE is returned.
BOOL CFundFlowDlg::UpdateData(BOOL bSaveAndValidate) {
    if (!m_hWnd) return FALSE;
    DoDataExchange(bSaveAndValidate);
    return TRUE;
}

// Appends without emptying the combo, so a second call on the same window would double the
// entries.
void CFundFlowDlg::FillPeriodCombo() {
    for (const char* text : kPeriodTexts) AddComboText(m_comboPeriod, text);
    SendMessageW(m_comboPeriod, CB_SETCURSEL, 0, 0);
}

void CFundFlowDlg::FillIndicatorCombo() {
    for (const char* text : kIndicatorTexts) AddComboText(m_comboIndicator, text);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so OnSelChangeIndicator does not run for this initial
    // choice.
    SendMessageW(m_comboIndicator, CB_SETCURSEL, kIndicatorNetVolumeRatio, 0);
}

int CFundFlowDlg::SelectedPeriod() const {
    // CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected.
    return static_cast<int>(SendMessageW(m_comboPeriod, CB_GETCURSEL, 0, 0));
}

void CFundFlowDlg::EnableQueryControls(BOOL bEnable) {
    // Kept besides the disabled controls because disabling a button does not withdraw a click
    // already posted; OnBack tests this flag.
    m_bEnabled = bEnable;
    static const int kControls[] = {IDC_QUERY_BUTTON, IDC_BACK_BUTTON, IDC_INDICATOR_COMBO,
                                    IDC_LIST_RADIO,   IDC_CHART_RADIO, IDC_PERIOD_COMBO};
    for (int id : kControls) EnableWindow(GetDlgItem(m_hWnd, id), bEnable);
    // The pickers follow only for the custom period. With a preset selected they are left as they
    // are, so reopening the controls after a run does not enable them.
    if (SelectedPeriod() == kPeriodCustom) {
        EnableWindow(GetDlgItem(m_hWnd, IDC_END_PICKER), bEnable);
        EnableWindow(GetDlgItem(m_hWnd, IDC_START_PICKER), bEnable);
    }
}

void CFundFlowDlg::InvalidateDisplay() {
    // A null window would mean every window of the desktop.
    if (m_hWnd) InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
}

void CFundFlowDlg::OnListDisplay() { InvalidateDisplay(); }

void CFundFlowDlg::OnChartDisplay() { InvalidateDisplay(); }

void CFundFlowDlg::OnSize(UINT nType, int cx, int cy) {
    DefaultProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
    InvalidateDisplay();
}

void CFundFlowDlg::OnBack() {
    // A posted click can arrive while a run pumps messages; the statistics
    // are being rebuilt then.
    if (!m_bEnabled) return;
    m_bDrillDown = FALSE;
    m_nFirstBar = 0;
    // Back at the block level the chart spans every block again, from the first bar; without
    // statistics both counts are 0.
    m_nBlockBars = m_nBlockTotal = m_pStatistics ? m_pStatistics->BlockCount() : 0;
    m_arrBlockBars.clear();
    m_arrStockBars.clear();
    InvalidateDisplay();
}

HBRUSH CFundFlowDlg::OnCtlColor(UINT msg, HDC dc, HWND control) {
    const LRESULT brush =
        DefaultProc(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    // Set after DefaultProc, so a text colour applied there cannot override the red. The brush it
    // returned still paints the background.
    if (control && GetDlgCtrlID(control) == IDC_HINT_STATIC) SetTextColor(dc, RGB(255, 0, 0));
    return reinterpret_cast<HBRUSH>(brush);
}

void CFundFlowDlg::OnDestroy() {
    DefaultProc(WM_DESTROY, 0, 0);
    // A run still on the stack reports into no window from here on.
    m_queryProgress.Attach(nullptr);
    // Each grid is deleted before its scroll frame, and each pointer is nulled at once, because
    // the object can outlive its window.
    DeleteGrid(m_pBlockGrid);
    m_pBlockGrid = nullptr;
    DeleteGridCustomScrollFrame(m_pBlockFrame);
    m_pBlockFrame = nullptr;
    DeleteGrid(m_pStockGrid);
    m_pStockGrid = nullptr;
    DeleteGridCustomScrollFrame(m_pStockFrame);
    m_pStockFrame = nullptr;
}

// Enter, Esc and the close box end the modeless dialog by hiding it; the
// object and all its state stay for the next KX_ShowFunc.
void CFundFlowDlg::OnOK() { ShowWindow(m_hWnd, SW_HIDE); }

// The dialog manager turns WM_CLOSE into IDCANCEL, which is how the close box arrives here instead
// of destroying the window.
void CFundFlowDlg::OnCancel() { ShowWindow(m_hWnd, SW_HIDE); }
