// Shared set-up of the dialog's white-box tests: a small market served by the
// host's data function, a data function that wraps it so a test can act from
// inside a running query, and a dialog made from the template linked into
// the test program.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "dialog/fund_flow_dialog.h"
#include "host/market.h"
#include "hostapi/host_types.h"
#include "tests/support/test_market.h"
#include "tests/support/window_input.h"
#include "win/child_window.h"

// Called on every request of the wrapped data function before it is served.
using RequestHook = std::function<void(int type, int count)>;

// Serves `market` through MarketDataFunc behind the wrapping function, and
// registers that function as the module's data function.
void ServeThroughWrapper(const Market* market, RequestHook hook = nullptr);
int BlockListRequests();  // requests for the block-list size since serving began

using testsupport::PumpPending;

std::string ControlTextGbk(HWND control);

SYSTEMTIME PickerDate(HWND picker);
void SetPickerDate(HWND picker, int ymd);
int SystemTimeYmd(const SYSTEMTIME& st);

using testsupport::ChooseComboItem;
using testsupport::ClickButton;

// A dialog created and shown from the template of the test program.
std::unique_ptr<FundFlowDialog> OpenDialog(int todayYmd);

// Saves a PNG of the window when the screenshot library is built.
void SaveScreenshot(HWND hwnd, const std::string& name);

// A dialog opened on 2010-06-15, its period set to the last day, and the small
// market of that day for the test to serve; the dialog goes and the serving
// ends after each test.
class SmallMarketDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Market m_market;
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
};
