// The query command: progress shown while the run is on the stack, the
// controls locked during it but for the query button, which reads "停止",
// refused ranges, the results, input that arrives during the run, and a quit
// message met by the run's pump.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/query_progress.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "tests/win32/progress_recorder.h"
#include "win/gbk_text.h"

namespace {

constexpr int kToday = 20100615;

struct ProgressSample {
    std::string text;
    int pos;
    int low;
    int high;
    bool barVisible;
};

struct QuerySample {
    ProgressSample progress;
    std::vector<bool> enabled;  // the query controls, in kLockedControls order
    bool inputAccepted;         // the dialog's m_bEnabled
    bool queryEnabled;          // the query button
    std::string queryText;      // GBK
};

const int kLockedControls[] = {IDC_BACK_BUTTON, IDC_INDICATOR_COMBO, IDC_LIST_RADIO,
                               IDC_CHART_RADIO, IDC_DAILY_RADIO,     IDC_PERIOD_COMBO};

ProgressSample SampleProgress(HWND dialog) {
    ProgressSample s;
    s.text = ControlTextGbk(FindChildWindow(dialog, IDC_PROGRESS_STATIC, L"Static"));
    HWND bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    s.pos = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    s.low = range.iLow;
    s.high = range.iHigh;
    s.barVisible = IsWindowVisible(bar) != FALSE;
    return s;
}

std::string PercentText(int percent) {
    char text[64];
    std::snprintf(text, sizeof(text), "生成数据(%d%%).请稍候...", percent);
    return text;
}

// A slow host's request: it returns only once more than `ms` have passed, by
// the performance counter, so the pump after it is due.
void HoldRequest(int ms) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do {
        Sleep(1);
        QueryPerformanceCounter(&now);
    } while ((now.QuadPart - start.QuadPart) * 1000 <= ms * frequency.QuadPart);
}

// Long enough per member entry for every pump to bring the progress up to
// date.
constexpr int kSlowMemberMs = QueryProgress::kProgressIntervalMs + 5;

class QueryTest : public SmallMarketDialogTest {
protected:
    void Serve(RequestHook hook = nullptr) { ServeThroughWrapper(&m_market, std::move(hook)); }
};

TEST_F(QueryTest, ProgressTextAndBarAdvanceBlockByBlock) {
    // A host slow enough that the pump after every member entry is due to
    // bring the progress up to date. Every member request samples the
    // controls; a block's report shows from the pump after the next member
    // on, so each progress state, taken at its last sample, is what the
    // block before the one reported left there.
    // A stock met again makes no request and costs no time, so the pump
    // after it is not due: here every block lists two stocks of its own.
    m_market.blocks = {{"银行", {0, 2}}, {"石化", {1, 4}}, {"地产", {3, 5}}};
    m_market.Reindex();
    std::vector<QuerySample> samples;
    Serve([&](int type, int) {
        if (type == kRequestBlockList) return;
        QuerySample s;
        s.progress = SampleProgress(hwnd);
        for (int id : kLockedControls)
            s.enabled.push_back(IsWindowEnabled(GetDlgItem(hwnd, id)) != FALSE);
        s.inputAccepted = DialogTestAccess::AcceptsInput(*dialog) != FALSE;
        HWND query = GetDlgItem(hwnd, IDC_QUERY_BUTTON);
        s.queryEnabled = IsWindowEnabled(query) != FALSE;
        s.queryText = ControlTextGbk(query);
        samples.push_back(s);
        if (type == kRequestDayRecords) HoldRequest(kSlowMemberMs);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);

    ASSERT_FALSE(samples.empty());
    for (const QuerySample& s : samples) {
        for (bool enabled : s.enabled) EXPECT_FALSE(enabled);
        EXPECT_FALSE(s.inputAccepted);
        EXPECT_TRUE(s.queryEnabled);
        EXPECT_EQ(s.queryText, "停止");
    }
    std::vector<ProgressSample> states;  // the last sample of each text and position
    for (const QuerySample& s : samples) {
        if (!states.empty() && states.back().text == s.progress.text &&
            states.back().pos == s.progress.pos)
            states.back() = s.progress;
        else
            states.push_back(s.progress);
    }
    const int blocks = static_cast<int>(m_market.blocks.size());
    ASSERT_EQ(states.size(), m_market.blocks.size());
    for (int b = 0; b < blocks; ++b) {
        const ProgressSample& p = states[static_cast<size_t>(b)];
        const std::string expected =
            b == 0 ? std::string("生成数据(0%)") : PercentText(100 * b / blocks);
        EXPECT_EQ(p.text, expected) << "block " << b;
        // The bar holds the index of the block finished last.
        EXPECT_EQ(p.pos, b == 0 ? 0 : b - 1) << "block " << b;
        EXPECT_EQ(p.low, 0);
        EXPECT_EQ(p.high, blocks);
        EXPECT_TRUE(p.barVisible);
    }
    // After the run the line says what it did (the time it took varies).
    const ProgressSample after = SampleProgress(hwnd);
    const std::string head = "资金 2010-06-15 · 3 个板块 · 6 只股票(6 有数据) · ";
    EXPECT_EQ(after.text.compare(0, head.size(), head), 0) << after.text;
    EXPECT_FALSE(after.barVisible);
    for (int id : kLockedControls) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDC_QUERY_BUTTON)));
    EXPECT_EQ(ControlTextGbk(GetDlgItem(hwnd, IDC_QUERY_BUTTON)), "查询");
    EXPECT_TRUE(DialogTestAccess::AcceptsInput(*dialog));
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRange().total, blocks);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRange().count, blocks);
    EXPECT_EQ(DialogTestAccess::View(*dialog).Range().first, 0);
    UpdateWindow(hwnd);  // the picture the user sees after the run
    SaveScreenshot(hwnd, "dialog_after_query");
}

TEST_F(QueryTest, ProgressMessagesFollowTheRunInOrder) {
    // Three blocks with 2, 0 and 1 members, over a host slow enough that the
    // pump after every member entry is due: each pump sends what the run
    // last reported and the controls do not show yet. The empty block's
    // report overtakes block 0's before the next pump, and the run's end
    // the last block's.
    m_market.blocks = {MarketBlock{"银行", {0, 2}}, MarketBlock{"空", {}},
                       MarketBlock{"地产", {3}}};
    m_market.Reindex();
    Serve([](int type, int) {
        if (type == kRequestDayRecords) HoldRequest(kSlowMemberMs);
    });
    ProgressRecorder recorder(FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static"),
                              GetDlgItem(hwnd, IDC_PROGRESS_BAR));
    // After the run, the status line, whose last part is the time it took.
    const std::string status = "T:资金 2010-06-15 · 3 个板块 · 3 只股票(3 有数据) · ";
    auto eventsBeforeStatus = [&] {
        std::vector<std::string> events = recorder.Events();
        EXPECT_FALSE(events.empty());
        if (events.empty()) return events;
        EXPECT_EQ(events.back().compare(0, status.size(), status), 0) << events.back();
        events.pop_back();
        return events;
    };
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    const std::vector<std::string> want = {
        "T:生成数据(0%)", "R:0-3", "show", "P:1", "T:生成数据(66%).请稍候...", "T:", "hide"};
    EXPECT_EQ(eventsBeforeStatus(), want);
    ASSERT_EQ(DialogTestAccess::Statistics(*dialog)->BlockCount(), 3);
    EXPECT_TRUE(DialogTestAccess::Statistics(*dialog)->m_arrBlocks[1]->arrStocks.empty());
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog)->m_arrStocks.size(), 3u);

    // Again: the bar already holds the range, so it does not go out; the
    // position the last run left goes back to the start before the bar shows.
    recorder.Clear();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    const std::vector<std::string> again = {
        "T:生成数据(0%)", "P:0", "show", "P:1", "T:生成数据(66%).请稍候...", "T:", "hide"};
    EXPECT_EQ(eventsBeforeStatus(), again);
}

void ExpectSameStocks(const StockFlowItem& a, const StockFlowItem& b) {
    EXPECT_STREQ(a.szName, b.szName);
    EXPECT_STREQ(a.szCode, b.szCode);
    EXPECT_EQ(a.nMarket, b.nMarket);
    EXPECT_EQ(a.dPrice, b.dPrice);
    EXPECT_EQ(a.dChange, b.dChange);
    EXPECT_EQ(a.dVolume, b.dVolume);
    EXPECT_EQ(a.dTurnover, b.dTurnover);
    EXPECT_EQ(a.dInVolume, b.dInVolume);
    EXPECT_EQ(a.dOutAmount, b.dOutAmount);
    EXPECT_EQ(a.dNetVolumeRatio, b.dNetVolumeRatio);
    EXPECT_EQ(a.dNetAmountRatio, b.dNetAmountRatio);
    EXPECT_EQ(a.dFloatShares, b.dFloatShares);
}

void ExpectSameStatistics(const CFlowStatistics& got, const CFlowStatistics& want) {
    ASSERT_EQ(got.m_arrBlocks.size(), want.m_arrBlocks.size());
    ASSERT_EQ(got.m_arrStocks.size(), want.m_arrStocks.size());
    for (size_t i = 0; i < want.m_arrBlocks.size(); ++i) {
        const BlockFlowItem& a = *got.m_arrBlocks[i];
        const BlockFlowItem& b = *want.m_arrBlocks[i];
        EXPECT_STREQ(a.szName, b.szName) << i;
        EXPECT_EQ(a.nStockCount, b.nStockCount) << i;
        EXPECT_EQ(a.nUpCount, b.nUpCount) << i;
        EXPECT_EQ(a.nDownCount, b.nDownCount) << i;
        EXPECT_EQ(a.dChange, b.dChange) << i;
        EXPECT_EQ(a.dNetAmount, b.dNetAmount) << i;
        EXPECT_EQ(a.dNetVolume, b.dNetVolume) << i;
        EXPECT_EQ(a.dNetAmountRatio, b.dNetAmountRatio) << i;
        EXPECT_EQ(a.dNetVolumeRatio, b.dNetVolumeRatio) << i;
        EXPECT_EQ(a.dFloatValue, b.dFloatValue) << i;
        EXPECT_EQ(a.dTurnover, b.dTurnover) << i;
        ASSERT_EQ(a.arrStocks.size(), b.arrStocks.size()) << i;
    }
    for (size_t j = 0; j < want.m_arrStocks.size(); ++j)
        ExpectSameStocks(*got.m_arrStocks[j], *want.m_arrStocks[j]);
}

TEST_F(QueryTest, ResultsEqualARunOnTheSameMarket) {
    Serve();
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast3Months);
    // In chart display the update after the run ranks the blocks in place;
    // the list display keeps them in the order the run made them.
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    ClickButton(hwnd, IDC_LIST_RADIO);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));

    const PeriodRange range = PeriodDates(kToday, kPeriodLast3Months);
    CFlowStatistics direct(range.start, range.end);
    direct.SetDates(range.start, DateToHostTime(kToday), range.end);
    direct.Generate(kRequestBlockList, &MarketDataFunc, nullptr);
    ASSERT_EQ(direct.m_arrBlocks.size(), m_market.blocks.size());
    ExpectSameStatistics(*DialogTestAccess::Statistics(*dialog), direct);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmDataEnd), kToday);
}

TEST_F(QueryTest, ResultsEqualARunOnTheSyntheticMarket) {
    Market synthetic = MakeSyntheticMarket(kDefaultSyntheticSeed, kToday);
    synthetic.blocks.resize(4);  // a few blocks keep the run short
    ServeThroughWrapper(&synthetic);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastMonth);
    // In chart display the update after the run ranks the blocks in place;
    // the list display keeps them in the order the run made them.
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_LIST_RADIO);
    ClickButton(hwnd, IDC_LIST_RADIO);
    ClickButton(hwnd, IDC_QUERY_BUTTON);

    const PeriodRange range = PeriodDates(kToday, kPeriodLastMonth);
    CFlowStatistics direct(range.start, range.end);
    direct.SetDates(range.start, DateToHostTime(kToday), range.end);
    direct.Generate(kRequestBlockList, &MarketDataFunc, nullptr);
    ASSERT_EQ(direct.m_arrBlocks.size(), 4u);
    ExpectSameStatistics(*DialogTestAccess::Statistics(*dialog), direct);
}

TEST_F(QueryTest, ReversedRangeIsRefusedWithoutARun) {
    Serve();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    ASSERT_EQ(BlockListRequests(), 1);

    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100616);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20100615);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_FALSE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(BlockListRequests(), 1);

    // Equal dates are a one-day query.
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100615);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(BlockListRequests(), 2);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
}

TEST_F(QueryTest, InputDuringTheRunChangesNothing) {
    Serve();
    ClickButton(hwnd, IDC_QUERY_BUTTON);  // results exist, so double-clicks would count
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));

    static GridNotify blockClick{};
    blockClick.hdr.hwndFrom =
        GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog))->GetSafeHwnd();
    blockClick.hdr.idFrom = IDC_BLOCK_GRID;
    blockClick.hdr.code = static_cast<UINT>(NM_DBLCLK);
    blockClick.nRow = 2;
    bool posted = false;
    Serve([&](int type, int) {
        if (type != kRequestDayRecords || posted) return;
        posted = true;
        // (The query button stops the run: its own tests.)
        HWND period = GetDlgItem(hwnd, IDC_PERIOD_COMBO);
        SendMessageW(period, CB_SETCURSEL, kPeriodLastYear, 0);
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_PERIOD_COMBO, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(period));
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_BACK_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_BACK_BUTTON)));
        PostMessageW(hwnd, WM_NOTIFY, IDC_BLOCK_GRID, reinterpret_cast<LPARAM>(&blockClick));
        PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(200, 300));
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 300));
        PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(260, 300));
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    PumpPending();

    EXPECT_TRUE(posted);
    EXPECT_EQ(BlockListRequests(), 1);  // no second run inside or after the first
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), kToday);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodStart), kToday);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_START_PICKER))), kToday);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRow(), 0);
    EXPECT_TRUE(DialogTestAccess::View(*dialog).SelectedBlockName().empty());
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_FALSE(DialogTestAccess::Chart(*dialog).ButtonDown());
    EXPECT_FALSE(DialogTestAccess::Chart(*dialog).DraggingLeft());
    EXPECT_FALSE(DialogTestAccess::Chart(*dialog).DraggingRight());
    EXPECT_EQ(DialogTestAccess::View(*dialog).Range().first, 0);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
}

// The run fills statistics of its own: those shown, the selected block of
// the view among them, stay whole and unchanged while it pumps, and are
// replaced, with the view reset, only at its end.
TEST_F(QueryTest, ResultsShownStayWholeDuringARunAndAreReplacedAtItsEnd) {
    Serve();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_EQ(DialogTestAccess::Statistics(*dialog)->BlockCount(), 3);
    BlockFlowItem* first = DialogTestAccess::Statistics(*dialog)->m_arrBlocks[0];
    DialogTestAccess::EditView(*dialog).EnterBlock(first, first->szName, first->nStockCount);
    const CFlowStatistics* shown = DialogTestAccess::Statistics(*dialog);
    const std::vector<BlockFlowItem*> blocks = shown->m_arrBlocks;
    const std::vector<StockFlowItem*> stocks = shown->m_arrStocks;

    // A shorter list, which a run into the statistics shown would have
    // begun replacing with its first record.
    m_market.blocks.resize(1);
    m_market.Reindex();
    int requests = 0;
    bool unchanged = true;
    Serve([&](int type, int) {
        if (type != kRequestDayRecords) return;
        ++requests;
        const CFlowStatistics* now = DialogTestAccess::Statistics(*dialog);
        unchanged = unchanged && now == shown && now->m_arrBlocks == blocks &&
                    now->m_arrStocks == stocks && now->SupersededCount() == 0 &&
                    DialogTestAccess::View(*dialog).SelectedBlock() == first &&
                    DialogTestAccess::View(*dialog).AtStocks();
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_GT(requests, 0);
    EXPECT_TRUE(unchanged);
    EXPECT_NE(DialogTestAccess::Statistics(*dialog), shown);
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog)->SupersededCount(), 0u);
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog)->BlockCount(), 1);
    EXPECT_EQ(DialogTestAccess::View(*dialog).BlockRange().total, 1);
    EXPECT_EQ(DialogTestAccess::View(*dialog).SelectedBlock(), nullptr);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
}

// A run stopped part-way (the query button, which then reads "停止", sent
// from inside it) leaves the dialog's dates as they were before the press,
// not those of the pickers it was run for, and sets the query controls back
// to what the results shown cover, as the status line says; the next query
// takes the pickers'.
TEST_F(QueryTest, AStoppedRunLeavesTheDatesAsBeforeThePress) {
    Serve();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    const CFlowStatistics* shown = DialogTestAccess::Statistics(*dialog);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100301);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20100610);
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, kIndicatorNetAmount);
    ASSERT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), kToday);

    int dayRequests = 0;
    Serve([&](int type, int) {
        if (type == kRequestDayRecords && ++dayRequests == 2) ClickButton(hwnd, IDC_QUERY_BUTTON);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_EQ(dayRequests, 2);
    EXPECT_EQ(DialogTestAccess::Statistics(*dialog), shown);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), kToday);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), kToday);
    // The period and the pickers of the results shown; the statistic they
    // are shown in is the one chosen before the press, which the display
    // took at once.
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_PERIOD_COMBO, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(hwnd, IDC_INDICATOR_COMBO, CB_GETCURSEL, 0, 0),
              kIndicatorNetAmount);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_START_PICKER))), kToday);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_END_PICKER))), kToday);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_EQ(ControlTextGbk(FindChildWindow(hwnd, IDC_PROGRESS_STATIC, L"Static")),
              "已取消 · 保留上次结果：最近一天 2010-06-15 至 2010-06-15");

    // Chosen again, the custom range is what the next query runs for.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), 20100301);
    SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), 20100610);
    Serve();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_NE(DialogTestAccess::Statistics(*dialog), shown);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), 20100301);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), 20100610);
}

TEST_F(QueryTest, WindowRepaintsWhileTheRunPumps) {
    int dayRequests = 0;
    bool invalid = false;
    bool paintedDuringRun = false;
    Serve([&](int type, int) {
        if (type != kRequestDayRecords) return;
        ++dayRequests;
        if (dayRequests == 1) {
            InvalidateRect(hwnd, nullptr, TRUE);
            invalid = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
            HoldRequest(QueryProgress::kPumpIntervalMs + 5);
        } else if (dayRequests == 2) {
            // The pump after the first member, due after its slow request,
            // has painted the window.
            paintedDuringRun = GetUpdateRect(hwnd, nullptr, FALSE) == FALSE;
        }
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_GE(dayRequests, 2);
    EXPECT_TRUE(invalid);
    EXPECT_TRUE(paintedDuringRun);
    EXPECT_TRUE(DialogTestAccess::HasResults(*dialog));
}

TEST_F(QueryTest, QuitMessageMetByTheRunReachesTheLoopAfterIt) {
    bool posted = false;
    Serve([&](int type, int) {
        if (type == kRequestDayRecords && !posted) {
            posted = true;
            PostQuitMessage(42);
        }
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_TRUE(posted);
    ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));

    // The host's loop: every pending message, then the quit message, which
    // the queue reports once nothing else is pending. Had the run's pump
    // swallowed it, the queue would run dry without one.
    MSG msg{};
    bool quit = false;
    while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    ASSERT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 42u);
}

}  // namespace
