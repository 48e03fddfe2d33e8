// Input storms through quillmark.dll. Between queries: mouse moves, presses,
// releases, double-clicks on bars and grid rows, handle drags, resizes down
// to a tiny client area, mode, indicator and period switches and Back; the
// range stays within the list after every one. During queries, from inside
// the data function (which the run calls while it pumps messages): the same
// input posted and sent, paints forced, quit messages, and in two queries of
// three the 停止 button and Esc; nothing reaches the host's jump function,
// the range and level stay as they were, the quit message reaches the host's
// loop after the run, and a stopped run leaves the results and the view as
// they were. The two markets served in turn differ in length, so a paint
// that read the lists of the run would meet entries not yet built.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "host/data_function.h"
#include "host/splitmix64.h"
#include "tests/win32/harden_support.h"

namespace {

constexpr int kQueries = 25;
constexpr int kEventsBetween = 10;
constexpr uint64_t kSeed = 0x5707A11ull;
constexpr int kWideBlocks = 30;

struct Storm {
    SplitMix64 rng{kSeed};
    HWND window = nullptr;
    bool inRun = false;
    bool postQuit = false;
    int quitCode = 0;
    SeenView atStart;
    std::vector<std::string> faults;
    int disturbances = 0;
    int jumps = 0;
    int jumpsInRun = 0;
    int gridDrillDowns = 0;
    int barDrillDowns = 0;
    int smallestPaints = 0;   // at the smallest size, a smaller one asked for
    int minimisedPaints = 0;  // of a minimised window: a client area of 0 x 0
    // When set, every request of a run posts a move to this point instead of
    // the random input.
    bool dragMoves = false;
    POINT dragTo{};
    bool calm = false;  // no random input during runs
    // Each member request waits a millisecond, so that the run's pump looks
    // at the queue while it is on.
    bool slow = false;
    // Whether the input during a run may stop it (the query button, then
    // "停止", and Esc).
    bool stops = false;
    // Input delivered once, at the first member request of the next run.
    std::function<void()> once;
};
Storm* g_storm = nullptr;

int QUILL_STDCALL StormJump(const char*, short, int, int, int, int, int) {
    ++g_storm->jumps;
    if (g_storm->inRun) ++g_storm->jumpsInRun;
    return 0;
}

POINT RandomPoint(Storm& s) {
    RECT client{};
    GetClientRect(s.window, &client);
    return POINT{s.rng.Below(client.right + 20) - 10, s.rng.Below(client.bottom + 20) - 10};
}

// A bar of the last chart paint, or anywhere.
POINT BarOrAnywhere(Storm& s) {
    const std::vector<POINT> bars = BarCentres(s.window);
    if (bars.empty() || s.rng.Chance(0.2)) return RandomPoint(s);
    return bars[static_cast<size_t>(s.rng.Below(static_cast<int>(bars.size())))];
}

void PostCommand(HWND w, int id, int code) {
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(w, id)));
}

// A move of one and a half items' pitch on the range bar as last drawn (at
// least 60 pixels): far enough to take an item out of view when it counts.
int OneAndAHalfItems(HWND w) { return std::max(60, static_cast<int>(Inspect(w).pitch * 1.5) + 1); }

// The smallest client area the window takes, from its minimum track size.
SIZE MinimumClient(HWND w) {
    MINMAXINFO info{};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT window{}, client{};
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    return SIZE{info.ptMinTrackSize.x - ((window.right - window.left) - client.right),
                info.ptMinTrackSize.y - ((window.bottom - window.top) - client.bottom)};
}

// Every size below the window's minimum is asked for; the window takes its
// minimum instead.
void Resize(Storm& s) {
    static const SIZE sizes[] = {{1, 1},     {0, 0},     {30, 70},   {120, 61},
                                 {400, 200}, {990, 620}, {1200, 700}};
    const SIZE size = sizes[s.rng.Below(static_cast<int>(sizeof sizes / sizeof sizes[0]))];
    SetClientSize(s.window, size.cx, size.cy);
}

// One piece of input, as the user's hand or a busy host would make it:
// `post` queues it (it arrives at the next pump), otherwise it is sent.
void Disturb(Storm& s, bool post) {
    HWND w = s.window;
    auto deliver = [&](HWND to, UINT msg, WPARAM wp, LPARAM lp) {
        if (post) {
            PostMessageW(to, msg, wp, lp);
        } else {
            SendMessageW(to, msg, wp, lp);
        }
    };
    POINT left{}, right{};
    switch (s.rng.Below(14)) {
        case 0:
        case 1:
            deliver(w, WM_MOUSEMOVE, 0, At(BarOrAnywhere(s)));
            break;
        case 2:
            deliver(w, WM_LBUTTONDOWN, MK_LBUTTON, At(BarOrAnywhere(s)));
            break;
        case 3:
            deliver(w, WM_LBUTTONUP, 0, At(BarOrAnywhere(s)));
            break;
        case 4:
            deliver(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(BarOrAnywhere(s)));
            break;
        case 5:  // a drag of one handle over a few steps
            if (HandlePoints(s.window, left, right)) {
                POINT p = s.rng.Chance(0.5) ? left : right;
                deliver(w, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
                const int step = s.rng.Chance(0.5) ? 40 : -40;
                for (int k = 0; k < 4; ++k) {
                    p.x += step;
                    deliver(w, WM_MOUSEMOVE, MK_LBUTTON, At(p));
                }
                if (s.rng.Chance(0.7)) deliver(w, WM_LBUTTONUP, 0, At(p));
            }
            break;
        case 6:
            Resize(s);
            break;
        case 7:
            if (post) {
                PostCommand(w, s.rng.Chance(0.5) ? IDC_LIST_RADIO : IDC_CHART_RADIO, BN_CLICKED);
            } else {
                PressButton(w, s.rng.Chance(0.5) ? IDC_LIST_RADIO : IDC_CHART_RADIO);
            }
            break;
        case 8:
            SendMessageW(GetDlgItem(w, IDC_INDICATOR_COMBO), CB_SETCURSEL,
                         static_cast<WPARAM>(s.rng.Below(5)), 0);
            deliver(w, WM_COMMAND, MAKEWPARAM(IDC_INDICATOR_COMBO, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(w, IDC_INDICATOR_COMBO)));
            break;
        case 9:
            if (post) {
                PostCommand(w, IDC_BACK_BUTTON, BN_CLICKED);
            } else {
                PressButton(w, IDC_BACK_BUTTON);
            }
            break;
        case 10: {  // a double-click on a row of the grid shown
            POINT p{};
            HWND list = VisibleGridList(w);
            if (GridItemPoint(list, s.rng.Below(4), p)) {
                SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
            }
            break;
        }
        case 11:
            if (post) {
                // During a run the query button stops it.
                if (s.inRun && !s.stops) break;
                PostCommand(w, IDC_QUERY_BUTTON, BN_CLICKED);
            } else {
                ChooseComboItem(w, IDC_PERIOD_COMBO, s.rng.Below(3));
            }
            break;
        case 12:
            UpdateWindow(w);
            break;
        default:
            InvalidateRect(w, nullptr, TRUE);
            UpdateWindow(w);
            break;
    }
    ++s.disturbances;
}

// A stop of the run as the user makes it: a click on "停止" (sent, or posted
// to the button), Esc on the dialog or on the focused button, or the cancel
// command.
void StopInput(Storm& s) {
    HWND w = s.window;
    HWND query = GetDlgItem(w, IDC_QUERY_BUTTON);
    switch (s.rng.Below(4)) {
        case 0:
            PressButton(w, IDC_QUERY_BUTTON);
            break;
        case 1:
            PostMessageW(query, BM_CLICK, 0, 0);
            break;
        case 2: {
            HWND to = s.rng.Chance(0.5) ? w : query;
            PostMessageW(to, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessageW(to, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
            break;
        }
        default:
            PostCommand(w, IDCANCEL, BN_CLICKED);
            break;
    }
}

int QUILL_STDCALL StormData(const char* code, short market, int type, void* buffer, int count,
                            HostTime first, HostTime second, int one, int zero) {
    Storm& s = *g_storm;
    if (type == kRequestBlockList && count == -1) {
        if (s.inRun) s.faults.push_back("a second run started inside a run");
        s.inRun = true;
        s.atStart = ReadView(s.window);
    } else if (s.inRun) {
        if (s.slow) Sleep(1);
        if (Inspect(s.window).acceptsInput && s.faults.size() < 5)
            s.faults.push_back("input enabled during a run");
        const SeenView now = ReadView(s.window);
        if (!(now == s.atStart) && s.faults.size() < 5)
            s.faults.push_back("view changed during a run: " + Describe(s.atStart) + " -> " +
                               Describe(now));
        if (s.postQuit && s.rng.Chance(0.1)) {
            s.postQuit = false;
            PostQuitMessage(s.quitCode);
        }
        if (s.once) {
            const std::function<void()> input = std::move(s.once);
            s.once = nullptr;
            input();
        } else if (s.dragMoves) {
            PostMessageW(s.window, WM_MOUSEMOVE, MK_LBUTTON, At(s.dragTo));
        } else if (!s.calm && s.stops && s.rng.Chance(0.02)) {
            StopInput(s);
        } else if (!s.calm && s.rng.Chance(0.5)) {
            Disturb(s, s.rng.Chance(0.6));
        }
    }
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

// Between runs a block opens and a stock goes to the host, as the user does it.
void OpenBlockAndStock(Storm& s, bool fromGrid) {
    SetClientSize(s.window, 990, 620);
    if (Inspect(s.window).atStocks) PressButton(s.window, IDC_BACK_BUTTON);
    if (fromGrid) {
        ShowList(s.window);
    } else {
        ShowChart(s.window);
    }
    PaintNow(s.window);
    POINT p{};
    if (fromGrid) {
        // Data row 1 is the first block (row 0 holds the totals).
        if (GridItemPoint(VisibleGridList(s.window), 1, p))
            SendMessageW(VisibleGridList(s.window), WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
    } else {
        const std::vector<POINT> bars = BarCentres(s.window);
        if (!bars.empty()) SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.front()));
    }
    if (!Inspect(s.window).atStocks) return;
    ++(fromGrid ? s.gridDrillDowns : s.barDrillDowns);
    PaintNow(s.window);
    if (fromGrid) {
        if (GridItemPoint(VisibleGridList(s.window), 0, p))
            SendMessageW(VisibleGridList(s.window), WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
    } else {
        const std::vector<POINT> bars = BarCentres(s.window);
        if (!bars.empty()) SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.back()));
    }
}

class StormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_short = MakeHardenMarket(TodayYmd(), 3, 4, 12);
        m_long = MakeHardenMarket(TodayYmd(), 6, 5, 12);
        m_wide = MakeHardenMarket(TodayYmd(), kWideBlocks, kWideBlocks, kWideBlocks + 6);
        g_storm = &m_storm;
        ServeMarket(&m_short);
        std::string error;
        m_module = HostedModule::Open(&StormData, &StormJump, error);
        ASSERT_TRUE(m_module) << error;
        m_storm.window = m_module->Window();
        ASSERT_TRUE(Inspectable(m_storm.window));
    }
    void TearDown() override {
        m_module.reset();
        ServeMarket(nullptr);
        g_storm = nullptr;
    }

    // One query with the storm raging inside it; then the checks that the
    // run met no fault and that a quit message posted inside it is waiting.
    void QueryInStorm(int q) {
        Storm& s = m_storm;
        ServeMarket(q % 2 ? &m_long : &m_short);
        s.stops = q % 3 != 0;
        s.postQuit = q % 5 == 2;
        s.quitCode = 100 + q;
        const bool quitAsked = s.postQuit;
        const int jumpsBefore = s.jumps;
        PressButton(s.window, IDC_QUERY_BUTTON);
        ASSERT_TRUE(s.inRun) << "the click started no run";
        s.inRun = false;
        EXPECT_EQ(s.jumps, jumpsBefore) << "query " << q;
        if (quitAsked && !s.postQuit) {
            MSG msg{};
            ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
                << "the quit message of query " << q << " was lost";
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(100 + q));
            ++m_quits;
        }
        s.postQuit = false;
        s.stops = false;
        ASSERT_TRUE(Inspect(s.window).acceptsInput);
        EXPECT_EQ(ControlText(s.window, IDC_QUERY_BUTTON), L"查询");
        if (StatusLine(s.window).rfind(L"已取消", 0) == 0) {
            // Stopped: the results and the view of the run before stay.
            ++m_cancels;
            EXPECT_EQ(StatisticsOf(s.window)->BlockCount(), m_shownBlocks) << "query " << q;
            // The dates are those the results shown cover again, not the
            // stopped run's.
            SeenView kept = s.atStart;
            kept.start = m_shownStart;
            kept.end = m_shownEnd;
            const SeenView now = ReadView(s.window);
            EXPECT_TRUE(now == kept)
                << "query " << q << ": " << Describe(kept) << " -> " << Describe(now);
        } else {
            ++m_completed;
            m_shownBlocks = q % 2 ? 6 : 3;
            EXPECT_EQ(StatisticsOf(s.window)->BlockCount(), m_shownBlocks) << "query " << q;
            const SeenView shown = ReadView(s.window);
            m_shownStart = shown.start;
            m_shownEnd = shown.end;
        }
        EXPECT_EQ(RangeFault(s.window), "") << "after query " << q;
    }

    Market m_short;
    Market m_long;
    // Blocks, and stocks in a block, enough that in the smallest window each
    // has less than the widest slot, so a handle drag can take one out of
    // view at either level.
    Market m_wide;
    Storm m_storm;
    std::unique_ptr<HostedModule> m_module;
    int m_quits = 0;
    int m_cancels = 0;
    int m_completed = 0;
    int m_shownBlocks = 0;  // of the last run completed
    int m_shownStart = 0;   // and its dates
    int m_shownEnd = 0;
};

TEST_F(StormTest, InputDuringAndBetweenQueriesKeepsTheViewSound) {
    Storm& s = m_storm;
    for (int q = 0; q < kQueries; ++q) {
        SCOPED_TRACE("query " + std::to_string(q));
        QueryInStorm(q);
        for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
        s.faults.clear();
        PumpPending();
        for (int e = 0; e < kEventsBetween; ++e) {
            Disturb(s, false);
            PumpPending();
            ASSERT_EQ(RangeFault(s.window), "") << "after event " << e;
            ASSERT_TRUE(IsWindow(s.window));
        }
        // Every other query the storm's last size gives way to the smallest
        // one, or to a minimised window (no client area at all).
        if (q % 4 == 1) SetClientSize(s.window, 1, 1);
        if (q % 4 == 3) ShowWindow(s.window, SW_MINIMIZE);
        PumpPending();
        RECT client{};
        GetClientRect(s.window, &client);
        const SIZE least = MinimumClient(s.window);
        if (IsIconic(s.window)) {
            ++s.minimisedPaints;
        } else {
            EXPECT_GE(client.right, least.cx);
            EXPECT_GE(client.bottom, least.cy);
            if (client.right == least.cx && client.bottom == least.cy) ++s.smallestPaints;
        }
        // Paint whatever state the storm left; then, at a normal size, open a
        // block and one of its stocks, from the grids or from the bars.
        PaintNow(s.window);
        if (IsIconic(s.window)) ShowWindow(s.window, SW_RESTORE);
        OpenBlockAndStock(s, q % 2 == 0);
        ASSERT_EQ(RangeFault(s.window), "");
    }
    std::printf(
        "storm: %d queries (%d stopped), %d pieces of input, %d quit messages, %d jumps, %d "
        "drill-downs from bars, %d from grid rows, %d paints at the smallest size, %d of a "
        "minimised window\n",
        kQueries, m_cancels, s.disturbances, m_quits, s.jumps, s.barDrillDowns, s.gridDrillDowns,
        s.smallestPaints, s.minimisedPaints);
    // The queries without stops complete, and some of the others stop.
    EXPECT_GE(m_completed, kQueries / 3);
    EXPECT_GT(m_cancels, 0);
    EXPECT_GE(m_quits, kQueries / 5 / 2);
    // Each query's settled view opens a block; a stock of it goes to the host.
    EXPECT_EQ(s.gridDrillDowns + s.barDrillDowns, kQueries);
    EXPECT_GE(s.jumps, kQueries);
    EXPECT_GE(s.smallestPaints, kQueries / 4);
    EXPECT_GE(s.minimisedPaints, kQueries / 4);
}

TEST_F(StormTest, ADragHeldWhenARunStartsChangesNothingDuringIt) {
    Storm& s = m_storm;
    s.calm = true;
    ServeMarket(&m_wide);
    // The smallest window, where each of the blocks has less than the widest
    // slot; the moves below go one and a half items' pitch right of the left
    // handle, so each takes an item out of view when it counts.
    SetClientSize(s.window, 1, 400);
    PressButton(s.window, IDC_QUERY_BUTTON);
    s.inRun = false;
    ShowChart(s.window);
    PaintNow(s.window);
    POINT left{}, right{};
    ASSERT_TRUE(HandlePoints(s.window, left, right)) << "the chart placed no range handles";
    // The left handle is held, the run starts (by keyboard: no release reaches
    // the dialog), and the mouse goes on moving right while it runs.
    SendMessageW(s.window, WM_LBUTTONDOWN, MK_LBUTTON, At(left));
    ASSERT_TRUE(Inspect(s.window).draggingLeft);
    const int step = OneAndAHalfItems(s.window);
    s.dragTo = POINT{left.x + step, left.y};
    s.dragMoves = true;
    PressButton(s.window, IDC_QUERY_BUTTON);
    s.dragMoves = false;
    s.inRun = false;
    EXPECT_TRUE(s.faults.empty());
    for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(RangeFault(s.window), "");
    EXPECT_EQ(ReadView(s.window).firstBar, 0);
    EXPECT_EQ(Inspect(s.window).blockRange.count, kWideBlocks);

    // After the run the same move is a drag again only once a new press
    // takes the handle: the handle follows the pointer.
    PaintNow(s.window);
    ASSERT_TRUE(HandlePoints(s.window, left, right));
    const WindowSnapshot before = Inspect(s.window);
    SendMessageW(s.window, WM_LBUTTONDOWN, MK_LBUTTON, At(left));
    SendMessageW(s.window, WM_MOUSEMOVE, MK_LBUTTON, At(POINT{left.x + step, left.y}));
    SendMessageW(s.window, WM_LBUTTONUP, 0, At(POINT{left.x + step, left.y}));
    PaintNow(s.window);
    const WindowSnapshot after = Inspect(s.window);
    EXPECT_GE(after.blockRange.first, 1);
    EXPECT_EQ(after.blockRange.first + after.blockRange.count, kWideBlocks);  // the right end stays
    EXPECT_LE(std::abs(after.leftHandle.left - (before.leftHandle.left + step)),
              static_cast<int>(before.pitch / 2) + 1)
        << "chart width " << before.plotWidth << ", pitch " << before.pitch << ", handle at "
        << before.leftHandle.left << " -> " << after.leftHandle.left;
}

// Each handler that must ignore input during a run, met with its input from
// inside a run at the level and in the display where the input means
// something: nothing may change, no second run may start, no jump is made.
struct GuardCase {
    const char* name;
    bool list;   // list display, else chart display
    bool stock;  // at the stock level of the first block, else the block level
    void (*input)(Storm& s);
};

void PeriodChange(Storm& s) {
    SendMessageW(GetDlgItem(s.window, IDC_PERIOD_COMBO), CB_SETCURSEL, 5, 0);
    PostCommand(s.window, IDC_PERIOD_COMBO, CBN_SELCHANGE);
}
void PostedBack(Storm& s) { PostCommand(s.window, IDC_BACK_BUTTON, BN_CLICKED); }
void ClickOnBack(Storm& s) { PressButton(s.window, IDC_BACK_BUTTON); }
void BarDoubleClick(Storm& s) {
    for (POINT bar : BarCentres(s.window))
        SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bar));
}
void RowDoubleClick(Storm& s) {
    HWND list = VisibleGridList(s.window);
    POINT p{};
    for (int item = 0; GridItemPoint(list, item, p); ++item)
        SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
}
void HandleDrag(Storm& s) {
    POINT left{}, right{};
    if (!HandlePoints(s.window, left, right)) return;
    const int step = OneAndAHalfItems(s.window);
    for (POINT p : {left, right}) {
        SendMessageW(s.window, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        for (int dx : {-step, step, 2 * step}) {
            SendMessageW(s.window, WM_MOUSEMOVE, MK_LBUTTON, At(POINT{p.x + dx, p.y}));
        }
    }
}
void IndicatorChange(Storm& s) {
    SendMessageW(GetDlgItem(s.window, IDC_INDICATOR_COMBO), CB_SETCURSEL, 0, 0);
    SendMessageW(s.window, WM_COMMAND, MAKEWPARAM(IDC_INDICATOR_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(s.window, IDC_INDICATOR_COMBO)));
    UpdateWindow(s.window);
}

// The chart's keys with the chart focused, Enter included (the dialog
// manager turns it into IDOK), and F5, which would run the last query again.
void ChartKeys(Storm& s) {
    SetFocus(s.window);
    for (WPARAM key : {VK_RIGHT, VK_LEFT, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_ADD, VK_SUBTRACT,
                       VK_RETURN, VK_BACK, VK_F5})
        testsupport::PressKey(s.window, key);
}
void PostedEnter(Storm& s) { PostCommand(s.window, IDOK, BN_CLICKED); }
// Presses in the track beside the thumb, a thumb drag, a double-click on the
// range bar and the wheel over the bars.
void RangeBarInput(Storm& s) {
    POINT left{}, right{};
    if (!HandlePoints(s.window, left, right)) return;
    const int y = left.y;
    for (int x : {left.x - 20, right.x + 20, (left.x + right.x) / 2}) {
        SendMessageW(s.window, WM_LBUTTONDOWN, MK_LBUTTON, At(POINT{x, y}));
        SendMessageW(s.window, WM_MOUSEMOVE, MK_LBUTTON, At(POINT{x + 80, y}));
        SendMessageW(s.window, WM_LBUTTONUP, 0, At(POINT{x + 80, y}));
        SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(POINT{x, y}));
    }
    for (POINT bar : BarCentres(s.window))
        for (int delta : {WHEEL_DELTA, -WHEEL_DELTA})
            testsupport::TurnWheel(s.window, delta, bar.x, bar.y);
}

const GuardCase kGuardCases[] = {
    {"period change", false, false, &PeriodChange},
    {"posted Back", false, true, &PostedBack},
    {"click on the disabled Back button", true, true, &ClickOnBack},
    {"block bar double-clicks", false, false, &BarDoubleClick},
    {"stock bar double-clicks", false, true, &BarDoubleClick},
    {"block row double-clicks", true, false, &RowDoubleClick},
    {"stock row double-clicks", true, true, &RowDoubleClick},
    {"handle drags", false, false, &HandleDrag},
    {"handle drags at the stock level", false, true, &HandleDrag},
    {"indicator change with a paint", false, false, &IndicatorChange},
    {"chart keys", false, false, &ChartKeys},
    {"chart keys at the stock level", false, true, &ChartKeys},
    {"posted Enter at the stock level", true, true, &PostedEnter},
    {"range bar presses, drags and wheel", false, false, &RangeBarInput},
};

TEST_F(StormTest, EveryHandlerIgnoresItsInputDuringARun) {
    Storm& s = m_storm;
    s.calm = true;
    ServeMarket(&m_wide);
    // The handle drags go far enough to change the range when they count.
    SetClientSize(s.window, 1, 500);
    for (const GuardCase& c : kGuardCases) {
        SCOPED_TRACE(c.name);
        ChooseComboItem(s.window, IDC_PERIOD_COMBO, 2);
        ChooseComboItem(s.window, IDC_INDICATOR_COMBO, 3);
        PressButton(s.window, IDC_QUERY_BUTTON);
        s.inRun = false;
        ShowChart(s.window);
        PaintNow(s.window);
        if (c.stock) {
            const std::vector<POINT> bars = BarCentres(s.window);
            ASSERT_FALSE(bars.empty());
            SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.front()));
            ASSERT_TRUE(Inspect(s.window).atStocks);
        }
        if (c.list) ShowList(s.window);
        PaintNow(s.window);
        ASSERT_TRUE(c.list || !BarCentres(s.window).empty());
        ASSERT_TRUE(!c.list || VisibleGridList(s.window));

        const int jumps = s.jumps;
        bool delivered = false;
        s.once = [&] {
            delivered = true;
            c.input(s);
        };
        PressButton(s.window, IDC_QUERY_BUTTON);
        s.inRun = false;
        EXPECT_TRUE(delivered);
        EXPECT_EQ(s.jumps, jumps);
        for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
        s.faults.clear();
        PumpPending();
        EXPECT_FALSE(s.inRun) << "a run started after the run";
        EXPECT_FALSE(Inspect(s.window).atStocks);
        EXPECT_EQ(RangeFault(s.window), "");
    }
}

// The query button, which reads "停止" during a run, and Esc: met from inside
// a run at the level and in the display where they mean something, each
// stops the run after the stock in hand, and the results, the level and the
// range stay as they were; the window stays shown.
struct StopCase {
    const char* name;
    bool list;
    bool stock;
    void (*input)(Storm& s);
};

void PostedStop(Storm& s) { PostCommand(s.window, IDC_QUERY_BUTTON, BN_CLICKED); }
void ClickOnStop(Storm& s) { PressButton(s.window, IDC_QUERY_BUTTON); }
void PostedClickOnStop(Storm& s) {
    PostMessageW(GetDlgItem(s.window, IDC_QUERY_BUTTON), BM_CLICK, 0, 0);
}
void EscOn(HWND to) {
    PostMessageW(to, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(to, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
}
void EscOnDialog(Storm& s) { EscOn(s.window); }
void EscOnStopButton(Storm& s) { EscOn(GetDlgItem(s.window, IDC_QUERY_BUTTON)); }
void CancelCommand(Storm& s) { PostCommand(s.window, IDCANCEL, BN_CLICKED); }

const StopCase kStopCases[] = {
    {"posted query click", false, false, &PostedStop},
    {"click on 停止", true, false, &ClickOnStop},
    {"posted click on 停止 at the stock level", false, true, &PostedClickOnStop},
    {"Esc on the dialog", false, true, &EscOnDialog},
    {"Esc on the 停止 button in list display", true, true, &EscOnStopButton},
    {"the cancel command", false, false, &CancelCommand},
};

TEST_F(StormTest, TheStopButtonAndEscDuringARunStopItAndKeepWhatWasShown) {
    Storm& s = m_storm;
    s.calm = true;
    s.slow = true;
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.name);
        ServeMarket(&m_long);
        SetClientSize(s.window, 600, 500);
        ChooseComboItem(s.window, IDC_PERIOD_COMBO, 2);
        PressButton(s.window, IDC_QUERY_BUTTON);
        s.inRun = false;
        ShowChart(s.window);
        PaintNow(s.window);
        if (c.stock) {
            const std::vector<POINT> bars = BarCentres(s.window);
            ASSERT_FALSE(bars.empty());
            SendMessageW(s.window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bars.front()));
            ASSERT_TRUE(Inspect(s.window).atStocks);
        }
        if (c.list) ShowList(s.window);
        PaintNow(s.window);
        const SeenView before = ReadView(s.window);
        const CFlowStatistics* shown = StatisticsOf(s.window);
        const int jumps = s.jumps;

        // The short market: a run that went on would replace six blocks by three.
        ServeMarket(&m_short);
        bool delivered = false;
        s.once = [&] {
            delivered = true;
            c.input(s);
        };
        PressButton(s.window, IDC_QUERY_BUTTON);
        s.inRun = false;
        EXPECT_TRUE(delivered);
        for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
        s.faults.clear();
        PumpPending();
        EXPECT_FALSE(s.inRun) << "a run started after the run";
        EXPECT_EQ(s.jumps, jumps);
        EXPECT_TRUE(IsWindowVisible(s.window));
        EXPECT_EQ(StatusLine(s.window), KeptResultsStatus(L"最近1个月", Inspect(s.window)));
        EXPECT_EQ(ControlText(s.window, IDC_QUERY_BUTTON), L"查询");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(s.window, IDC_QUERY_BUTTON)));
        EXPECT_EQ(StatisticsOf(s.window), shown);
        EXPECT_EQ(StatisticsOf(s.window)->BlockCount(), 6);
        const SeenView after = ReadView(s.window);
        EXPECT_TRUE(after == before) << Describe(before) << " -> " << Describe(after);
        EXPECT_EQ(RangeFault(s.window), "");
        if (Inspect(s.window).atStocks) PressButton(s.window, IDC_BACK_BUTTON);
    }
}

}  // namespace
