// Shared set-up of the dialog's white-box tests: a small market served by the
// host's data function, a data function that wraps it so a test can act from
// inside a running query, and a dialog made from the template linked into
// the test program.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "dialog/fund_flow_dialog.h"
#include "host/market.h"
#include "hostapi/host_types.h"
#include "win/child_window.h"

// How a test stock's figures vary with its seed: the step of the close from
// the open, and the step and periods of the inflow and outflow volumes.
struct TestStockShape {
    float closeStep;
    float flowStep;
    int inPeriod;
    int outPeriod;
    int outSeedFactor;
};
constexpr TestStockShape kSmallMarketShape{0.1f, 1.0e2f, 31, 29, 1};

// A stock with day and flow records over the 400 calendar days up to endYmd;
// `seed` varies its figures as `shape` says.
MarketStock MakeTestStock(int market, const char* code, const char* name, int endYmd, int seed,
                          const TestStockShape& shape = kSmallMarketShape);

// A few blocks (members 3, 2, 4 of six stocks) with daily records over the
// 400 calendar days up to endYmd.
Market MakeSmallMarket(int endYmd);

// Called on every request of the wrapped data function before it is served.
using RequestHook = std::function<void(int type, int count)>;

// Serves `market` through MarketDataFunc behind the wrapping function, and
// registers that function as the module's data function.
void ServeThroughWrapper(const Market* market, RequestHook hook = nullptr);
int BlockListRequests();  // requests for the block-list size since serving began

// Runs every message of the thread that is pending.
void PumpPending();

std::string ControlTextGbk(HWND control);

SYSTEMTIME PickerDate(HWND picker);
void SetPickerDate(HWND picker, int ymd);
int SystemTimeYmd(const SYSTEMTIME& st);

// Selects an item of a combo box as a user would: selection, then the
// notification to the dialog.
void ChooseComboItem(HWND dialog, int id, int index);
void ClickButton(HWND dialog, int id);

// A dialog created and shown from the template of the test program.
std::unique_ptr<FundFlowDialog> OpenDialog(int todayYmd);

// Saves a PNG of the window when the screenshot library is built.
void SaveScreenshot(HWND hwnd, const std::string& name);
