// The 逐日 display's keys, wheel and range bar on the days of a real query on
// the small market, as the ranking chart's on its items; and Ctrl+Space, which
// picks the ranking chart's highlighted block or the block grid's selected
// row for the comparison while a plain Space picks nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "chart/bar_names.h"
#include "chart/range_rules.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "tests/support/window_input.h"
#include "tests/win32/dialog_test_support.h"
#include "tests/win32/grid_panel_probe.h"

namespace {

using testsupport::PressKey;
using testsupport::SendMouse;
using testsupport::TurnWheel;

// The thread's keyboard state with Ctrl held, as GetKeyState reads it.
class CtrlHeld {
public:
    CtrlHeld() { Set(0x80); }
    ~CtrlHeld() { Set(0); }

private:
    static void Set(BYTE state) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = state;
        keys[VK_LCONTROL] = state;
        SetKeyboardState(keys);
    }
};

class DailyKeys : public SmallMarketDialogTest {
protected:
    void SetUp() override {
        SmallMarketDialogTest::SetUp();
        ServeThroughWrapper(&m_market);
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastMonth);
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
    }
    void Show(int id) {
        testsupport::PressButton(hwnd, id);
        PumpPending();
    }
    void Paint() { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    // The 逐日 display with the market's days, focused by a click on its plot.
    void ShowDaysFocused() {
        Show(IDC_DAILY_RADIO);
        Paint();
        ASSERT_TRUE(DialogTestAccess::DailyChart(*dialog).HasPicture());
        SetFocus(GetDlgItem(hwnd, IDC_PERIOD_COMBO));
        const chart::Rect plot = Scene().plot;
        SendMouse(hwnd, WM_LBUTTONDOWN, plot.left + 2, plot.top + 2);
        SendMouse(hwnd, WM_LBUTTONUP, plot.left + 2, plot.top + 2);
        ASSERT_EQ(GetFocus(), hwnd);
    }
    void ShowDays(int first, int count, int hover) {
        DailyView& daily = DialogTestAccess::EditView(*dialog).EditDaily();
        daily.SetRange(ItemRange{first, count, Days()});
        daily.SetHover(hover);
        DialogTestAccess::Refresh(*dialog);
        Paint();
    }
    int Days() const {
        return static_cast<int>(DialogTestAccess::Statistics(*dialog)->MarketDaily().size());
    }
    const DailyView& Daily() const { return DialogTestAccess::View(*dialog).Daily(); }
    int HighlightedDay() const {
        return Daily().Hover() < 0 ? -1 : Daily().Range().first + Daily().Hover();
    }
    const chart::DailyScene& Scene() const { return DialogTestAccess::DailyChart(*dialog).Scene(); }
    // The highlighted day's tip shows as a hover's: its slot is the hovered
    // area, the tip's point stands in it, its text names the day.
    void ExpectTipOfHighlight() {
        Paint();
        const int k = Daily().Hover();
        ASSERT_GE(k, 0);
        ASSERT_LT(k, static_cast<int>(Scene().hitAreas.size()));
        const chart::Rect slot = Scene().hitAreas[static_cast<size_t>(k)];
        const POINT tip = DialogTestAccess::Pointer(*dialog);
        EXPECT_TRUE(tip.x >= slot.left && tip.x < slot.right && tip.y > slot.top &&
                    tip.y <= slot.bottom)
            << tip.x << "," << tip.y;
        const std::string text = DialogTestAccess::DailyChart(*dialog).TipText(k);
        const int32_t date = DialogTestAccess::Statistics(*dialog)
                                 ->MarketDaily()[static_cast<size_t>(HighlightedDay())]
                                 .date;
        EXPECT_NE(std::string::npos, text.find(std::to_string(date % 100)))
            << text << " / " << date;
    }
};

// Each key with the 逐日 chart focused: the days in view before (range,
// hovered position, -1 none), the key, the days after and the highlighted day.
struct DayKeyCase {
    const char* name;
    int first, count, hover;
    WPARAM key;
    int firstAfter, countAfter, highlighted;
};

class DailyKeyTable : public DailyKeys, public testing::WithParamInterface<DayKeyCase> {};

TEST_P(DailyKeyTable, MovesTheHighlightedDayAndTheDaysInView) {
    const DayKeyCase& c = GetParam();
    ShowDaysFocused();
    ASSERT_GE(Days(), 15);  // a month of trading days
    ShowDays(c.first, c.count, c.hover);
    PressKey(hwnd, c.key);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ((ItemRange{c.firstAfter, c.countAfter, Days()}), Daily().Range());
    EXPECT_EQ(c.highlighted, HighlightedDay());
    EXPECT_EQ(DisplayMode::Daily, DialogTestAccess::View(*dialog).Display());
    // Laid out for the new days.
    EXPECT_EQ(static_cast<size_t>(c.countAfter), Scene().hitAreas.size());
    if (c.highlighted >= 0) ExpectTipOfHighlight();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DailyKeyTable,
    testing::Values(DayKeyCase{"RightFromNone", 2, 6, -1, VK_RIGHT, 2, 6, 2},
                    DayKeyCase{"LeftFromNone", 2, 6, -1, VK_LEFT, 2, 6, 7},
                    DayKeyCase{"Right", 2, 6, 3, VK_RIGHT, 2, 6, 6},
                    DayKeyCase{"RightOutOfTheView", 2, 6, 5, VK_RIGHT, 3, 6, 8},
                    DayKeyCase{"LeftOutOfTheView", 2, 6, 0, VK_LEFT, 1, 6, 1},
                    DayKeyCase{"LeftAtTheStart", 0, 6, 0, VK_LEFT, 0, 6, 0},
                    DayKeyCase{"Home", 4, 6, 2, VK_HOME, 0, 6, 0},
                    DayKeyCase{"PageDown", 0, 6, 2, VK_NEXT, 6, 6, 8},
                    DayKeyCase{"PageUp", 6, 6, 2, VK_PRIOR, 0, 6, 2},
                    DayKeyCase{"PageUpAtTheStart", 0, 6, -1, VK_PRIOR, 0, 6, -1},
                    // Wider by a step (6 -> 8) around the highlighted day.
                    DayKeyCase{"Minus", 3, 6, 3, VK_OEM_MINUS, 2, 8, 6},
                    DayKeyCase{"Subtract", 3, 6, 3, VK_SUBTRACT, 2, 8, 6}),
    [](const testing::TestParamInfo<DayKeyCase>& info) { return std::string(info.param.name); });

TEST_F(DailyKeys, EndAndPlusAroundTheHighlightedDay) {
    ShowDaysFocused();
    const int days = Days();
    ShowDays(2, 6, 1);
    PressKey(hwnd, VK_END);
    EXPECT_EQ((ItemRange{days - 6, 6, days}), Daily().Range());
    EXPECT_EQ(days - 1, HighlightedDay());
    ExpectTipOfHighlight();

    // Every day in view, the middle one highlighted: + narrows around it, as
    // far as slots of 50 pixels allow.
    ShowDays(0, days, days / 2);
    const int fewest =
        chart::NarrowestCount(DialogTestAccess::DailyChart(*dialog).PlotWidth(), days);
    ASSERT_LT(fewest, days);
    for (int i = 0; i < 30; ++i) PressKey(hwnd, VK_ADD);
    EXPECT_EQ(fewest, Daily().Range().count);
    EXPECT_EQ(days / 2, HighlightedDay());
    ExpectTipOfHighlight();
    PressKey(hwnd, VK_OEM_MINUS);
    EXPECT_GT(Daily().Range().count, fewest);
    EXPECT_EQ(days / 2, HighlightedDay());
}

TEST_F(DailyKeys, KeysOfTheDaysLeaveTheRankingChartsViewAlone) {
    const ItemRange blocks = DialogTestAccess::View(*dialog).BlockRange();
    ShowDaysFocused();
    for (WPARAM key : {VK_END, VK_LEFT, VK_ADD, VK_NEXT}) PressKey(hwnd, key);
    EXPECT_EQ(blocks, DialogTestAccess::View(*dialog).BlockRange());
    EXPECT_EQ(-1, DialogTestAccess::View(*dialog).Hover());
}

TEST_F(DailyKeys, TheWheelNarrowsAndWidensAroundTheDayUnderThePointer) {
    ShowDaysFocused();
    const int days = Days();
    ShowDays(0, days, -1);
    ASSERT_LT(chart::NarrowestCount(DialogTestAccess::DailyChart(*dialog).PlotWidth(), days), days);
    // Over the slot of a day right of the middle.
    const int day = days * 3 / 4;
    const chart::Rect slot = Scene().hitAreas[static_cast<size_t>(day)];
    const int x = (slot.left + slot.right) / 2;
    const int y = (slot.top + slot.bottom) / 2;
    TurnWheel(hwnd, WHEEL_DELTA, x, y);
    const ItemRange narrowed = Daily().Range();
    EXPECT_LT(narrowed.count, days);
    EXPECT_TRUE(day >= narrowed.first && day < narrowed.first + narrowed.count);
    EXPECT_GT(narrowed.first, 0);  // around that day, not the first
    // The day now under the pointer is hovered, with its tip.
    Paint();
    EXPECT_GE(Daily().Hover(), 0);
    EXPECT_EQ(Daily().Hover(), DialogTestAccess::DailyChart(*dialog).HitDay(POINT{x, y}));
    TurnWheel(hwnd, -WHEEL_DELTA, x, y);
    EXPECT_GT(Daily().Range().count, narrowed.count);
    // Outside the display the wheel does nothing.
    const ItemRange before = Daily().Range();
    TurnWheel(hwnd, WHEEL_DELTA, 1, 1);
    EXPECT_EQ(before, Daily().Range());
}

TEST_F(DailyKeys, ATrackPressPagesADoubleClickOnTheBarShowsAllDays) {
    ShowDaysFocused();
    const int days = Days();
    ShowDays(0, 6, -1);
    // The track as drawn last: its place follows the value labels of the
    // days in view.
    auto press = [this](UINT msg, bool nearRight) {
        const RECT& track = DialogTestAccess::DailyChart(*dialog).Track();
        const int x = nearRight ? track.right - 5 : track.left + 3;
        SendMouse(hwnd, msg, x, track.bottom - 10);
        SendMouse(hwnd, WM_LBUTTONUP, x, track.bottom - 10);
        Paint();
    };
    press(WM_LBUTTONDOWN, true);
    EXPECT_EQ((ItemRange{6, 6, days}), Daily().Range());
    press(WM_LBUTTONDOWN, false);
    EXPECT_EQ((ItemRange{0, 6, days}), Daily().Range());
    press(WM_LBUTTONDBLCLK, true);
    EXPECT_EQ((ItemRange{0, days, days}), Daily().Range());
    // Off the bar a double-click shows no more days.
    ShowDays(2, 6, -1);
    const chart::Rect plot = Scene().plot;
    SendMouse(hwnd, WM_LBUTTONDBLCLK, plot.left + 2, plot.top + 2);
    SendMouse(hwnd, WM_LBUTTONUP, plot.left + 2, plot.top + 2);
    EXPECT_EQ((ItemRange{2, 6, days}), Daily().Range());
}

TEST_F(DailyKeys, CtrlSpaceInTheChartComparesTheHighlightedBlock) {
    Show(IDC_CHART_RADIO);
    Paint();
    const RECT plot = DialogTestAccess::Chart(*dialog).PlotRect();
    SendMouse(hwnd, WM_LBUTTONDOWN, plot.left + 2, plot.top + 2);
    SendMouse(hwnd, WM_LBUTTONUP, plot.left + 2, plot.top + 2);
    ASSERT_EQ(GetFocus(), hwnd);
    PressKey(hwnd, VK_HOME);
    auto nameOf = [this](int item) {
        const BlockFlowItem* block =
            DialogTestAccess::Statistics(*dialog)->m_arrBlocks[static_cast<size_t>(item)];
        return chart::NameOfField(block->szName, sizeof block->szName);
    };
    const std::string first = nameOf(DialogTestAccess::View(*dialog).HighlightedItem());
    PressKey(hwnd, VK_SPACE);  // a plain Space picks nothing
    EXPECT_TRUE(Daily().Compared().Empty());
    {
        CtrlHeld ctrl;
        PressKey(hwnd, VK_SPACE);
    }
    PressKey(hwnd, VK_RIGHT);
    const std::string second = nameOf(DialogTestAccess::View(*dialog).HighlightedItem());
    ASSERT_NE(first, second);
    {
        CtrlHeld ctrl;
        PressKey(hwnd, VK_SPACE);
    }
    EXPECT_EQ((std::vector<std::string>{first, second}), Daily().Compared().Names());
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());

    Show(IDC_DAILY_RADIO);
    ASSERT_TRUE(Scene().compare);
    ASSERT_EQ(2u, Scene().legend.size());
    EXPECT_EQ(first, Scene().legend[0].name.text);
    EXPECT_EQ(second, Scene().legend[1].name.text);

    // Again on the second: it leaves the comparison.
    Show(IDC_CHART_RADIO);
    SetFocus(hwnd);
    {
        CtrlHeld ctrl;
        PressKey(hwnd, VK_SPACE);
    }
    EXPECT_EQ((std::vector<std::string>{first}), Daily().Compared().Names());
}

TEST_F(DailyKeys, CtrlSpaceInTheBlockGridComparesTheSelectedRowsBlock) {
    Show(IDC_LIST_RADIO);
    VList* grid = GridPanelProbe::BlockGrid(DialogTestAccess::Grids(*dialog));
    ASSERT_NE(grid, nullptr);
    HWND list = grid->GetSafeHwnd();
    SetFocus(list);
    ASSERT_EQ(GetFocus(), list);
    auto press = [](HWND window, WPARAM key) {
        SendMessageW(window, WM_KEYDOWN, key, 1);
        SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        PumpPending();
    };
    {
        CtrlHeld ctrl;
        press(list, VK_SPACE);  // the totals row is selected: no block
    }
    EXPECT_TRUE(Daily().Compared().Empty());
    grid->SelectRows(3);  // data row 2
    const std::string name = DialogTestAccess::Grids(*dialog).NameInRow(ViewLevel::Blocks, 2);
    press(list, VK_SPACE);  // plain: the grid's own, no comparison
    EXPECT_TRUE(Daily().Compared().Empty());
    {
        CtrlHeld ctrl;
        press(list, VK_SPACE);
    }
    EXPECT_EQ((std::vector<std::string>{name}), Daily().Compared().Names());
    EXPECT_FALSE(DialogTestAccess::View(*dialog).AtStocks());
    EXPECT_EQ(3, grid->GetSelectedRow());

    Show(IDC_DAILY_RADIO);
    ASSERT_TRUE(Scene().compare);
    ASSERT_EQ(1u, Scene().legend.size());
    EXPECT_EQ(name, Scene().legend[0].name.text);
}

}  // namespace
