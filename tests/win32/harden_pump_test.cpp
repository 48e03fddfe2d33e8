// Input during a long run through quillmark.dll: a slow host (every member
// request waits about a millisecond, as a terminal reading its disk cache
// does) makes a query of a few hundred milliseconds, and from inside it
// messages are posted, a timer runs, the close box is pressed and Esc typed.
// The run's pump, which looks at the queue only now and then, still handles
// each within 50 ms of its arrival: a generous bound that shows the pump
// runs during the run, not a measure of its speed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "host/data_function.h"
#include "tests/win32/harden_slow_host.h"
#include "tests/win32/harden_support.h"

namespace {

constexpr double kLatencyBoundMs = 50.0;
constexpr UINT kTimerMs = 15;
constexpr UINT_PTR kTimerId = 1;

// A window of the host's own that answers posted messages and timer ticks
// and notes when it did.
struct HostWindow {
    std::vector<double> posted;   // by message number
    std::vector<double> handled;  // by message number, 0 until handled
    std::vector<double> ticks;    // during the run
    bool inRun = false;
};
HostWindow* g_window = nullptr;

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_window && msg == WM_APP) {
        g_window->handled[wParam] = NowMs();
        return 0;
    }
    if (g_window && msg == WM_TIMER && wParam == kTimerId) {
        if (g_window->inRun) g_window->ticks.push_back(NowMs());
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 60 member entries: with four slow requests each, a run of a few
        // hundred milliseconds. A run asks for each stock once, so every
        // entry lists a stock of its own.
        m_market = MakeHardenMarket(TodayYmd(), 6, 10, 60);
        for (size_t b = 0; b < m_market.blocks.size(); ++b)
            for (size_t k = 0; k < m_market.blocks[b].members.size(); ++k)
                m_market.blocks[b].members[k] = static_cast<int>(b * 10 + k);
        m_market.Reindex();
        ServeMarket(&m_market);
        ServeSlowHost(&m_host);
        g_window = &m_hostWindow;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &HostWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PumpTestHostWindow";
        RegisterClassW(&wc);  // fails harmlessly once registered
        m_sink = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
        ASSERT_TRUE(m_sink);
        std::string error;
        m_module = HostedModule::Open(&SlowData, &NoJump, error);
        ASSERT_TRUE(m_module) << error;
        m_window = m_module->Window();
        ASSERT_TRUE(Inspectable(m_window));
    }
    void TearDown() override {
        m_module.reset();
        if (m_sink) DestroyWindow(m_sink);
        g_window = nullptr;
        ServeSlowHost(nullptr);
        ServeMarket(nullptr);
    }

    // Presses "查询"; the run is over when the click returns.
    double Query() {
        PressButton(m_window, IDC_QUERY_BUTTON);
        m_host.inRun = false;
        return NowMs();
    }

    Market m_market;
    SlowHost m_host;
    HostWindow m_hostWindow;
    HWND m_sink = nullptr;
    std::unique_ptr<HostedModule> m_module;
    HWND m_window = nullptr;
};

// The run ended with the market's results in the window, which takes input
// again.
void ExpectResults(HWND window, int blocks) {
    const WindowSnapshot seen = Inspect(window);
    EXPECT_TRUE(seen.acceptsInput);
    EXPECT_TRUE(seen.hasResults);
    const CFlowStatistics* statistics = StatisticsOf(window);
    ASSERT_TRUE(statistics);
    EXPECT_EQ(statistics->BlockCount(), blocks);
}

TEST_F(PumpTest, PostedMessagesAndTimerTicksAreHandledWithin50msDuringTheRun) {
    HostWindow& w = m_hostWindow;
    double timerSet = 0;
    m_host.atMember = [&](int member) {
        if (member == 0) {
            w.inRun = true;
            timerSet = NowMs();
            SetTimer(m_sink, kTimerId, kTimerMs, nullptr);
        }
        if (member % 7 == 3) {
            w.posted.push_back(NowMs());
            w.handled.push_back(0);
            PostMessageW(m_sink, WM_APP, w.posted.size() - 1, 0);
        }
    };
    const double end = Query();
    w.inRun = false;
    KillTimer(m_sink, kTimerId);
    PumpPending();

    const double run = end - m_host.runStart;
    ASSERT_GE(m_host.member, 59) << "the run met fewer member entries than the market has";
    ASSERT_GE(w.posted.size(), 8u);
    for (size_t k = 0; k < w.posted.size(); ++k) {
        ASSERT_GT(w.handled[k], 0.0) << "message " << k << " not handled during the run";
        EXPECT_LE(w.handled[k], end) << "message " << k;
        EXPECT_LE(w.handled[k] - w.posted[k], kLatencyBoundMs) << "message " << k;
    }
    // The timer's ticks come while the run is on, none much later than due:
    // a tick is due a period after the one before was taken from the queue.
    ASSERT_FALSE(w.ticks.empty()) << "no tick in a run of " << run << " ms";
    EXPECT_GE(static_cast<double>(w.ticks.size()), run / kLatencyBoundMs - 1);
    double due = timerSet + kTimerMs;
    for (double tick : w.ticks) {
        EXPECT_LE(tick - due, kLatencyBoundMs);
        due = tick + kTimerMs;
    }
    ExpectResults(m_window, 6);
}

TEST_F(PumpTest, TheCloseBoxDuringTheRunHidesTheWindowAndTheRunEnds) {
    double pressed = 0, hidden = 0;
    m_host.atMember = [&](int member) {
        if (member == 10) {
            pressed = NowMs();
            PostMessageW(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (pressed > 0 && hidden == 0 && !IsWindowVisible(m_window)) {
            hidden = NowMs();
        }
    };
    Query();
    ASSERT_GT(pressed, 0.0);
    ASSERT_GT(hidden, 0.0) << "the window was still shown when the run ended";
    EXPECT_LE(hidden - pressed, kLatencyBoundMs);
    // Hidden, not destroyed: the run finished into the same window.
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_FALSE(IsWindowVisible(m_window));
    ExpectResults(m_window, 6);
}

// Esc as it comes during a run: the query controls but the 停止 button are
// disabled, so no window has the focus and the key goes to the active
// window, the dialog, as a key or a system key message. The pump takes it
// within the bound and stops the run: the window stays shown, the status
// line says so, and no key is left over to act after the run.
class PumpEscTest : public PumpTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(PumpEscTest, EscDuringTheRunIsTakenAndStopsIt) {
    const UINT down = GetParam();
    const UINT up = down == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP;
    double pressed = 0, taken = 0;
    bool focusInDialog = false;
    m_host.atMember = [&](int member) {
        MSG msg;
        if (member == 10) {
            focusInDialog = GetFocus() != nullptr && IsChild(m_window, GetFocus());
            pressed = NowMs();
            PostMessageW(m_window, down, VK_ESCAPE, 0x00010001);
            PostMessageW(m_window, up, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
        } else if (pressed > 0 && taken == 0 &&
                   !PeekMessageW(&msg, m_window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) {
            taken = NowMs();
        }
    };
    SetFocus(GetDlgItem(m_window, IDC_INDICATOR_COMBO));
    const double end = Query();
    ASSERT_GT(pressed, 0.0);
    EXPECT_FALSE(focusInDialog) << "a disabled control kept the focus";
    // Taken at a member's pump, which ended the run there: no member came
    // after it to look.
    if (taken == 0) taken = end;
    EXPECT_LE(taken - pressed, kLatencyBoundMs);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, m_window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    PumpPending();
    EXPECT_TRUE(IsWindowVisible(m_window));
    EXPECT_LT(m_host.member, 59) << "the run went on to its end";
    EXPECT_EQ(StatusLine(m_window), L"已取消");
    // The window had no results before, and has none now.
    const WindowSnapshot seen = Inspect(m_window);
    EXPECT_TRUE(seen.acceptsInput);
    EXPECT_FALSE(seen.hasResults);
    ASSERT_TRUE(seen.statistics);
    EXPECT_EQ(seen.statistics->BlockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PumpEscTest, ::testing::Values(WM_KEYDOWN, WM_SYSKEYDOWN),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             return info.param == WM_KEYDOWN ? "Key" : "SystemKey";
                         });

// After Esc stops a run the keyboard works again: the control that had the
// focus before the run (which disabled it) has it back, and F5 typed there
// runs the last query again. The run starts by a click on "查询" (which
// takes the focus) or by F5 in the period combo.
void PostKey(HWND to, UINT key) {
    PostMessageW(to, WM_KEYDOWN, key, 0x00010001);
    PostMessageW(to, WM_KEYUP, key, static_cast<LPARAM>(0xC0010001u));
}

class PumpEscFocusTest : public PumpTest, public ::testing::WithParamInterface<int> {};

TEST_P(PumpEscFocusTest, AfterEscTheFocusIsBackAndF5RunsTheQueryAgain) {
    HWND focused = GetDlgItem(m_window, GetParam());
    m_host.atMember = [&](int member) {
        if (member == 10) PostKey(m_window, VK_ESCAPE);
    };
    SetFocus(focused);
    if (GetParam() == IDC_QUERY_BUTTON) {
        Query();
    } else {
        // A first query, so that F5 has one to run again.
        m_host.atMember = nullptr;
        Query();
        ExpectResults(m_window, 6);
        m_host.atMember = [&](int member) {
            if (member == 10) PostKey(m_window, VK_ESCAPE);
        };
        SetFocus(focused);
        PostKey(focused, VK_F5);
        PumpPending();
        m_host.inRun = false;
    }
    PumpPending();
    ASSERT_EQ(StatusLine(m_window).rfind(L"已取消", 0), 0u);
    EXPECT_EQ(GetFocus(), focused) << "the focus did not come back after the stop; it is on "
                                   << (GetFocus() ? GetDlgCtrlID(GetFocus()) : -1)
                                   << (GetFocus() == m_window ? " (the dialog)" : "");

    m_host.atMember = nullptr;
    m_host.runStart = 0;
    PostKey(GetFocus() ? GetFocus() : m_window, VK_F5);
    PumpPending();
    m_host.inRun = false;
    EXPECT_GT(m_host.runStart, 0.0) << "F5 after the stop ran no query";
    ExpectResults(m_window, 6);
}

INSTANTIATE_TEST_SUITE_P(Controls, PumpEscFocusTest,
                         ::testing::Values(IDC_QUERY_BUTTON, IDC_PERIOD_COMBO),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == IDC_QUERY_BUTTON ? "QueryButton" : "PeriodCombo";
                         });

}  // namespace
