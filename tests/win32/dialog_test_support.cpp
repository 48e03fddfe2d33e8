#include "tests/win32/dialog_test_support.h"

#include <commctrl.h>

#include <cstdio>

#include "engine/local_time.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "win/gbk_text.h"

#ifdef QUILL_HAVE_SCREENSHOT
#include "host/terminal/screenshot.h"
#endif

namespace {
RequestHook g_hook;
int g_blockListRequests = 0;

int QUILL_STDCALL WrappedDataFunc(const char* code, short market, int type, void* buffer, int count,
                                  HostTime first, HostTime second, int one, int zero) {
    if (type == kRequestBlockList && count == -1) ++g_blockListRequests;
    if (g_hook) g_hook(type, count);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

}  // namespace

MarketStock MakeTestStock(int market, const char* code, const char* name, int endYmd, int seed,
                          const TestStockShape& shape) {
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
        day.close =
            stock.price + wave + shape.closeStep * static_cast<float>(seed % 3) - shape.closeStep;
        day.high = day.close + 0.3f;
        day.low = day.open - 0.3f;
        day.volume = 1.0e5f + 1.0e3f * static_cast<float>(back % 23 + seed);
        day.amount = day.volume * day.close;
        stock.days.push_back(day);
        MarketFlow flow;
        flow.date = ymd;
        flow.inVolume =
            2.0e4f + shape.flowStep * static_cast<float>((back + seed) % shape.inPeriod);
        flow.outVolume =
            2.0e4f + shape.flowStep * static_cast<float>((back * 2 + seed * shape.outSeedFactor) %
                                                         shape.outPeriod);
        stock.flows.push_back(flow);
    }
    return stock;
}

Market MakeSmallMarket(int endYmd) {
    Market m;
    m.stocks.push_back(MakeTestStock(1, "600001", "浦发银行", endYmd, 1));
    m.stocks.push_back(MakeTestStock(1, "600002", "齐鲁石化", endYmd, 2));
    m.stocks.push_back(MakeTestStock(0, "000001", "深发展A", endYmd, 3));
    m.stocks.push_back(MakeTestStock(0, "000002", "万科A", endYmd, 4));
    m.stocks.push_back(MakeTestStock(1, "600003", "东北高速", endYmd, 5));
    m.stocks.push_back(MakeTestStock(0, "000003", "金田A", endYmd, 6));
    m.blocks.push_back(MarketBlock{"银行", {0, 2, 3}});
    m.blocks.push_back(MarketBlock{"石化", {1, 4}});
    m.blocks.push_back(MarketBlock{"地产", {3, 5, 0, 2}});
    m.Reindex();
    return m;
}

void ServeThroughWrapper(const Market* market, RequestHook hook) {
    ServeMarket(market);
    g_hook = std::move(hook);
    g_blockListRequests = 0;
    GetModuleState().dataFunc = &WrappedDataFunc;
}

int BlockListRequests() { return g_blockListRequests; }

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::string ControlTextGbk(HWND control) { return GetWindowTextGbk(control); }

SYSTEMTIME PickerDate(HWND picker) {
    SYSTEMTIME st{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

void SetPickerDate(HWND picker, int ymd) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(ymd / 10000);
    st.wMonth = static_cast<WORD>(ymd / 100 % 100);
    st.wDay = static_cast<WORD>(ymd % 100);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

int SystemTimeYmd(const SYSTEMTIME& st) { return st.wYear * 10000 + st.wMonth * 100 + st.wDay; }

void ChooseComboItem(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void ClickButton(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::unique_ptr<FundFlowDialog> OpenDialog(int todayYmd) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    auto dialog =
        std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr, todayYmd);
    if (!dialog->Create()) return nullptr;
    ShowWindow(dialog->GetSafeHwnd(), SW_SHOW);
    UpdateWindow(dialog->GetSafeHwnd());
    PumpPending();
    return dialog;
}

void SaveScreenshot(HWND hwnd, const std::string& name) {
#ifdef QUILL_HAVE_SCREENSHOT
    CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
    SaveWindowPng(hwnd, std::string(QUILL_SCREENSHOT_DIR) + "/" + name + ".png");
#else
    (void)hwnd;
    (void)name;
#endif
}
