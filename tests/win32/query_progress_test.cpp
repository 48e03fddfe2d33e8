// The query's progress and pump on a small window with the dialog's two
// progress controls (static 7017, bar 7018, hidden as the dialog leaves it),
// driven as a generation run drives them: reports after blocks, a pump after
// every member entry. What reaches the controls is recorded with its time;
// messages posted to a sink window record when the pump handled them.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialog/query_progress.h"
#include "dialog/resource.h"
#include "tests/win32/progress_recorder.h"
#include "win/gbk_text.h"

namespace {

constexpr int kPumpMs = QueryProgress::kPumpIntervalMs;
constexpr int kUpdateMs = QueryProgress::kProgressIntervalMs;

// The progress's clock in these tests: time passes only when a test steps
// it, so no test waits on the real clock and none depends on its speed.
struct SteppedClock {
    int64_t us = 1000000;
    void Step(double ms) { us += static_cast<int64_t>(ms * 1000.0); }
    double Ms() const { return static_cast<double>(us) / 1000.0; }
};

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A posted message handled by the sink: its number, when it was handled, and
// during which pump call.
struct Handled {
    int number;
    double ms;
    int pumpCall;
};

struct Sink {
    const ProgressRecorder* clock = nullptr;
    int pumpCall = 0;
    std::vector<Handled> handled;
};
Sink* g_sink = nullptr;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP && g_sink) {
        g_sink->handled.push_back(
            Handled{static_cast<int>(wParam), g_sink->clock->Now(), g_sink->pumpCall});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const wchar_t kClass[] = L"QueryProgressTestWindow";

class QueryProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &SinkProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&wc);  // fails harmlessly once registered
        InitCommonControls();
        window = CreateWindowExW(0, kClass, L"progress", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 400, 120, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(window);
        text = CreateWindowExW(0, L"Static", L"数据进度", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10,
                               140, 14, window, reinterpret_cast<HMENU>(IDC_PROGRESS_STATIC),
                               wc.hInstance, nullptr);
        bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 160, 10, 164, 16,
                              window, reinterpret_cast<HMENU>(IDC_PROGRESS_BAR), wc.hInstance,
                              nullptr);
        ASSERT_TRUE(text && bar);
        SendMessageW(bar, PBM_SETRANGE32, 0, 10);
        SendMessageW(bar, PBM_SETPOS, 4, 0);
        PumpPending();
        progress = std::make_unique<QueryProgress>([this] { return clock.us; });
        progress->Attach(window);
        recorder = std::make_unique<ProgressRecorder>(text, bar);
        recorder->UseClock([this] { return clock.Ms(); });
        sink.clock = recorder.get();
        g_sink = &sink;
    }
    void TearDown() override {
        g_sink = nullptr;
        recorder.reset();
        progress.reset();
        if (window) DestroyWindow(window);
        PumpPending();
    }

    void Post(int number) { PostMessageW(window, WM_APP, static_cast<WPARAM>(number), 0); }
    void Pump() {
        ++sink.pumpCall;
        progress->Pump();
    }
    int BarPos() const { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }

    // Past `ms` on the progress's clock.
    void WaitPast(double ms) { clock.Step(ms + 0.001); }

    SteppedClock clock;
    HWND window = nullptr;
    HWND text = nullptr;
    HWND bar = nullptr;
    std::unique_ptr<QueryProgress> progress;
    std::unique_ptr<ProgressRecorder> recorder;
    Sink sink;
};

using Events = std::vector<std::string>;

TEST_F(QueryProgressTest, TextOutsideARunGoesOutAtOnceAndOnlyWhenNew) {
    progress->SetText("生成数据(0%)");
    progress->SetText("生成数据(0%)");
    EXPECT_EQ(GetWindowTextGbk(text), "生成数据(0%)");
    progress->SetText("");
    progress->SetText(nullptr);  // the empty text again
    EXPECT_EQ(recorder->Events(), (Events{"T:生成数据(0%)", "T:"}));
    EXPECT_EQ(GetWindowTextGbk(text), "");
}

TEST_F(QueryProgressTest, TextOutsideARunGoesOutAtOnceWhileTheBarIsShownOrHidden) {
    // The dialog attaches while the template shows the bar, hides the bar
    // itself and then clears the text.
    ShowWindow(bar, SW_SHOW);
    progress->Attach(window);
    ShowWindow(bar, SW_HIDE);
    recorder->Clear();
    progress->SetText("");
    EXPECT_EQ(recorder->Events(), Events{"T:"});
    EXPECT_EQ(GetWindowTextGbk(text), "");
}

TEST_F(QueryProgressTest, ARunsReportsReachTheControlsAtMostEveryUpdateInterval) {
    // Many blocks reported in quick succession, a pump after each, for a
    // few update intervals; then the run's end as the engine makes it.
    const double start = recorder->Now();
    progress->ShowBar(true);
    progress->SetRange(0, 1000000);
    int reports = 0;
    // A report every 30 us, as a fast run makes them.
    while (recorder->Now() - start < 3.5 * kUpdateMs) {
        ++reports;
        progress->SetPos(reports);
        progress->SetText(("block " + std::to_string(reports)).c_str());
        Pump();
        clock.Step(0.03);
    }
    progress->SetText("");
    progress->ShowBar(false);
    const double elapsed = recorder->Now() - start;

    // Each update is a new position; the text of the same report follows it.
    std::vector<double> updates;
    const std::vector<ProgressRecorder::Event> events = recorder->Timed();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].what.compare(0, 2, "P:") != 0) continue;
        updates.push_back(events[i].ms);
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(events[i + 1].what, "T:block " + events[i].what.substr(2));
    }
    ASSERT_GE(updates.size(), 2u) << reports << " reports in " << elapsed << " ms";
    EXPECT_LE(updates.size(), static_cast<size_t>(elapsed / kUpdateMs) + 1);
    EXPECT_GT(static_cast<double>(reports), 100.0 * static_cast<double>(updates.size()));
    EXPECT_GE(updates.front() - start, kUpdateMs);
    for (size_t k = 1; k < updates.size(); ++k)
        EXPECT_GE(updates[k] - updates[k - 1], kUpdateMs - 0.5) << "update " << k;
    // The bar came before the first update's position and went at the end,
    // with the text; it painted about once per update, not once per report.
    EXPECT_EQ(events.front().what, "R:0-1000000");
    EXPECT_EQ(events[events.size() - 2].what, "T:");
    EXPECT_EQ(events.back().what, "hide");
    EXPECT_LE(recorder->BarPaints(), static_cast<int>(updates.size()) + 2);
    EXPECT_FALSE(IsWindowVisible(bar));
}

struct UpdateCase {
    const char* name;
    int high;          // of the range 0 to high; the bar holds 0 to 10
    int pos;           // the bar holds 4
    const char* text;  // the static holds "数据进度"
    Events sent;
};

class QueryProgressUpdateTest : public QueryProgressTest,
                                public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(QueryProgressUpdateTest, SendsOnlyWhatDiffersFromWhatTheControlsShow) {
    const UpdateCase& c = GetParam();
    progress->ShowBar(true);
    progress->SetRange(0, c.high);
    progress->SetPos(c.pos);
    progress->SetText(c.text);
    Pump();
    EXPECT_TRUE(recorder->Events().empty()) << "an update before the interval";
    WaitPast(kUpdateMs);
    Pump();
    EXPECT_EQ(recorder->Events(), c.sent);
    EXPECT_EQ(BarPos(), c.pos);
    EXPECT_EQ(GetWindowTextGbk(text), c.text);
    WaitPast(kUpdateMs);
    Pump();
    EXPECT_EQ(recorder->Events(), c.sent) << "the same report sent twice";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, QueryProgressUpdateTest,
    ::testing::Values(UpdateCase{"AllAsShown", 10, 4, "数据进度", {"show"}},
                      UpdateCase{"NewRange", 20, 4, "数据进度", {"R:0-20", "show"}},
                      UpdateCase{"NewPosition", 10, 5, "数据进度", {"P:5", "show"}},
                      UpdateCase{"NewText", 10, 4, "生成数据(0%)", {"T:生成数据(0%)", "show"}},
                      UpdateCase{"AllNew", 3, 1, "", {"R:0-3", "P:1", "T:", "show"}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST_F(QueryProgressTest, HidingTheBarSendsTheTextAtOnceAndANewRunStartsItEmpty) {
    // The bar holds 4 of 10 from before: a run shows it empty.
    progress->ShowBar(true);
    WaitPast(kUpdateMs);
    Pump();
    ASSERT_EQ(recorder->Events(), (Events{"P:0", "show"}));
    ASSERT_EQ(BarPos(), 0);
    progress->SetPos(4);
    WaitPast(kUpdateMs);
    Pump();
    ASSERT_EQ(BarPos(), 4);
    recorder->Clear();
    progress->SetPos(7);
    progress->SetText("end");
    progress->ShowBar(false);
    EXPECT_EQ(recorder->Events(), (Events{"T:end", "hide"}));
    EXPECT_EQ(BarPos(), 4);  // a bar that goes is not moved first

    // The next run shows it empty again, not where the last one left it.
    recorder->Clear();
    progress->ShowBar(true);
    WaitPast(kUpdateMs);
    Pump();
    EXPECT_EQ(recorder->Events(), (Events{"P:0", "show"}));
}

TEST_F(QueryProgressTest, PumpLooksAtTheQueueAtMostEveryPumpInterval) {
    // A message posted before every pump call: the pump handles them in a
    // few batches, each within the generous functional bound.
    const double start = recorder->Now();
    progress->ShowBar(true);
    std::vector<double> posted;
    // A member entry every 100 us.
    while (recorder->Now() - start < 6.5 * kPumpMs) {
        posted.push_back(recorder->Now());
        Post(static_cast<int>(posted.size()) - 1);
        Pump();
        clock.Step(0.1);
    }
    const int loopCalls = sink.pumpCall;
    const double elapsed = recorder->Now() - start;
    progress->ShowBar(false);

    ASSERT_EQ(sink.handled.size(), posted.size());
    std::set<int> batches;
    for (const Handled& h : sink.handled) {
        if (h.pumpCall <= loopCalls) batches.insert(h.pumpCall);
        EXPECT_LE(h.ms - posted[static_cast<size_t>(h.number)], 50.0) << "message " << h.number;
    }
    EXPECT_GE(batches.size(), 2u);
    EXPECT_LE(batches.size(), static_cast<size_t>(elapsed / kPumpMs) + 1);
    EXPECT_GT(loopCalls, 20 * static_cast<int>(batches.size()));
    EXPECT_GE(sink.handled.front().ms - start, kPumpMs) << "a pump at the run's start";
}

TEST_F(QueryProgressTest, TheRunsEndHandlesWhatArrivedSinceTheLastPump) {
    progress->ShowBar(true);
    Post(0);
    Pump();  // not due yet
    EXPECT_TRUE(sink.handled.empty());
    progress->ShowBar(false);
    ASSERT_EQ(sink.handled.size(), 1u);
    EXPECT_EQ(sink.handled[0].pumpCall, 1);  // by the end, after the one pump call
}

TEST_F(QueryProgressTest, AfterLettingGoNothingReachesTheControls) {
    // The dialog lets go when it is destroyed while a run is on the stack.
    progress->ShowBar(true);
    progress->Attach(nullptr);
    progress->SetRange(0, 3);
    progress->SetPos(2);
    progress->SetText("gone");
    WaitPast(kUpdateMs);
    Post(0);
    Pump();
    progress->ShowBar(false);
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_EQ(sink.handled.size(), 1u);  // the pump still keeps the thread alive
}

}  // namespace
