// What the window says: the date pickers' form and opening date, the status
// line after every query, the sentence in the display area when a query has
// nothing to show, and the progress bar at a run's start.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/local_time.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

constexpr int kToday = 20100615;

HWND StatusStatic(HWND dialog) { return FindChildWindow(dialog, IDC_PROGRESS_STATIC, L"Static"); }

// Width in pixels of `gbk` in the font `control` draws with.
int TextWidthIn(HWND control, const std::string& gbk) {
    ScopedGetDC dc(control);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ScopedSelectObject selected(dc, font);
    const std::wstring text = GbkToWide(gbk);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int ClientWidth(HWND control) {
    RECT rc{};
    GetClientRect(control, &rc);
    return rc.right - rc.left;
}

// What a picker shows in its edit part.
std::string PickerText(HWND picker) { return GetWindowTextGbk(picker); }

// A slow host's request: it returns only once more than `ms` have passed, so
// the run's next pump brings the progress controls up to date.
void HoldRequest(int ms) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do {
        Sleep(1);
        QueryPerformanceCounter(&now);
    } while ((now.QuadPart - start.QuadPart) * 1000 <= ms * frequency.QuadPart);
}

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeSmallMarket(kToday);
        dialog = OpenDialog(kToday);
        ASSERT_TRUE(dialog);
        hwnd = dialog->GetSafeHwnd();
    }
    void TearDown() override {
        dialog.reset();
        ServeThroughWrapper(nullptr);
        PumpPending();
    }
    void ChooseRange(int startYmd, int endYmd) {
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
        SetPickerDate(GetDlgItem(hwnd, IDC_START_PICKER), startYmd);
        SetPickerDate(GetDlgItem(hwnd, IDC_END_PICKER), endYmd);
    }
    void ShowList(bool list) {
        const int id = list ? IDC_LIST_RADIO : IDC_CHART_RADIO;
        CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, id);
        ClickButton(hwnd, id);
    }
    std::string Status() const { return ControlTextGbk(StatusStatic(hwnd)); }

    Market m_market;
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
};

// Pickers.

TEST_F(StatusTest, PickersShowTheOpeningDateAsYearMonthDay) {
    // Opened on a day that is not the system's: the pickers show that day.
    for (int id : {IDC_START_PICKER, IDC_END_PICKER}) {
        HWND picker = GetDlgItem(hwnd, id);
        EXPECT_EQ(SystemTimeYmd(PickerDate(picker)), kToday) << id;
        EXPECT_EQ(PickerText(picker), "2010-06-15") << id;
    }
    // A period choice and a date set by hand keep the form.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastWeek);
    EXPECT_EQ(PickerText(GetDlgItem(hwnd, IDC_START_PICKER)), "2010-06-09");
    ChooseRange(20091231, 20100102);
    EXPECT_EQ(PickerText(GetDlgItem(hwnd, IDC_START_PICKER)), "2009-12-31");
    EXPECT_EQ(PickerText(GetDlgItem(hwnd, IDC_END_PICKER)), "2010-01-02");
}

TEST(DialogPickers, OpenOnTheModulesDateWhateverItIs) {
    for (int today : {20120229, 20260101}) {
        auto dialog = OpenDialog(today);
        ASSERT_TRUE(dialog);
        for (int id : {IDC_START_PICKER, IDC_END_PICKER})
            EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(dialog->GetSafeHwnd(), id))), today)
                << today << " " << id;
    }
}

TEST_F(StatusTest, PickersAreWideEnoughForTheWholeDate) {
    for (int id : {IDC_START_PICKER, IDC_END_PICKER}) {
        HWND picker = GetDlgItem(hwnd, id);
        // The widest digits, beside the drop-down button.
        const int text = TextWidthIn(picker, "2888-08-28");
        EXPECT_LE(text + GetSystemMetrics(SM_CXVSCROLL) + 4, ClientWidth(picker)) << id;
    }
}

// The status line and the display's sentence.

struct StatusCase {
    const char* what;
    std::function<void(Market&)> market;  // changes to the small market
    int start, end;                       // the custom range
    bool dataFunction;
    const char* status;  // the whole line, or its start before the run's time
    const char* notice;  // "" when the results show
    int blockListRequests;
};

std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.what; }

// A stock with no day record, in the first block.
void AddStockWithoutRecords(Market& m) {
    MarketStock bare;
    bare.market = 1;
    bare.code = "600099";
    bare.name = "空股";
    m.stocks.push_back(bare);
    m.blocks[0].members.push_back(static_cast<int>(m.stocks.size()) - 1);
    m.Reindex();
}

// No trading from 2010-06-10 to 2010-06-13: a holiday before a Monday.
void CloseFourDays(Market& m) {
    for (MarketStock& stock : m.stocks) {
        const auto closed = [](int date) { return date >= 20100610 && date <= 20100613; };
        stock.days.erase(std::remove_if(stock.days.begin(), stock.days.end(),
                                        [&](const MarketDay& d) { return closed(d.date); }),
                         stock.days.end());
        stock.flows.erase(std::remove_if(stock.flows.begin(), stock.flows.end(),
                                         [&](const MarketFlow& f) { return closed(f.date); }),
                          stock.flows.end());
    }
}

// The line names the days whose flows the figures sum: the end day is left
// out, unless the period is that one day.
const StatusCase kStatusCases[] = {
    {"a run with data", nullptr, 20100609, 20100615, true,
     "资金 2010-06-09 至 2010-06-14，不含结束日 · 3 个板块 · 6 只股票(6 有数据) · ", "", 1},
    {"a stock without records", AddStockWithoutRecords, 20100609, 20100615, true,
     "资金 2010-06-09 至 2010-06-14，不含结束日 · 3 个板块 · 7 只股票(6 有数据) · ", "", 1},
    {"a one-day period", nullptr, 20100615, 20100615, true,
     "资金 2010-06-15 · 3 个板块 · 6 只股票(6 有数据) · ", "", 1},
    {"a two-day period", nullptr, 20100614, 20100615, true,
     "资金 2010-06-14，不含结束日 · 3 个板块 · 6 只股票(6 有数据) · ", "", 1},
    {"a period across a month's end", nullptr, 20100530, 20100601, true,
     "资金 2010-05-30 至 2010-05-31，不含结束日 · 3 个板块 · 6 只股票(6 有数据) · ", "", 1},
    {"only the end day trades", CloseFourDays, 20100610, 20100614, true,
     "所选区间的资金流向不含结束日，区间内没有其他交易日",
     "所选区间的资金流向不含结束日，区间内没有其他交易日", 1},
    {"the end day and one before it trade", CloseFourDays, 20100609, 20100614, true,
     "资金 2010-06-09 至 2010-06-13，不含结束日 · 3 个板块 · 6 只股票(6 有数据) · ", "", 1},
    {"a reversed range", nullptr, 20100616, 20100615, true, "开始日期晚于结束日期",
     "开始日期晚于结束日期", 0},
    {"a range before any data", nullptr, 20090101, 20090131, true, "所选区间内没有交易数据",
     "所选区间内没有交易数据", 1},
    {"a host without blocks", [](Market& m) { m.blocks.clear(), m.Reindex(); }, 20100609, 20100615,
     true, "终端未提供板块数据", "终端未提供板块数据", 1},
    {"a host without a data function", nullptr, 20100609, 20100615, false, "终端未提供板块数据",
     "终端未提供板块数据", 0},
};

class StatusLineTest : public StatusTest, public ::testing::WithParamInterface<StatusCase> {};

// Whether `text` is `head` followed by a time in seconds with one decimal.
bool IsHeadAndSeconds(const std::string& text, const std::string& head) {
    if (text.compare(0, head.size(), head) != 0) return false;
    const std::string tail = text.substr(head.size());
    const std::string unit = " 秒";
    if (tail.size() < 3 + unit.size() || tail.compare(tail.size() - unit.size(), unit.size(), unit))
        return false;
    const std::string number = tail.substr(0, tail.size() - unit.size());
    const size_t point = number.find('.');
    if (point == std::string::npos || point == 0 || point + 2 != number.size()) return false;
    for (size_t k = 0; k < number.size(); ++k)
        if (k != point && (number[k] < '0' || number[k] > '9')) return false;
    return true;
}

TEST_P(StatusLineTest, SaysWhatTheQueryDidOrWhyNothingShows) {
    const StatusCase& c = GetParam();
    if (c.market) c.market(m_market);
    int requests = 0;
    ServeThroughWrapper(&m_market, [&](int, int) { ++requests; });
    if (!c.dataFunction) GetModuleState().dataFunc = nullptr;
    ChooseRange(c.start, c.end);
    ClickButton(hwnd, IDC_QUERY_BUTTON);

    const std::string status = Status();
    if (*c.notice)
        EXPECT_EQ(status, c.status);
    else
        EXPECT_TRUE(IsHeadAndSeconds(status, c.status)) << status;
    EXPECT_TRUE(IsWindowVisible(StatusStatic(hwnd)));
    EXPECT_EQ(BlockListRequests(), c.blockListRequests);
    if (c.blockListRequests == 0) {
        EXPECT_EQ(requests, 0);
    }
    EXPECT_EQ(DialogTestAccess::Notice(*dialog), c.notice);
    EXPECT_EQ(DialogTestAccess::Chart(*dialog).Notice(), c.notice);
    if (!*c.notice) {
        // The 逐日 series ends where the flows end: on the day before the
        // end, or on the one day.
        const DailySeries& days = DialogTestAccess::Statistics(*dialog)->MarketDaily();
        ASSERT_FALSE(days.empty());
        const CTime end = CTime::FromHostDate(DateToHostTime(c.end));
        const int lastFlowDay = c.start == c.end ? c.end : (end - CTime::kSecondsPerDay).ToYmd();
        // The last of those days a stock traded on.
        int lastTraded = 0;
        for (const MarketDay& d : m_market.stocks[0].days)
            if (d.date >= c.start && d.date <= lastFlowDay) lastTraded = d.date;
        EXPECT_EQ(days.back().date, lastTraded);
    }

    // In list display the sentence stands in place of the grids.
    ShowList(true);
    const bool gridsShow = *c.notice == '\0';
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(IsWindowVisible(frame->GetSafeHwnd()) != FALSE, gridsShow);
    EXPECT_EQ(DialogTestAccess::Chart(*dialog).Notice(), c.notice);
    EXPECT_EQ(Status(), status);  // a display switch leaves the line alone
}

INSTANTIATE_TEST_SUITE_P(Situations, StatusLineTest, ::testing::ValuesIn(kStatusCases));

constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// The rows around the middle of the display area (well below the chart's
// title) that hold ink when the window paints into a memory copy: a pixel
// neither of the background `back` nor left unpainted. Text may be drawn
// smoothed, so its pixels need not be of the text colour itself.
int RowsWithInk(HWND hwnd, const RECT& display, COLORREF back) {
    RECT client{};
    GetClientRect(hwnd, &client);
    ScopedGetDC screen(hwnd);
    ScopedMemDC mem(screen);
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    ScopedSelectObject selected(mem, bitmap);
    {
        ScopedBrush marker(CreateSolidBrush(kUnpainted));
        FillRect(mem, &client, marker);
    }
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.get()), PRF_CLIENT);
    int rows = 0;
    const int middle = (display.top + display.bottom) / 2;
    for (int y = middle - 30; y < middle + 30; ++y) {
        for (int x = display.left; x < display.right; ++x) {
            const COLORREF c = GetPixel(mem, x, y);
            if (c != back && c != kUnpainted) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(StatusTest, DisplayDrawsTheSentenceInBothDisplaysUntilAQueryHasData) {
    ServeThroughWrapper(&m_market);
    // A scheme whose text stands out from its background.
    ColorScheme& colors = GetModuleState().colors;
    const ColorScheme saved = colors;
    const COLORREF back = RGB(10, 40, 90);
    colors.colors[BackColor] = back;
    colors.colors[TitleColor] = RGB(250, 240, 200);
    struct Restore {
        ColorScheme& colors;
        ColorScheme saved;
        ~Restore() { colors = saved; }
    } restore{colors, saved};
    ChooseRange(20090101, 20090131);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    ASSERT_EQ(DialogTestAccess::Notice(*dialog), "所选区间内没有交易数据");
    // The sentence, centred in the display: rows of text colour in its
    // middle, in chart display and, with the grids hidden, in list display.
    const RECT display = DialogTestAccess::DisplayArea(*dialog);
    EXPECT_GT(RowsWithInk(hwnd, display, back), 5);
    ShowList(true);
    EXPECT_GT(RowsWithInk(hwnd, display, back), 5);
    UpdateWindow(hwnd);
    SaveScreenshot(hwnd, "dialog_notice_list");

    // A query with data brings the grids back and the sentence goes.
    ChooseRange(20100609, 20100615);
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_TRUE(DialogTestAccess::Notice(*dialog).empty());
    EXPECT_TRUE(DialogTestAccess::Chart(*dialog).Notice().empty());
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(
        GridPanelProbe::BlockFrame(DialogTestAccess::Grids(*dialog)));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame->GetSafeHwnd()));
    EXPECT_EQ(RowsWithInk(hwnd, display, back), 0);  // the frame, not the chart, paints
}

TEST_F(StatusTest, StatusStaticHoldsALongLine) {
    // A hundred blocks, thousands of stocks and a run of seconds.
    const std::string longest =
        "资金 2026-11-23 至 2026-12-23，不含结束日 · 100 个板块 · "
        "5000 只股票(4999 有数据) · 12.5 秒";
    HWND status = StatusStatic(hwnd);
    EXPECT_LE(TextWidthIn(status, longest), ClientWidth(status));
    // It stays clear of the controls beside it.
    RECT line{}, back{}, bar{};
    GetWindowRect(status, &line);
    GetWindowRect(GetDlgItem(hwnd, IDC_BACK_BUTTON), &back);
    GetWindowRect(GetDlgItem(hwnd, IDC_PROGRESS_BAR), &bar);
    EXPECT_GE(line.left, back.right);
    EXPECT_LE(line.right, bar.left);
}

// The progress bar.

TEST_F(StatusTest, ProgressBarStartsEmptyAfterARunThatFilledIt) {
    // Slow enough that the bar moves during the first run.
    ServeThroughWrapper(&m_market, [](int type, int) {
        if (type == kRequestDayRecords) HoldRequest(60);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    HWND bar = GetDlgItem(hwnd, IDC_PROGRESS_BAR);
    ASSERT_GT(SendMessageW(bar, PBM_GETPOS, 0, 0), 0);  // where the first run left it

    // A slow host: the bar shows during the first block, before any block
    // is done.
    int firstShownPos = -1;
    ServeThroughWrapper(&m_market, [&](int type, int) {
        if (type != kRequestDayRecords) return;
        if (firstShownPos < 0 && IsWindowVisible(bar))
            firstShownPos = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
        HoldRequest(60);
    });
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    EXPECT_EQ(firstShownPos, 0);
}

}  // namespace
