// Construction, the message map with its input gate, initialisation and
// destruction of the fund-flow dialog.
#include "dialog/fund_flow_dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include "dialog/resource.h"
#include "dialog/settings_store.h"
#include "dialog/window_snapshot.h"
#include "engine/period.h"
#include "listview/grid_keys.h"
#include "win/gbk_text.h"

namespace {
const char* const kPeriodTexts[kPeriodCount] = {
    "最近一天", "最近一周", "最近1个月", "最近3个月", "最近6个月", "最近1年", "自定义区间",
};
const char* const kIndicatorTexts[] = {
    "净额(万元)",
    "净量(万股)",
    "占流通市值比例",
    "占流通盘比例",
};

// The pickers show the whole date in one form in every locale; the locale's
// long format ran past the control ("2026年12月24日星", "Monday , Nove").
constexpr const wchar_t* kPickerFormat = L"yyyy-MM-dd";

void AddComboText(HWND combo, const char* gbk) {
    const std::wstring text = GbkToWide(gbk);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

POINT PointFromLParam(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

FundFlowDialog::FundFlowDialog(const HostSession& host, HINSTANCE resources, void* parent,
                               int today)
    : m_host(host),
      m_resources(resources),
      m_parent(parent),
      m_today(today),
      m_periodStart(DateToHostTime(today)),
      m_periodEnd(DateToHostTime(today)),
      m_dataEnd(DateToHostTime(today)) {}

FundFlowDialog::~FundFlowDialog() {
    // The window goes first, so WM_DESTROY releases the grids while the
    // object is still whole.
    DestroyWindow();
}

bool FundFlowDialog::Create() {
    INITCOMMONCONTROLSEX icc{sizeof(icc),
                             ICC_DATE_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    return CreateFromTemplate(m_resources, IDD_FUND_FLOW);
}

void FundFlowDialog::Destroy(FundFlowDialog* dialog) {
    if (!dialog) return;
    dialog->DestroyWindow();
    if (dialog->m_queryRunning) {
        // Nothing will show the run's results: it ends after the stock in hand.
        dialog->StopRunningQuery();
        dialog->m_deleteAfterQuery = true;
        return;
    }
    delete dialog;
}

bool FundFlowDialog::IsResultInput(UINT msg, WPARAM wParam, LPARAM lParam) const {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_CONTEXTMENU:
        case kGridKeyMessage:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
            return true;
        case WM_COMMAND: {
            // Esc and the close box still hide the window, Esc and the query
            // button (then "停止") stop the run; Enter checks the gate itself.
            const int id = LOWORD(wParam);
            return id != IDOK && id != IDCANCEL && id != IDC_QUERY_BUTTON;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            return header && header->code == static_cast<UINT>(NM_DBLCLK);
        }
        default:
            return false;
    }
}

// The message map. While the input gate is closed (a run is rebuilding the
// results under the pump of its progress), input that would read or change
// the results gets only the default processing.
LRESULT FundFlowDialog::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_acceptsInput && IsResultInput(msg, wParam, lParam))
        return DefaultProc(msg, wParam, lParam);
    static const UINT inspect = RegisterWindowMessageW(kInspectionMessage);
    if (msg == inspect && inspect != 0) return OnInspect(lParam);
    NoteSettingsChange(msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_PRINTCLIENT:
            OnPrintClient(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_CLOSE:
            // The close box hides the window, also during a run, which goes
            // on; the default would make it the cancel command, which stops
            // a run.
            ShowWindow(m_hWnd, SW_HIDE);
            return 0;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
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
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), PointFromLParam(lParam));
            return 0;
        case WM_GETDLGCODE:
            return OnGetDlgCode();
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_SETFOCUS:
            return OnSetFocus(reinterpret_cast<HWND>(wParam));
        case WM_KILLFOCUS:
            OnKillFocus();
            return DefaultProc(msg, wParam, lParam);
        case WM_NOTIFY:
            return OnNotify(wParam, lParam);
        case WM_CONTEXTMENU:
            OnContextMenu(reinterpret_cast<HWND>(wParam), PointFromLParam(lParam));
            return 0;
        case kGridKeyMessage:
            return OnGridKey(wParam, lParam);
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

LRESULT FundFlowDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_PERIOD_COMBO && code == CBN_SELCHANGE) {
        OnSelChangePeriod();
    } else if (id == IDC_QUERY_BUTTON && code == BN_CLICKED) {
        OnQuery();
    } else if ((id == IDC_LIST_RADIO || id == IDC_CHART_RADIO || id == IDC_DAILY_RADIO) &&
               code == BN_CLICKED) {
        OnDisplayChange();
    } else if (id == IDC_BACK_BUTTON && code == BN_CLICKED) {
        OnBack();
    } else if (id == IDC_INDICATOR_COMBO && code == CBN_SELCHANGE) {
        OnSelChangeIndicator();
    } else if (id == IDOK && code == BN_CLICKED) {
        // Enter: decided by the focused window (dialog_keys.cpp).
        OnEnterKey();
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        // Esc and the close box end the modeless dialog by hiding it; the
        // object and all its state stay for the next KX_ShowFunc. Esc during
        // a run stops the run instead.
        if (!StopRunningQuery()) ShowWindow(m_hWnd, SW_HIDE);
    } else {
        return DefaultProc(WM_COMMAND, wParam, lParam);
    }
    return 0;
}

LRESULT FundFlowDialog::OnNotify(WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(NM_DBLCLK)) {
        if (header->idFrom == IDC_BLOCK_GRID) {
            OnDblClickBlockGrid(header);
            return 0;
        }
        if (header->idFrom == IDC_STOCK_GRID) {
            OnDblClickStockGrid(header);
            return 0;
        }
    }
    if (header && header->code == static_cast<UINT>(NM_CLICK) &&
        (header->idFrom == IDC_BLOCK_GRID || header->idFrom == IDC_STOCK_GRID)) {
        OnGridHeadClick(header);
        return 0;
    }
    return DefaultProc(WM_NOTIFY, wParam, lParam);
}

int FundFlowDialog::OnCreate(LPCREATESTRUCT create) {
    if (DefaultProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) return -1;
    m_grids.Create(m_hWnd, IDC_BLOCK_GRID, IDC_STOCK_GRID, m_host.colors, m_host.fonts);
    return 0;
}

BOOL FundFlowDialog::OnInitDialog() {
    BindControls();
    m_progress.Attach(m_hWnd);
    FillCombos();
    ApplySettings();
    m_headsIndicator = SelectedIndicator();
    m_grids.BuildHeads(m_headsIndicator);
    m_statistics = std::make_unique<CFlowStatistics>(m_periodStart, m_periodEnd);
    m_statistics->SetDates(m_periodStart, m_periodEnd, m_periodEnd);
    for (HWND picker : {m_startPicker, m_endPicker})
        SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(kPickerFormat));
    // The pickers start at the opening date, not the system's: the period
    // selected (the last day) sets them as a choice of it does.
    OnSelChangePeriod();
    ShowWindow(m_progressBar, SW_HIDE);
    // One button checked for the display the window opens with.
    const int shown = m_displayMode == 0   ? IDC_LIST_RADIO
                      : m_displayMode == 2 ? IDC_DAILY_RADIO
                                           : IDC_CHART_RADIO;
    for (int id : {IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_DAILY_RADIO})
        CheckDlgButton(m_hWnd, id, id == shown ? BST_CHECKED : BST_UNCHECKED);
    m_progress.SetText("");
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_THICKFRAME);
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Measured at the template's size, before a remembered placement
    // resizes the window.
    CaptureToolbar();
    ApplyPlacement();
    ForwardControlKeys();
    ComputeDisplayArea();
    Update();
    return TRUE;
}

void FundFlowDialog::BindControls() {
    m_periodCombo = GetDlgItem(m_hWnd, IDC_PERIOD_COMBO);
    m_indicatorCombo = GetDlgItem(m_hWnd, IDC_INDICATOR_COMBO);
    m_backButton = GetDlgItem(m_hWnd, IDC_BACK_BUTTON);
    m_listRadio = GetDlgItem(m_hWnd, IDC_LIST_RADIO);
    m_chartRadio = GetDlgItem(m_hWnd, IDC_CHART_RADIO);
    m_dailyRadio = GetDlgItem(m_hWnd, IDC_DAILY_RADIO);
    m_startPicker = GetDlgItem(m_hWnd, IDC_START_PICKER);
    m_endPicker = GetDlgItem(m_hWnd, IDC_END_PICKER);
    m_progressBar = GetDlgItem(m_hWnd, IDC_PROGRESS_BAR);
}

void FundFlowDialog::FillCombos() {
    for (const char* text : kPeriodTexts) AddComboText(m_periodCombo, text);
    SendMessageW(m_periodCombo, CB_SETCURSEL, 0, 0);
    for (const char* text : kIndicatorTexts) AddComboText(m_indicatorCombo, text);
    SendMessageW(m_indicatorCombo, CB_SETCURSEL, kIndicatorNetVolumeRatio, 0);
}

int FundFlowDialog::SelectedIndicator() const {
    return m_indicatorCombo ? static_cast<int>(SendMessageW(m_indicatorCombo, CB_GETCURSEL, 0, 0))
                            : -1;
}

int FundFlowDialog::SelectedPeriod() const {
    return static_cast<int>(SendMessageW(m_periodCombo, CB_GETCURSEL, 0, 0));
}

// The radio group 7009/7010/7030: its index, -1 when none is checked.
int FundFlowDialog::ReadDisplayMode() const {
    if (SendMessageW(m_listRadio, BM_GETCHECK, 0, 0) == BST_CHECKED) return 0;
    if (SendMessageW(m_chartRadio, BM_GETCHECK, 0, 0) == BST_CHECKED) return 1;
    if (SendMessageW(m_dailyRadio, BM_GETCHECK, 0, 0) == BST_CHECKED) return 2;
    return -1;
}

void FundFlowDialog::EnableQueryControls(bool enable) {
    m_acceptsInput = enable;
    static const int kControls[] = {IDC_QUERY_BUTTON, IDC_BACK_BUTTON, IDC_INDICATOR_COMBO,
                                    IDC_LIST_RADIO,   IDC_CHART_RADIO, IDC_DAILY_RADIO,
                                    IDC_PERIOD_COMBO};
    for (int id : kControls) EnableWindow(GetDlgItem(m_hWnd, id), enable);
    if (SelectedPeriod() == kPeriodCustom) {
        EnableWindow(m_endPicker, enable);
        EnableWindow(m_startPicker, enable);
    }
}

HBRUSH FundFlowDialog::OnCtlColor(UINT msg, HDC dc, HWND control) {
    const LRESULT brush =
        DefaultProc(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (control && GetDlgCtrlID(control) == IDC_HINT_STATIC) SetTextColor(dc, RGB(255, 0, 0));
    return reinterpret_cast<HBRUSH>(brush);
}

void FundFlowDialog::OnDestroy() {
    DefaultProc(WM_DESTROY, 0, 0);
    // A run still on the stack reports into no window from here on.
    m_progress.Attach(nullptr);
    m_grids.Destroy();
}

namespace {
int32_t Ymd(const HostTime& t) { return t.year * 10000 + t.month * 100 + t.day; }
}  // namespace

LRESULT FundFlowDialog::OnInspect(LPARAM lParam) const {
    auto* out = reinterpret_cast<WindowSnapshot*>(lParam);
    if (!out || out->size != sizeof(WindowSnapshot)) return 0;
    WindowSnapshot s;
    s.atStocks = m_view.AtStocks();
    s.blockRange = m_view.BlockRange();
    s.stockRange = m_view.StockRange();
    s.blockRow = m_view.BlockRow();
    const std::string& name = m_view.SelectedBlockName();
    name.copy(s.selectedBlockName, sizeof s.selectedBlockName - 1);
    s.selectedBlock = m_view.SelectedBlock();
    s.periodStart = Ymd(m_periodStart);
    s.periodEnd = Ymd(m_periodEnd);
    s.acceptsInput = m_acceptsInput;
    s.hasResults = m_hasResults;
    s.statistics = m_statistics.get();
    const std::vector<RECT>& bars = m_chart.BarRects(m_view.Level());
    s.bars = bars.data();
    s.barCount = static_cast<int32_t>(bars.size());
    s.leftHandle = m_chart.LeftHandle();
    s.rightHandle = m_chart.RightHandle();
    s.display = m_display;
    s.draggingLeft = m_chart.DraggingLeft();
    s.draggingRight = m_chart.DraggingRight();
    s.plotWidth = m_chart.PlotWidth();
    s.pitch = m_chart.Pitch();
    *out = s;
    return 1;
}
