/*
 * Drives the dialog and its list views by window messages, so that a test can act as the user
 * would. A market is served first, then a display is chosen and painted, and only then do the
 * double-clicks find rows to hit. The click helpers ask the control for a rectangle and send the
 * mouse messages to a point inside it, in that control's client coordinates.
 */
#include "tests/win32/list_test_support.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "module/module_state.h"

MarketStock MakeListStock(int market, const char* code, const char* name, int endYmd, int seed) {
    // Larger steps and shorter periods than the small market's, so that the
    // seeds give both signs of change and net flow.
    constexpr TestStockShape kListShape{0.2f, 1.0e3f, 7, 5, 3};
    return MakeTestStock(market, code, name, endYmd, seed, kListShape);
}

void ServeListMarket(const Market* market, ListRequestHook hook) {
    RequestHook wrapped;
    // An empty hook leaves `wrapped` empty too, so no call is made through a null function; the
    // second argument is dropped.
    if (hook) wrapped = [hook](int type, int) { hook(type); };
    ServeThroughWrapper(market, std::move(wrapped));
    // Cleared last, so that nothing registered by the call above stays in place.
    if (!market) GetModuleState().dataFunc = nullptr;
}

void PaintNow(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
}

void ShowList(HWND dialog) {
    // This only moves the check mark and notifies nobody; the click below makes the dialog act on
    // it.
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
    // The message reads `left` as the kind of rectangle wanted, then overwrites it with the
    // result.
    item.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(dataRow),
                 reinterpret_cast<LPARAM>(&item));
    // Inside the name column, away from the row's edges.
    const LPARAM at = MAKELPARAM(item.left + 60, (item.top + item.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    PumpPending();
}

void DoubleClickGridCell(const VList* grid, int dataRow, int column) {
    HWND list = grid->GetSafeHwnd();
    const auto cellRect = [&] {
        RECT cell{};
        // On input `top` carries the subitem's index; column 0 would give the whole row's bounds.
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(dataRow),
                     reinterpret_cast<LPARAM>(&cell));
        return cell;
    };
    RECT cell = cellRect();
    RECT client{};
    GetClientRect(list, &client);
    if (cell.right > client.right || cell.left < client.left) {
        // Brings the cell's left edge to the client's as far as the scroll range allows: a cell at
        // 900 in an 800 wide client scrolls by 900, one at -120 scrolls back by 120.
        SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(cell.left - client.left), 0);
        PumpPending();
        // Scrolling moved the cell, so the earlier rectangle no longer holds.
        cell = cellRect();
    }
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    PumpPending();
}
