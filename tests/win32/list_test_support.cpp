#include "tests/win32/list_test_support.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "engine/local_time.h"
#include "host/data_function.h"
#include "module/module_state.h"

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
    RequestHook wrapped;
    if (hook) wrapped = [hook](int type, int) { hook(type); };
    ServeThroughWrapper(market, std::move(wrapped));
    if (!market) GetModuleState().dataFunc = nullptr;
}

void PaintNow(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
}

void ShowList(HWND dialog) {
    CheckRadioButton(dialog, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    ClickButton(dialog, IDC_LIST_RADIO);
    PaintNow(dialog);
}

void ShowChart(HWND dialog) {
    CheckRadioButton(dialog, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    ClickButton(dialog, IDC_CHART_RADIO);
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
    PumpPending();
}
