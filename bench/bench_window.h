// The module's window as the paint benchmarks open it: the terminal's dark
// scheme in the font the test machines have, the synthetic market served,
// and the dialog made and sized to a client area of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <memory>

#include "dialog/fund_flow_dialog.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "win/scoped_gdi.h"

namespace bench {

// Dispatches what is queued, so the window is up to date.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The dialog with the module's data function and a dark scheme, shown with
// a client area of `width` x `height`, the queue pumped; `endYmd` is the day
// it opens on.
inline std::unique_ptr<FundFlowDialog> OpenSizedDialog(int width, int height, int endYmd) {
    ModuleState& state = GetModuleState();
    state.dataFunc = &MarketDataFunc;
    const COLORREF colors[][2] = {{BackColor, RGB(0, 0, 0)},       {AxisColor, RGB(128, 0, 0)},
                                  {UpColor, RGB(255, 60, 60)},     {DownColor, RGB(0, 230, 0)},
                                  {LevelColor, RGB(90, 90, 160)},  {TitleColor, RGB(255, 255, 0)},
                                  {NameColor, RGB(220, 220, 220)}, {TextColor, RGB(200, 200, 200)}};
    for (const auto& c : colors) state.colors.colors[c[0]] = c[1];
    for (FontSchemeEntry& entry : state.fonts.entries) {
        std::snprintf(entry.szFace, sizeof entry.szFace, "%s", "WenQuanYi Zen Hei");
        entry.nHeight = -12;
    }
    SetResourceInstance(GetModuleHandleW(nullptr));
    auto dialog = std::make_unique<FundFlowDialog>(state, ResourceInstance(), nullptr, endYmd);
    dialog->Create();
    HWND hwnd = dialog->GetSafeHwnd();
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    SetWindowPos(hwnd, nullptr, 0, 0, width + (window.right - window.left) - client.right,
                 height + (window.bottom - window.top) - client.bottom, SWP_NOZORDER);
    ShowWindow(hwnd, SW_SHOW);
    Pump();
    return dialog;
}

// The floor of a paint that keeps its off-screen image from one paint to the
// next: per iteration one fill of `display` in the scheme's background into
// an image of the client area, kept across iterations, and one copy to `dc`.
inline void TimeKeptImageFloor(benchmark::State& state, HDC dc, const RECT& client,
                               const RECT& display) {
    ScopedMemDC mem(dc);
    ScopedBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    ScopedSelectObject selected(mem, bitmap);
    const COLORREF back = GetModuleState().colors[BackColor];
    for (auto _ : state) {
        ScopedSelectObject brush(mem, GetStockObject(DC_BRUSH));
        SetDCBrushColor(mem, back);
        PatBlt(mem, display.left, display.top, display.right - display.left,
               display.bottom - display.top, PATCOPY);
        BitBlt(dc, display.left, display.top, display.right - display.left,
               display.bottom - display.top, mem, display.left, display.top, SRCCOPY);
        GdiFlush();
    }
}

// What the user waits for after one change: `change(step)` (step 0, 1, 2 ...
// from one iteration to the next) handles it, its layout included, and the
// display is then painted through the paint code into the window's DC (the
// paint it asked for is not left to the window system).
template <typename Change>
void TimeChangeAndPaint(benchmark::State& state, HWND hwnd, Change change) {
    ValidateRect(hwnd, nullptr);
    ScopedGetDC dc(hwnd);
    int step = 0;
    for (auto _ : state) {
        change(step++);
        ValidateRect(hwnd, nullptr);
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
    }
}

// The statistic combo (7006) set to `item` as a choice of the user's.
inline void ChooseStatistic(HWND dialog, int item) {
    HWND combo = GetDlgItem(dialog, 7006);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(7006, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The pointer moved between two points of the display in turn, each a new
// hover with its tip; the hover is dropped afterwards.
inline void TimeHoverAndPaint(benchmark::State& state, HWND hwnd, LPARAM a, LPARAM b) {
    TimeChangeAndPaint(state, hwnd,
                       [=](int step) { SendMessageW(hwnd, WM_MOUSEMOVE, 0, step % 2 ? a : b); });
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

// Another statistic chosen in its combo, in turn; the one chosen before is
// chosen again afterwards, and its paint not left pending.
inline void TimeStatisticChangeAndPaint(benchmark::State& state, HWND hwnd) {
    const int chosen = static_cast<int>(SendDlgItemMessageW(hwnd, 7006, CB_GETCURSEL, 0, 0));
    TimeChangeAndPaint(state, hwnd, [hwnd](int step) { ChooseStatistic(hwnd, step % 2 ? 3 : 0); });
    ChooseStatistic(hwnd, chosen);
    ValidateRect(hwnd, nullptr);
}

}  // namespace bench
