#include "tests/win32/list_test_support.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "engine/local_time.h"
#include "host/data_function.h"
#include "module/module_state.h"

#ifdef QUILL_HAVE_SCREENSHOT
#include "host/terminal/screenshot.h"
#endif

namespace {
ListRequestHook g_hook;

int QUILL_STDCALL HookedDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime first, HostTime second, int one, int zero) {
    if (g_hook) g_hook(type);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}
}  // namespace

MarketStock MakeListStock(int market, const char* code, const char* name, int endYmd, int seed) {
    MarketStock stock;
    stock.market = market;
    stock.code = code;
    stock.name = name;
    stock.price = 10.0f + static_cast<float>(seed);
    stock.floatShares = 1.0e7f * static_cast<float>(seed + 1);
    const CTime end = CTime::FromHostDate(DateToHostTime(endYmd));
    for (int back = 400; back >= 0; --back) {
        const int ymd = (end - static_cast<int64_t>(back) * CTime::kSecondsPerDay).ToYmd();
        const float wave = static_cast<float>((back * (seed + 3)) % 17) * 0.05f;
        MarketDay day;
        day.date = ymd;
        day.open = stock.price + wave;
        day.close = stock.price + wave + 0.2f * static_cast<float>(seed % 3) - 0.2f;
        day.high = day.close + 0.3f;
        day.low = day.open - 0.3f;
        day.volume = 1.0e5f + 1.0e3f * static_cast<float>(back % 23 + seed);
        day.amount = day.volume * day.close;
        stock.days.push_back(day);
        MarketFlow flow;
        flow.date = ymd;
        flow.inVolume = 2.0e4f + 1.0e3f * static_cast<float>((back + seed) % 7);
        flow.outVolume = 2.0e4f + 1.0e3f * static_cast<float>((back * 2 + seed * 3) % 5);
        stock.flows.push_back(flow);
    }
    return stock;
}

void ServeListMarket(const Market* market, ListRequestHook hook) {
    ServeMarket(market);
    g_hook = std::move(hook);
    GetModuleState().dataFunc = market ? &HookedDataFunc : nullptr;
}

void PumpListMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::unique_ptr<CFundFlowDlg> OpenListDialog(int todayYmd) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    auto dialog = std::make_unique<CFundFlowDlg>(nullptr, todayYmd);
    if (!dialog->Create()) return nullptr;
    ShowWindow(dialog->GetSafeHwnd(), SW_SHOW);
    UpdateWindow(dialog->GetSafeHwnd());
    PumpListMessages();
    return dialog;
}

void ChooseItem(HWND dialog, int comboId, int index) {
    HWND combo = GetDlgItem(dialog, comboId);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void PressButton(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PaintNow(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpListMessages();
}

void ShowList(HWND dialog) {
    CheckRadioButton(dialog, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    PressButton(dialog, IDC_LIST_RADIO);
    PaintNow(dialog);
}

void ShowChart(HWND dialog) {
    CheckRadioButton(dialog, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    PressButton(dialog, IDC_CHART_RADIO);
    PaintNow(dialog);
}

void DoubleClickGridRow(const VList* grid, int dataRow) {
    HWND list = grid->GetSafeHwnd();
    if (dataRow < 0) {
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        return;
    }
    RECT item{};
    item.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(dataRow),
                 reinterpret_cast<LPARAM>(&item));
    // Inside the name column, away from the row's edges.
    const LPARAM at = MAKELPARAM(item.left + 60, (item.top + item.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    PumpListMessages();
}

void SaveListScreenshot(HWND hwnd, const std::string& name) {
#ifdef QUILL_HAVE_SCREENSHOT
    CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
    SaveWindowPng(hwnd, std::string(QUILL_SCREENSHOT_DIR) + "/" + name + ".png");
#else
    (void)hwnd;
    (void)name;
#endif
}
