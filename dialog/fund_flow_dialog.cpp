// Construction, the message map with its input gate, initialisation and
// destruction of the fund-flow dialog.
#include "dialog/fund_flow_dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

#include "chart/chart_units.h"
#include "dialog/combo_fit.h"
#include "dialog/query_status.h"
#include "dialog/resource.h"
#include "dialog/settings_store.h"
#include "dialog/window_snapshot.h"
#include "engine/period.h"
#include "listview/grid_keys.h"
#include "win/gbk_text.h"

namespace {

// The pickers show the whole date in one form in every locale; the locale's
// long format ran past the control ("2026年12月24日星", "Monday , Nove").
constexpr const wchar_t* kPickerFormat = L"yyyy-MM-dd";

void AddComboText(HWND combo, const char* gbk) {
    const std::wstring text = GbkToWide(gbk);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int RadioOf(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::List:
            return IDC_LIST_RADIO;
        case DisplayMode::Daily:
            return IDC_DAILY_RADIO;
        default:
            return IDC_CHART_RADIO;
    }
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

void FundFlowDialog::Close() {
    DestroyWindow();
    // Nothing will show the run's results: it ends after the stock in hand.
    m_queryRun.Stop();
}

const FundFlowDialog::Route* FundFlowDialog::Routes(size_t& count) {
    using D = FundFlowDialog;
    // Handlers without a result of their own answer 0.
    static const Route kRoutes[] = {
        {WM_CREATE, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnCreate(reinterpret_cast<LPCREATESTRUCT>(l));
         },
         false, false},
        {WM_INITDIALOG, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnInitDialog(); }, false, false},

        // Commands of the query controls.
        {WM_COMMAND, IDC_PERIOD_COMBO, CBN_SELCHANGE,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnSelChangePeriod(), 0; }, true, true},
        // During a run the query button reads "停止" and stops it.
        {WM_COMMAND, IDC_QUERY_BUTTON, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnQuery(), 0; }, false, false},
        {WM_COMMAND, IDC_LIST_RADIO, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnDisplayChange(), 0; }, true, true},
        {WM_COMMAND, IDC_CHART_RADIO, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnDisplayChange(), 0; }, true, true},
        {WM_COMMAND, IDC_DAILY_RADIO, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnDisplayChange(), 0; }, true, true},
        {WM_COMMAND, IDC_BACK_BUTTON, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnBack(), 0; }, true, false},
        {WM_COMMAND, IDC_INDICATOR_COMBO, CBN_SELCHANGE,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnSelChangeIndicator(), 0; }, true,
         true},
        // Enter: decided by the focused window (dialog_keys.cpp), which checks
        // the gate itself.
        {WM_COMMAND, IDOK, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnEnterKey(), 0; }, false, false},
        // Esc and the close box hide the window, also during a run; Esc
        // during a run stops it instead.
        {WM_COMMAND, IDCANCEL, BN_CLICKED,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnCancel(), 0; }, false, false},

        // Notifications of the grids and the pickers.
        {WM_NOTIFY, IDC_BLOCK_GRID, static_cast<UINT>(NM_DBLCLK),
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnDblClickBlockGrid(reinterpret_cast<const NMHDR*>(l)), 0;
         },
         true, false},
        {WM_NOTIFY, IDC_STOCK_GRID, static_cast<UINT>(NM_DBLCLK),
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnDblClickStockGrid(reinterpret_cast<const NMHDR*>(l)), 0;
         },
         true, false},
        {WM_NOTIFY, IDC_BLOCK_GRID, static_cast<UINT>(NM_CLICK),
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnGridHeadClick(reinterpret_cast<const NMHDR*>(l)), 0;
         },
         false, false},
        {WM_NOTIFY, IDC_STOCK_GRID, static_cast<UINT>(NM_CLICK),
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnGridHeadClick(reinterpret_cast<const NMHDR*>(l)), 0;
         },
         false, false},
        {WM_NOTIFY, IDC_START_PICKER, static_cast<UINT>(DTN_DATETIMECHANGE),
         &D::Default<WM_NOTIFY>, false, true},
        {WM_NOTIFY, IDC_END_PICKER, static_cast<UINT>(DTN_DATETIMECHANGE),
         &D::Default<WM_NOTIFY>, false, true},

        // The window.
        {WM_PAINT, kAnyControl, kAnyCode, [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnPaint(), 0; },
         false, false},
        {WM_PRINTCLIENT, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM) -> LRESULT {
             return d.OnPrintClient(reinterpret_cast<HDC>(w)), 0;
         },
         false, false},
        {WM_DESTROY, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnDestroy(), 0; }, false, true},
        // The close box hides the window, also during a run, which goes on;
        // the default would make it the cancel command, which stops a run.
        {WM_CLOSE, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return ShowWindow(d.m_hWnd, SW_HIDE), 0; },
         false, false},
        {WM_SIZE, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnSize(static_cast<UINT>(w), LOWORD(l), HIWORD(l)), 0;
         },
         false, false},
        {WM_EXITSIZEMOVE, kAnyControl, kAnyCode, &D::Default<WM_EXITSIZEMOVE>, false, true},
        {WM_GETMINMAXINFO, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM l) -> LRESULT {
             return d.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l)), 0;
         },
         false, false},
        {WM_ERASEBKGND, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM) -> LRESULT {
             return d.OnEraseBkgnd(reinterpret_cast<HDC>(w));
         },
         false, false},
        {WM_CTLCOLORSTATIC, kAnyControl, kAnyCode, &D::CtlColor<WM_CTLCOLORSTATIC>, false, false},
        {WM_CTLCOLORBTN, kAnyControl, kAnyCode, &D::CtlColor<WM_CTLCOLORBTN>, false, false},
        {WM_CTLCOLOREDIT, kAnyControl, kAnyCode, &D::CtlColor<WM_CTLCOLOREDIT>, false, false},
        {WM_CTLCOLORLISTBOX, kAnyControl, kAnyCode, &D::CtlColor<WM_CTLCOLORLISTBOX>, false,
         false},
        {WM_CTLCOLORDLG, kAnyControl, kAnyCode, &D::CtlColor<WM_CTLCOLORDLG>, false, false},

        // The mouse and the keys on the results.
        {WM_LBUTTONDBLCLK, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnLButtonDblClk(static_cast<UINT>(w), PointFromLParam(l)), 0;
         },
         true, false},
        {WM_LBUTTONDOWN, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnLButtonDown(static_cast<UINT>(w), PointFromLParam(l)), 0;
         },
         true, false},
        {WM_MOUSEMOVE, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnMouseMove(static_cast<UINT>(w), PointFromLParam(l)), 0;
         },
         true, false},
        {WM_LBUTTONUP, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnLButtonUp(static_cast<UINT>(w), PointFromLParam(l)), 0;
         },
         false, false},
        // Also during a run: dropping the hover reads no results.
        {WM_MOUSELEAVE, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnMouseLeave(), 0; }, false, false},
        {WM_MOUSEWHEEL, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnMouseWheel(GET_WHEEL_DELTA_WPARAM(w), PointFromLParam(l)), 0;
         },
         true, false},
        {WM_GETDLGCODE, kAnyControl, kAnyCode,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.OnGetDlgCode(); }, false, false},
        {WM_KEYDOWN, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM) -> LRESULT { return d.OnKeyDown(static_cast<UINT>(w)), 0; },
         true, false},
        {WM_SETFOCUS, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM) -> LRESULT {
             return d.OnSetFocus(reinterpret_cast<HWND>(w));
         },
         false, false},
        {WM_KILLFOCUS, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             d.OnKillFocus();
             return d.DefaultProc(WM_KILLFOCUS, w, l);
         },
         false, false},
        {WM_CONTEXTMENU, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT {
             return d.OnContextMenu(reinterpret_cast<HWND>(w), PointFromLParam(l)), 0;
         },
         true, false},
        {kGridKeyMessage, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT { return d.OnGridKey(w, l); }, true, false},
        // A stock's blocks: the grid's selection moved (posted after the
        // move), a listed block double-clicked. Both check the gate
        // themselves, as Enter does: a posted move may arrive after a run.
        {kGridSelectionMessage, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM) -> LRESULT {
             return d.OnGridSelectionInput(static_cast<ViewLevel>(w)), 0;
         },
         false, false},
        {WM_COMMAND, IDC_STOCK_BLOCKS_LIST, LBN_DBLCLK,
         [](D& d, WPARAM, LPARAM) -> LRESULT { return d.EnterListedBlock(), 0; }, false, false},
        // The menu key's release on the focused chart opens the chart's menu
        // (the window system's default does not everywhere); it checks the
        // gate itself, and any other release gets the default.
        {WM_KEYUP, kAnyControl, kAnyCode,
         [](D& d, WPARAM w, LPARAM l) -> LRESULT { return d.OnKeyUp(w, l); }, false, false},
    };
    count = sizeof kRoutes / sizeof kRoutes[0];
    return kRoutes;
}

const FundFlowDialog::Route* FundFlowDialog::FindRoute(UINT msg, WPARAM wParam, LPARAM lParam) {
    int control = kAnyControl;
    UINT code = kAnyCode;
    if (msg == WM_COMMAND) {
        control = LOWORD(wParam);
        code = HIWORD(wParam);
    } else if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header) return nullptr;
        control = static_cast<int>(header->idFrom);
        code = header->code;
    }
    size_t count = 0;
    const Route* routes = Routes(count);
    for (const Route* route = routes; route != routes + count; ++route) {
        if (route->message != msg) continue;
        if (route->control != kAnyControl && route->control != control) continue;
        if (route->code != kAnyCode && route->code != code) continue;
        return route;
    }
    return nullptr;
}

// While the input gate is closed (a run is rebuilding the results under the
// pump of its progress), a gated row's message gets only the default
// processing, as does every message no row names.
LRESULT FundFlowDialog::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    const Route* route = FindRoute(msg, wParam, lParam);
    if (route && route->gated && !m_acceptsInput) return DefaultProc(msg, wParam, lParam);
    static const UINT inspect = RegisterWindowMessageW(kInspectionMessage);
    if (msg == inspect && inspect != 0) return OnInspect(lParam);
    if (!route) return DefaultProc(msg, wParam, lParam);
    if (route->remembered) SaveSettings();
    return route->handle(*this, wParam, lParam);
}

void FundFlowDialog::OnCancel() {
    // Esc and the close box end the modeless dialog by hiding it; the object
    // and all its state stay for the next KX_ShowFunc.
    if (!m_queryRun.Stop()) ShowWindow(m_hWnd, SW_HIDE);
}

int FundFlowDialog::OnCreate(LPCREATESTRUCT create) {
    if (DefaultProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) return -1;
    m_grids.Create(m_hWnd, IDC_BLOCK_GRID, IDC_STOCK_GRID, m_host.colors, m_host.fonts);
    return 0;
}

BOOL FundFlowDialog::OnInitDialog() {
    BindControls();
    // In the dialog's font, which it has from here on.
    if (!m_stockBlocks.Create(m_hWnd, IDC_STOCK_BLOCKS_LIST))
        OutputDebugStringW(L"quillmark: the list of a stock's blocks was not made\n");
    m_stockBlocks.SetColors(m_host.colors);
    m_copyExport.SetOwner(m_hWnd);
    m_queryRun.Attach(m_hWnd);
    FillCombos();
    ApplySettings();
    m_headsIndicator = m_view.Statistic();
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
    const int shown = RadioOf(m_view.Display());
    for (int id : {IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_DAILY_RADIO})
        CheckDlgButton(m_hWnd, id, id == shown ? BST_CHECKED : BST_UNCHECKED);
    m_queryRun.Progress().SetText("");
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
    for (int period = 0; period < kPeriodCount; ++period)
        AddComboText(m_periodCombo, PeriodName(period));
    SendMessageW(m_periodCombo, CB_SETCURSEL, 0, 0);
    // The statistic only: its unit (万 or 亿, per cent) is the heads', the
    // axis's and the tips', which follow the figures shown.
    for (int indicator = kIndicatorNetAmount; indicator <= kLastIndicator; ++indicator)
        AddComboText(m_indicatorCombo, StatisticName(indicator).c_str());
    SendMessageW(m_indicatorCombo, CB_SETCURSEL, kIndicatorNetVolumeRatio, 0);
    for (HWND combo : {m_periodCombo, m_indicatorCombo}) FitComboToFont(combo);
}

int FundFlowDialog::SelectedIndicator() const {
    return m_indicatorCombo ? static_cast<int>(SendMessageW(m_indicatorCombo, CB_GETCURSEL, 0, 0))
                            : -1;
}

int FundFlowDialog::SelectedPeriod() const {
    return static_cast<int>(SendMessageW(m_periodCombo, CB_GETCURSEL, 0, 0));
}

// The radio group 7009/7010/7030: false when none is checked.
bool FundFlowDialog::ReadDisplayMode(DisplayMode& mode) const {
    const std::pair<HWND, DisplayMode> radios[] = {{m_listRadio, DisplayMode::List},
                                                   {m_chartRadio, DisplayMode::Chart},
                                                   {m_dailyRadio, DisplayMode::Daily}};
    for (const auto& radio : radios) {
        if (SendMessageW(radio.first, BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
        mode = radio.second;
        return true;
    }
    return false;
}

void FundFlowDialog::EnableQueryControls(bool enable) {
    m_acceptsInput = enable;
    // The update step waits for the run's end; the hint to query goes now.
    if (!enable) {
        m_chart.SetNotice(DisplayNoticeText());
        m_dailyChart.SetNotice(DisplayNoticeText());
    }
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
    if (control && control == m_stockBlocks.ListWindow())
        if (HBRUSH listBrush = m_stockBlocks.Colour(dc)) return listBrush;
    const LRESULT brush =
        DefaultProc(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (control && GetDlgCtrlID(control) == IDC_HINT_STATIC) SetTextColor(dc, RGB(255, 0, 0));
    return reinterpret_cast<HBRUSH>(brush);
}

void FundFlowDialog::OnDestroy() {
    DefaultProc(WM_DESTROY, 0, 0);
    // A run still on the stack reports into no window from here on.
    m_queryRun.Attach(nullptr);
    m_grids.Destroy();
    m_stockBlocks.Destroy();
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
