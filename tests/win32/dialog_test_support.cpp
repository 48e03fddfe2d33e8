/*
 * Sets up dialog tests against a fake market. A test passes its market and an optional hook to
 * ServeThroughWrapper, which makes WrappedDataFunc the module's data function; each request then
 * passes the counter and the hook before MarketDataFunc answers it. The hook and counter are
 * globals shared by all tests in the program, so every call to ServeThroughWrapper replaces both.
 */
#include "tests/win32/dialog_test_support.h"

#include <commctrl.h>

#include <cstdio>

#include "dialog/resource.h"
#include "engine/local_time.h"
#include "engine/period.h"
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
    // Only a count of -1 is counted; block-list requests with another count pass through
    // uncounted.
    if (type == kRequestBlockList && count == -1) ++g_blockListRequests;
    if (g_hook) g_hook(type, count);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

}  // namespace

void ServeThroughWrapper(const Market* market, RequestHook hook) {
    ServeMarket(market);
    g_hook = std::move(hook);
    g_blockListRequests = 0;
    GetModuleState().dataFunc = &WrappedDataFunc;
}

int BlockListRequests() { return g_blockListRequests; }

std::string ControlTextGbk(HWND control) { return GetWindowTextGbk(control); }

SYSTEMTIME PickerDate(HWND picker) {
    SYSTEMTIME st{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

void SetPickerDate(HWND picker, int ymd) {
    SYSTEMTIME st{};
    // 20090501 splits into 2009, then 200905 % 100 = 5, then 1.
    st.wYear = static_cast<WORD>(ymd / 10000);
    st.wMonth = static_cast<WORD>(ymd / 100 % 100);
    st.wDay = static_cast<WORD>(ymd % 100);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

int SystemTimeYmd(const SYSTEMTIME& st) { return st.wYear * 10000 + st.wMonth * 100 + st.wDay; }

std::unique_ptr<FundFlowDialog> OpenDialog(int todayYmd) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    auto dialog =
        std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr, todayYmd);
    // On failure the half-made dialog is destroyed here and the caller gets null, so callers must
    // check.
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

void SmallMarketDialogTest::SetUp() {
    constexpr int kDay = 20100615;
    // The market is only built here; a test must still call ServeThroughWrapper before it queries.
    m_market = MakeSmallMarket(kDay);
    dialog = OpenDialog(kDay);
    ASSERT_TRUE(dialog);
    hwnd = dialog->GetSafeHwnd();
    // The pickers open at the window's date; choosing the last day again
    // changes nothing of it.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastDay);
}

void SmallMarketDialogTest::TearDown() {
    dialog.reset();
    // The default null hook drops the test's lambda, whose by-reference captures died with the
    // test body.
    ServeThroughWrapper(nullptr);
    PumpPending();
}
