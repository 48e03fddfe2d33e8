// The query run on a small real window with the controls it drives (the
// query button 7005, two query controls the gate closes, the progress static
// and bar) and a control the gate leaves open. The small market is served by
// the host's data function behind a wrapper, so a test acts from inside the
// run: stops it, takes the focus away, destroys the window, or makes an
// allocation fail. Time is the run's own stepped clock, which every request
// advances, so each pump of the run looks at the queue.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dialog/query_run.h"
#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "host/data_function.h"
#include "hostapi/host_session.h"
#include "tests/support/test_market.h"
#include "tests/support/window_input.h"
#include "win/gbk_text.h"

namespace {

using testsupport::PumpPending;

constexpr int kDay = 20100615;
constexpr int kOpenControl = 9001;  // an edit the gate leaves enabled
constexpr int64_t kRequestStepUs = 20000;

// Called on every request before it is served; may throw std::bad_alloc as
// an allocation of the run's would.
std::function<void(int type)> g_hook;
int g_dayRequests = 0;
int64_t g_clockUs = 1000000;

int QUILL_STDCALL HookedDataFunc(const char* code, short market, int type, void* buffer, int count,
                                 HostTime first, HostTime second, int one, int zero) {
    g_clockUs += kRequestStepUs;
    if (type == kRequestDayRecords) ++g_dayRequests;
    if (g_hook) g_hook(type);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

const wchar_t kClass[] = L"QueryRunTestWindow";
int g_posted = 0;  // WM_APP messages the window handled

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) {
        ++g_posted;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, 10, 80, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

HWND MakeWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&wc);  // fails harmlessly once registered
    HWND window = CreateWindowExW(0, kClass, L"run", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600,
                                  120, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) return nullptr;
    MakeControl(window, L"Button", L"查询", BS_PUSHBUTTON, IDC_QUERY_BUTTON, 10);
    MakeControl(window, L"Button", L"返回", BS_PUSHBUTTON, IDC_BACK_BUTTON, 100);
    MakeControl(window, L"Button", L"列表", BS_AUTORADIOBUTTON, IDC_LIST_RADIO, 190);
    MakeControl(window, L"Edit", L"", WS_BORDER, kOpenControl, 280);
    MakeControl(window, L"Static", L"", SS_LEFT, IDC_PROGRESS_STATIC, 370);
    CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 460, 10, 100, 16, window,
                    reinterpret_cast<HMENU>(IDC_PROGRESS_BAR), wc.hInstance, nullptr);
    return window;
}

class QueryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        m_market = MakeSmallMarket(kDay);
        ServeMarket(&m_market);
        m_host.dataFunc = &HookedDataFunc;
        g_hook = nullptr;
        g_dayRequests = 0;
        g_posted = 0;
        window = MakeWindow();
        ASSERT_TRUE(window);
        SetForegroundWindow(window);
        SetActiveWindow(window);
        PumpPending();
        run = std::make_unique<QueryRun>([] { return g_clockUs; });
        run->Attach(window);
    }
    void TearDown() override {
        g_hook = nullptr;
        run.reset();
        if (IsWindow(window)) DestroyWindow(window);
        for (HWND other : others) DestroyWindow(other);
        ServeMarket(nullptr);
        PumpPending();
    }

    HWND Item(int id) const { return GetDlgItem(window, id); }
    std::string Text(int id) const { return GetWindowTextGbk(Item(id)); }

    // The dialog's gate: the query controls closed for the run, the query
    // button with them until the run enables it to read "停止".
    void Gate(bool open) {
        gateCalls.push_back(open);
        for (int id : {IDC_QUERY_BUTTON, IDC_BACK_BUTTON, IDC_LIST_RADIO})
            EnableWindow(Item(id), open);
    }

    QueryRun::Outcome Run() {
        auto statistics =
            std::make_unique<CFlowStatistics>(DateToHostTime(kDay), DateToHostTime(kDay));
        statistics->SetDates(DateToHostTime(kDay), DateToHostTime(kDay), DateToHostTime(kDay));
        runStatistics = statistics.get();
        return run->Run(std::move(statistics), m_host, [this](bool open) { Gate(open); });
    }

    // The caller's part after the run: the gate opens, then the focus.
    void Finish(HWND fallback) {
        Gate(true);
        run->RestoreFocus(fallback);
    }

    Market m_market;
    HostSession m_host;
    HWND window = nullptr;
    std::vector<HWND> others;
    std::unique_ptr<QueryRun> run;
    std::vector<bool> gateCalls;
    const CFlowStatistics* runStatistics = nullptr;
};

TEST_F(QueryRunTest, ARunCompletesIntoItsOwnStatisticsWithTheButtonReadingStopMeanwhile) {
    struct Seen {
        bool running = false;
        std::string button;
        bool buttonEnabled = false;
        bool gatedEnabled = true;
        bool openEnabled = false;
        std::vector<bool> gate;
    };
    std::vector<Seen> seen;
    g_hook = [&](int type) {
        if (type != kRequestDayRecords) return;
        seen.push_back(Seen{run->Running(), Text(IDC_QUERY_BUTTON),
                            IsWindowEnabled(Item(IDC_QUERY_BUTTON)) != FALSE,
                            IsWindowEnabled(Item(IDC_BACK_BUTTON)) != FALSE,
                            IsWindowEnabled(Item(kOpenControl)) != FALSE, gateCalls});
    };
    EXPECT_FALSE(run->Running());
    const int64_t began = g_clockUs;
    QueryRun::Outcome outcome = Run();

    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.running);
        EXPECT_EQ(s.button, "停止");
        EXPECT_TRUE(s.buttonEnabled) << "the stop button is closed with the other controls";
        EXPECT_FALSE(s.gatedEnabled) << "the gate was not closed for the run";
        EXPECT_TRUE(s.openEnabled);
        EXPECT_EQ(s.gate, std::vector<bool>{false});
    }
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "查询");
    // The gate is the caller's to open, once it has dealt with the outcome.
    EXPECT_EQ(gateCalls, std::vector<bool>{false});
    ASSERT_TRUE(outcome.results);
    EXPECT_EQ(outcome.results.get(), runStatistics);
    EXPECT_FALSE(outcome.outOfMemory);
    EXPECT_EQ(outcome.results->BlockCount(), static_cast<int>(m_market.blocks.size()));
    EXPECT_FALSE(outcome.results->Cancelled());
    // Timed on the run's own clock.
    EXPECT_DOUBLE_EQ(outcome.seconds, static_cast<double>(g_clockUs - began) / 1e6);
}

TEST_F(QueryRunTest, TheButtonGetsBackTheTextItHadBeforeTheRun) {
    SetWindowTextGbk(Item(IDC_QUERY_BUTTON), "再查");
    std::string during;
    g_hook = [&](int) { during = Text(IDC_QUERY_BUTTON); };
    ASSERT_TRUE(Run().results);
    EXPECT_EQ(during, "停止");
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "再查");
}

TEST_F(QueryRunTest, TheRunDrivesTheWindowsProgressAndPumpsItsQueue) {
    bool barShown = false;
    int rangeHigh = -1;
    std::vector<std::string> texts;
    g_hook = [&](int type) {
        if (type != kRequestDayRecords) return;
        PostMessageW(window, WM_APP, 0, 0);
        HWND bar = Item(IDC_PROGRESS_BAR);
        if (IsWindowVisible(bar)) barShown = true;
        PBRANGE range{};
        SendMessageW(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
        rangeHigh = range.iHigh;
        const std::string text = Text(IDC_PROGRESS_STATIC);
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    };
    ASSERT_TRUE(Run().results);
    EXPECT_TRUE(barShown) << "the bar never came up";
    EXPECT_EQ(rangeHigh, static_cast<int>(m_market.blocks.size()));
    // The first block's report reached the window while the run went on.
    EXPECT_EQ(texts, (std::vector<std::string>{"生成数据(0%)", "生成数据(33%).请稍候..."}));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_PROGRESS_BAR)));
    EXPECT_EQ(Text(IDC_PROGRESS_STATIC), "");
    // Every message posted during the run was handled within it.
    EXPECT_EQ(g_posted, g_dayRequests);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, window, WM_APP, WM_APP, PM_NOREMOVE));
}

TEST_F(QueryRunTest, AStopOutsideARunAsksNothingAndTheNextRunCompletes) {
    EXPECT_FALSE(run->Stop());
    ASSERT_TRUE(Run().results);
    EXPECT_EQ(g_dayRequests, 6);  // every member of the small market
}

// How a stop reaches the run, from inside it at the second day request.
enum class StopBy { Call, EscOnAControl, EscOnTheWindow };
struct StopCase {
    const char* what;
    StopBy by;
};

class QueryRunStopTest : public QueryRunTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(QueryRunStopTest, AStopEndsTheRunAfterTheStockInHandAndDropsItsStatistics) {
    const StopCase& c = GetParam();
    bool stopAnswer = false;
    g_hook = [&](int type) {
        if (type != kRequestDayRecords || g_dayRequests != 2) return;
        switch (c.by) {
            case StopBy::Call:
                stopAnswer = run->Stop();
                break;
            case StopBy::EscOnAControl:
                PostMessageW(Item(kOpenControl), WM_KEYDOWN, VK_ESCAPE, 1);
                break;
            case StopBy::EscOnTheWindow:
                PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
                break;
        }
    };
    QueryRun::Outcome outcome = Run();
    if (c.by == StopBy::Call) {
        EXPECT_TRUE(stopAnswer);
    }
    EXPECT_FALSE(outcome.results) << "a stopped run's statistics were handed on";
    EXPECT_FALSE(outcome.outOfMemory);
    // The pump that takes an Esc comes after the member's own requests.
    EXPECT_LE(g_dayRequests, 3) << "the run went on after the stop";
    EXPECT_FALSE(run->Running());
    EXPECT_FALSE(run->Stop()) << "a stop is asked of a run that has ended";
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "查询");
    EXPECT_FALSE(IsWindowVisible(Item(IDC_PROGRESS_BAR)));
    Finish(nullptr);

    // The next run starts with no stop requested.
    g_hook = nullptr;
    g_dayRequests = 0;
    QueryRun::Outcome next = Run();
    ASSERT_TRUE(next.results);
    EXPECT_EQ(g_dayRequests, 6);
    EXPECT_EQ(next.results->BlockCount(), static_cast<int>(m_market.blocks.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryRunStopTest,
                         ::testing::Values(StopCase{"ByTheButton", StopBy::Call},
                                           StopCase{"ByEscOnAControl", StopBy::EscOnAControl},
                                           StopCase{"ByEscOnTheWindow", StopBy::EscOnTheWindow}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return info.param.what;
                         });

TEST_F(QueryRunTest, EscOutsideTheRunsWindowDoesNotStopIt) {
    HWND other = CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW, 0, 300, 100, 40, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    others.push_back(other);
    g_hook = [&](int type) {
        if (type == kRequestDayRecords && g_dayRequests == 2)
            PostMessageW(other, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    ASSERT_TRUE(Run().results);
    EXPECT_EQ(g_dayRequests, 6);
}

TEST_F(QueryRunTest, ARunOutOfMemoryIsDroppedAndSaysSo) {
    g_hook = [&](int type) {
        if (type == kRequestDayRecords && g_dayRequests == 3) throw std::bad_alloc();
    };
    QueryRun::Outcome outcome = Run();
    EXPECT_FALSE(outcome.results) << "a run cut short by memory was handed on";
    EXPECT_TRUE(outcome.outOfMemory);
    EXPECT_LE(g_dayRequests, 4);
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "查询");
    EXPECT_FALSE(IsWindowVisible(Item(IDC_PROGRESS_BAR)));
    Finish(nullptr);

    // With memory again the next run completes and says nothing of memory.
    g_hook = nullptr;
    QueryRun::Outcome next = Run();
    ASSERT_TRUE(next.results);
    EXPECT_FALSE(next.outOfMemory);
}

TEST_F(QueryRunTest, TheWindowGoingDuringTheRunEndsItAndANewWindowIsDrivenAfter) {
    // As the dialog does when the host closes it through the run's pump:
    // the window goes, the run lets go of it, and it is told to stop.
    g_hook = [&](int type) {
        if (type != kRequestDayRecords || g_dayRequests != 2) return;
        DestroyWindow(window);
        run->Attach(nullptr);
        EXPECT_TRUE(run->Stop());
    };
    QueryRun::Outcome outcome = Run();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(outcome.results);
    EXPECT_LE(g_dayRequests, 3);
    EXPECT_FALSE(run->Running());
    run->RestoreFocus(nullptr);  // no window to give it to: nothing happens
    EXPECT_EQ(GetFocus(), nullptr);

    window = MakeWindow();
    ASSERT_TRUE(window);
    SetForegroundWindow(window);
    run->Attach(window);
    std::string during;
    g_hook = [&](int) { during = Text(IDC_QUERY_BUTTON); };
    g_dayRequests = 0;
    ASSERT_TRUE(Run().results);
    EXPECT_EQ(during, "停止");
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "查询");
    EXPECT_EQ(g_dayRequests, 6);
}

TEST_F(QueryRunTest, ALetGoWindowIsNotDrivenAnyMore) {
    // Let go of during the run (the window stays, say for the next object):
    // neither the button nor the progress is set back by this run.
    g_hook = [&](int type) {
        if (type == kRequestDayRecords && g_dayRequests == 2) run->Attach(nullptr);
    };
    SetWindowTextGbk(Item(IDC_PROGRESS_STATIC), "");
    ASSERT_TRUE(Run().results);
    EXPECT_EQ(Text(IDC_QUERY_BUTTON), "停止");
    EXPECT_TRUE(IsWindowVisible(Item(IDC_PROGRESS_BAR)) ||
                Text(IDC_PROGRESS_STATIC).rfind("生成数据(", 0) == 0)
        << "the run's progress never reached the window before it let go";
}

// Where the keyboard is before the run, what happens to that window during
// it, and where it must be after the caller has opened the gate.
enum class During { Nothing, Hidden, Destroyed, AnotherWindowActivated, AnotherWindowWithoutFocus };
enum class Where { Button, Gated, Open, TheWindow, Nowhere, Other };
struct FocusCase {
    const char* what;
    Where before;
    During during;
    Where fallback;
    Where after;
};

class QueryRunFocusTest : public QueryRunTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    HWND At(Where where) {
        switch (where) {
            case Where::Button:
                return Item(IDC_QUERY_BUTTON);
            case Where::Gated:
                return Item(IDC_BACK_BUTTON);
            case Where::Open:
                return Item(kOpenControl);
            case Where::TheWindow:
                return window;
            case Where::Other:
                return others.empty() ? nullptr : others.front();
            case Where::Nowhere:
                break;
        }
        return nullptr;
    }
};

TEST_P(QueryRunFocusTest, TheFocusGoesBackWhereItWasOrToTheFallback) {
    const FocusCase& c = GetParam();
    HWND other = CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 100, 40,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    others.push_back(other);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(At(c.before));
    PumpPending();
    ASSERT_EQ(GetActiveWindow(), window);
    ASSERT_EQ(GetFocus(), At(c.before));
    const HWND before = At(c.before);
    g_hook = [&](int type) {
        if (type != kRequestDayRecords || g_dayRequests != 2) return;
        switch (c.during) {
            case During::Nothing:
                break;
            case During::Hidden:
                ShowWindow(before, SW_HIDE);
                break;
            case During::Destroyed:
                DestroyWindow(before);
                break;
            case During::AnotherWindowActivated:
                SetForegroundWindow(other);
                SetActiveWindow(other);
                SetFocus(other);
                break;
            case During::AnotherWindowWithoutFocus:
                SetForegroundWindow(other);
                SetActiveWindow(other);
                SetFocus(nullptr);
                break;
        }
    };
    ASSERT_TRUE(Run().results);
    Finish(At(c.fallback));
    PumpPending();
    EXPECT_EQ(GetFocus(), At(c.after));
    if (c.during == During::AnotherWindowActivated ||
        c.during == During::AnotherWindowWithoutFocus) {
        EXPECT_EQ(GetActiveWindow(), other);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryRunFocusTest,
    ::testing::Values(
        // The run disables a gated control and the query button, which drops
        // the focus; the window itself is the chart's focus.
        FocusCase{"BackOnTheQueryButton", Where::Button, During::Nothing, Where::Open,
                  Where::Button},
        FocusCase{"BackOnAGatedControl", Where::Gated, During::Nothing, Where::Open, Where::Gated},
        FocusCase{"KeptOnAnOpenControl", Where::Open, During::Nothing, Where::TheWindow,
                  Where::Open},
        FocusCase{"BackOnTheWindow", Where::TheWindow, During::Nothing, Where::Open,
                  Where::TheWindow},
        FocusCase{"HiddenGoesToTheFallback", Where::Gated, During::Hidden, Where::Open,
                  Where::Open},
        FocusCase{"DestroyedGoesToTheFallback", Where::Gated, During::Destroyed, Where::TheWindow,
                  Where::TheWindow},
        FocusCase{"NoneBeforeGoesToTheFallback", Where::Nowhere, During::Nothing, Where::Open,
                  Where::Open},
        FocusCase{"UnusableFallbackLeavesItWithTheWindow", Where::Gated, During::Destroyed,
                  Where::Other, Where::TheWindow},
        FocusCase{"AnotherWindowKeepsIt", Where::Gated, During::AnotherWindowActivated, Where::Open,
                  Where::Other},
        // The user went to another window: the run does not take it back.
        FocusCase{"AnotherActiveWindowIsNotLeft", Where::Gated, During::AnotherWindowWithoutFocus,
                  Where::Open, Where::Nowhere}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.what; });

}  // namespace
