// The 逐日 display as the dialog's own paint code draws it, on handmade
// blocks with known daily series: bars up and down from the zero line in the
// scheme's colours, the cumulative line through its points, the second line
// on its own axis, the hover tip of a day, the range drag over days, a
// comparison of two blocks picked by Ctrl+click with its legend, and the
// notice of an item without days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/daily_layout.h"
#include "dialog/dialog_test_access.h"
#include "dialog/query_status.h"
#include "dialog/resource.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"
#include "win/scoped_gdi.h"

using namespace charttest;

namespace {

constexpr int kRatio = 3;  // the statistic the chart ranks by; any will do

struct DayFigures {
    double net;
    double change;
};

// Six days from 2010-06-01: inflow, outflow, inflow, a large outflow, two
// inflows; the cumulative sums are 3, 1, 2, -2, 0, 5 (百万元).
const DayFigures kSixDays[] = {{3e6, 0.50},   {-2e6, -0.30}, {1e6, 0.25},
                               {-4e6, -1.20}, {2e6, 0.10},   {5e6, 0.80}};

DailySeries MakeSeries(const DayFigures* days, int n, int firstDate = 20100601) {
    DailySeries series;
    for (int i = 0; i < n; ++i) {
        DailyFlow d;
        d.date = firstDate + i;
        d.netAmount = days[i].net;
        d.changePercent = days[i].change;
        d.close = 10.0f;  // a traded day: its change counts in its block's mean
        series.push_back(d);
    }
    return series;
}

DailySeries SixDays() { return MakeSeries(kSixDays, 6); }

DailySeries LongSeries(int n) {
    std::vector<DayFigures> days;
    for (int i = 0; i < n; ++i)
        days.push_back(DayFigures{(i % 3 == 0 ? -1.0 : 2.0) * 1e6, 0.1 * i});
    return MakeSeries(days.data(), n);
}

// A block's days are summed from its members': one member that has them.
void GiveDays(FundFlowDialog& dlg, BlockFlowItem& block, DailySeries series) {
    StockFlowItem* member = AddStock(dlg, block, "成员", "600000", 1, 1.0, kRatio);
    member->daily = std::make_shared<const StockDays>(std::move(series));
}

void ShowDaily(FundFlowDialog& dlg) {
    testsupport::PressButton(dlg.GetSafeHwnd(), IDC_DAILY_RADIO);
    ASSERT_EQ(DisplayMode::Daily, DialogTestAccess::View(dlg).Display());
}

int CountOf(const Image& image, const chart::Rect& r, COLORREF color) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += image.At(x, y) == color;
    return n;
}

class DailyChart : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_NE(dlg, nullptr);
        hwnd = dlg->GetSafeHwnd();
    }
    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(DailyChart, BarsSignsAndTheCumulativeLineAtKnownValues) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, SixDays());
    AddBlock(*dlg, "券商", 1.0, kRatio);
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    const Image image = RenderAndSave(*dlg, "daily_block");
    const chart::DailyChartView& view = DialogTestAccess::DailyChart(*dlg);
    ASSERT_TRUE(view.HasPicture());
    EXPECT_EQ("大资金流向 · 逐日 · 银行 · 净额(万元)", view.Title());
    const chart::DailyScene& s = view.Scene();
    ASSERT_EQ(6u, s.bars.size());
    ASSERT_EQ(6u, s.cumulative.points.size());

    // The left axis spans zero, every day's figure and every running sum.
    const double cums[] = {3e6, 1e6, 2e6, -2e6, 0.0, 5e6};
    const double low = -4e6;
    const double high = 5e6;
    const int h = chart::Height(s.plot);
    const int zeroY = s.zeroLine.from.y;
    EXPECT_NEAR(s.plot.bottom - (0.0 - low) * h / (high - low), zeroY, 1.0);
    // The zero line shows in the axis colour between the bars.
    EXPECT_GT(CountOf(image, chart::Rect{s.plot.left, zeroY, s.plot.right, zeroY + 1}, kAxis),
              chart::Width(s.plot) / 3);

    for (size_t k = 0; k < 6; ++k) {
        const chart::Rect& bar = s.bars[k].rect;
        const double net = kSixDays[k].net;
        EXPECT_NEAR(std::fabs(net) * h / (high - low), chart::Height(bar), 1.5) << k;
        const COLORREF color = net > 0 ? kUp : kDown;
        if (net > 0) {
            EXPECT_EQ(zeroY, bar.bottom) << k;
        } else {
            EXPECT_EQ(zeroY + 1, bar.top) << k;
        }
        // Sampled from the picture: the bar is its colour, apart from where
        // the lines cross it.
        const int area = chart::Width(bar) * chart::Height(bar);
        EXPECT_GE(CountOf(image, bar, color), area * 8 / 10) << k;
        EXPECT_EQ(0, CountOf(image, bar, net > 0 ? kDown : kUp)) << k;

        const chart::Point p = s.cumulative.points[k];
        EXPECT_NEAR((bar.left + bar.right) / 2.0, p.x, 1.5) << k;
        EXPECT_NEAR(s.plot.bottom - (cums[k] - low) * h / (high - low), p.y, 1.5) << k;
        EXPECT_EQ(kTitle, image.At(p.x, p.y)) << "cumulative line at day " << k;
    }
    // The mean change on the right-hand axis: a higher change stands higher.
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = 0; j < 6; ++j)
            if (kSixDays[i].change > kSixDays[j].change)
                EXPECT_LT(s.second.points[i].y, s.second.points[j].y) << i << " " << j;
    EXPECT_EQ("涨跌幅(%)", s.rightCaption.text);
    // The legend's swatches in the two lines' colours.
    ASSERT_EQ(2u, s.legend.size());
    const COLORREF legendColors[] = {kTitle, kName};
    for (size_t i = 0; i < 2; ++i) {
        const chart::Rect& swatch = s.legend[i].swatch;
        EXPECT_EQ(legendColors[i],
                  image.At((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2))
            << i;
    }
    ASSERT_FALSE(s.dateLabels.empty());
    EXPECT_EQ("06-01", s.dateLabels.front().text);
}

TEST_F(DailyChart, HoveringADayShowsItsDateAndFigures) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, SixDays());
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    Render(*dlg);
    const chart::DailyScene& s = DialogTestAccess::DailyChart(*dlg).Scene();
    ASSERT_EQ(6u, s.hitAreas.size());
    const chart::Rect& area = s.hitAreas[2];
    const int x = (area.left + area.right) / 2;
    const int y = s.plot.top + 30;
    SendMouse(hwnd, WM_MOUSEMOVE, x, y);
    EXPECT_EQ(2, DialogTestAccess::View(*dlg).Daily().Hover());
    EXPECT_TRUE(RepaintPending(hwnd));
    EXPECT_EQ(" 2010-06-03  净额 100.00万元  累计 200.00万元  涨跌幅 0.25%",
              DialogTestAccess::DailyChart(*dlg).TipText(2));
    const Image image = RenderAndSave(*dlg, "daily_hover");
    // The tip's white box stands with its bottom-left at the pointer.
    EXPECT_EQ(RGB(255, 255, 255), image.At(x + 1, y - 2));
    // Off every day: the tip goes.
    SendMouse(hwnd, WM_MOUSEMOVE, s.plot.left - 5, y);
    EXPECT_EQ(-1, DialogTestAccess::View(*dlg).Daily().Hover());
}

TEST_F(DailyChart, TheRangeHandlesDragOverDays) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, LongSeries(60));
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    Render(*dlg);
    ASSERT_EQ((ItemRange{0, 60, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    const RECT left = DialogTestAccess::DailyChart(*dlg).LeftHandle();
    const double pitch = DialogTestAccess::DailyChart(*dlg).Pitch();
    ASSERT_GT(pitch, 1.0);
    const int yB = DialogTestAccess::DisplayArea(*dlg).bottom;
    SendMouse(hwnd, WM_LBUTTONDOWN, left.left - 4, yB - 10);
    ASSERT_TRUE(DialogTestAccess::DailyChart(*dlg).Dragging());
    // One day's width to the right of the press: one day less at the left
    // (the handle follows the pointer).
    const int to = left.left - 4 + static_cast<int>(std::lround(pitch));
    SendMouse(hwnd, WM_MOUSEMOVE, to, yB - 10);
    SendMouse(hwnd, WM_LBUTTONUP, to, yB - 10);
    EXPECT_EQ((ItemRange{1, 59, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    Render(*dlg);
    EXPECT_EQ(59u, DialogTestAccess::DailyChart(*dlg).Scene().bars.size());
    // The first day in view is now the second of the period.
    EXPECT_EQ("06-02", DialogTestAccess::DailyChart(*dlg).Scene().dateLabels.front().text);
}

TEST_F(DailyChart, TheThumbDragMovesTheDaysInViewKeepingTheirCount) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, LongSeries(60));
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    Render(*dlg);
    DialogTestAccess::EditView(*dlg).EditDaily().SetRange(ItemRange{10, 20, 60});
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    ASSERT_EQ((ItemRange{10, 20, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    const RECT left = DialogTestAccess::DailyChart(*dlg).LeftHandle();
    const RECT right = DialogTestAccess::DailyChart(*dlg).RightHandle();
    const double pitch = DialogTestAccess::DailyChart(*dlg).Pitch();
    ASSERT_GT(pitch, 1.0);
    const RECT& track = DialogTestAccess::DailyChart(*dlg).Track();
    const int y = (track.top + track.bottom) / 2;
    const int x = (left.left + right.left) / 2;
    SendMouse(hwnd, WM_LBUTTONDOWN, x, y);
    ASSERT_TRUE(DialogTestAccess::DailyChart(*dlg).DraggingThumb());
    // Five days' width to the right in one move, then back three: the view
    // keeps its 20 days and follows the pointer.
    SendMouse(hwnd, WM_MOUSEMOVE, x + static_cast<int>(std::lround(5 * pitch)), y);
    EXPECT_EQ((ItemRange{15, 20, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    SendMouse(hwnd, WM_MOUSEMOVE, x + static_cast<int>(std::lround(2 * pitch)), y);
    EXPECT_EQ((ItemRange{12, 20, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    // Ten days' width in one move from the press.
    const int tenDays = x + static_cast<int>(std::lround(10 * pitch));
    SendMouse(hwnd, WM_MOUSEMOVE, tenDays, y);
    SendMouse(hwnd, WM_LBUTTONUP, tenDays, y);
    EXPECT_EQ((ItemRange{20, 20, 60}), DialogTestAccess::View(*dlg).Daily().Range());
    EXPECT_FALSE(DialogTestAccess::DailyChart(*dlg).Dragging());
}

TEST_F(DailyChart, CtrlClickedBlocksCompareAsLinesWithALegend) {
    const DayFigures other[] = {{-1e6, 0}, {-1e6, 0}, {2e6, 0}, {-3e6, 0}, {-1e6, 0}, {0, 0}};
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, SixDays());
    BlockFlowItem* brokers = AddBlock(*dlg, "券商", 1.0, kRatio);
    GiveDays(*dlg, *brokers, MakeSeries(other, 6));
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    const std::vector<RECT>& bars = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks);
    ASSERT_EQ(2u, bars.size());
    // Bar k is ranked block k. A plain click picks nothing.
    const bool bankFirst = DialogTestAccess::Statistics(*dlg)->m_arrBlocks[0] == bank;
    const POINT bankBar = CentreOf(bars[bankFirst ? 0 : 1]);
    const POINT brokersBar = CentreOf(bars[bankFirst ? 1 : 0]);
    SendMouse(hwnd, WM_LBUTTONDOWN, bankBar.x, bankBar.y);
    SendMouse(hwnd, WM_LBUTTONUP, bankBar.x, bankBar.y);
    EXPECT_TRUE(DialogTestAccess::View(*dlg).Daily().Compared().Empty());
    for (POINT p : {brokersBar, bankBar}) {
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(p.x, p.y));
        SendMessageW(hwnd, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(p.x, p.y));
    }
    ASSERT_EQ((std::vector<std::string>{"券商", "银行"}),
              DialogTestAccess::View(*dlg).Daily().Compared().Names());

    ShowDaily(*dlg);
    const Image image = RenderAndSave(*dlg, "daily_compare");
    const chart::DailyChartView& view = DialogTestAccess::DailyChart(*dlg);
    EXPECT_EQ("大资金流向 · 逐日 · 对比 · 净额(万元)", view.Title());
    const chart::DailyScene& s = view.Scene();
    ASSERT_TRUE(s.compare);
    EXPECT_TRUE(s.bars.empty());
    ASSERT_EQ(2u, s.compared.size());
    ASSERT_EQ(2u, s.legend.size());
    for (size_t i = 0; i < 2; ++i) {
        const COLORREF color = chart::CompareColor(static_cast<int>(i));
        EXPECT_EQ(color, s.compared[i].color);
        const chart::Rect& swatch = s.legend[i].swatch;
        EXPECT_EQ(color,
                  image.At((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2))
            << "legend swatch " << i;
        // The name beside it is written in the line's colour.
        const chart::Point at = s.legend[i].name.topLeft;
        EXPECT_GT(CountOf(image, chart::Rect{at.x, at.y, at.x + 40, at.y + 14}, color), 10) << i;
    }
    EXPECT_EQ("券商", s.legend[0].name.text);
    // The line drawn last shows at each of its points; the first where the
    // second does not cover it. 券商 ends at -4, 银行 at 5 (百万元).
    for (const chart::Point& p : s.compared[1].points)
        EXPECT_EQ(chart::CompareColor(1), image.At(p.x, p.y));
    EXPECT_GT(s.compared[0].points.back().y, s.zeroLine.from.y);
    EXPECT_LT(s.compared[1].points.back().y, s.zeroLine.from.y);
    EXPECT_EQ(" 2010-06-06  累计净额  券商 -400.00万元  银行 500.00万元", view.TipText(5));
}

TEST_F(DailyChart, AnItemWithoutDaysShowsANotice) {
    AddBlock(*dlg, "银行", 2.0, kRatio);  // no series
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    const Image image = RenderAndSave(*dlg, "daily_no_data");
    EXPECT_FALSE(DialogTestAccess::DailyChart(*dlg).HasPicture());
    // No days, no unit: no empty brackets after the statistic.
    EXPECT_EQ("大资金流向 · 逐日 · 银行 · 净额", DialogTestAccess::DailyChart(*dlg).Title());
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const chart::Rect below{d.left, d.top + 30, d.right, d.bottom};
    EXPECT_GT(CountOf(image, below, kTitle), 20) << "the notice";
    EXPECT_EQ(0, CountOf(image, below, kUp));
    EXPECT_EQ(0, CountOf(image, below, kDown));
    // Before any results: the title and the hint to query.
    DialogTestAccess::SetHasResults(*dlg, false);
    DialogTestAccess::Refresh(*dlg);
    const Image empty = RenderAndSave(*dlg, "daily_before_query");
    EXPECT_EQ(kChoosePeriodText, DialogTestAccess::DailyChart(*dlg).Notice());
    EXPECT_GT(CountOf(empty, below, kTitle), 20) << "the hint";
    EXPECT_EQ(0, CountOf(empty, below, kUp));
}

// A year of days in the window's own fonts: the date labels under the plot,
// measured as the chart draws them, never run together, the first ones
// included (the first is kept within the plot, nearer the second).
TEST_F(DailyChart, DateLabelsInTheChartFontNeverRunTogether) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, LongSeries(248));
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    for (int width : {1000, 700, 420}) {
        SCOPED_TRACE(width);
        SetClientSize(hwnd, width, 700);
        DialogTestAccess::Refresh(*dlg);
        const chart::DailyScene& s = DialogTestAccess::DailyChart(*dlg).Scene();
        ASSERT_GT(s.dateLabels.size(), 1u);
        ScopedGetDC screen(nullptr);
        ScopedFont font(chart::CreateSchemeFont(GetModuleState().fonts, ::ChartFont));
        ScopedSelectObject selected(screen, font.get());
        for (size_t k = 1; k < s.dateLabels.size(); ++k) {
            const chart::TextAt& before = s.dateLabels[k - 1];
            const int end = before.topLeft.x + chart::GbkTextDrawnWidth(screen, before.text);
            EXPECT_GT(s.dateLabels[k].topLeft.x, end) << before.text << " " << s.dateLabels[k].text;
        }
    }
    SetClientSize(hwnd, 1000, 700);
}

// The 逐日 display takes the keys when it has the focus, and shows so as the
// ranking chart does: the dotted cue around its plot, gone with the focus.
TEST_F(DailyChart, WithTheFocusTheCueRunsAroundThePlot) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, SixDays());
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    HWND combo = GetDlgItem(hwnd, IDC_PERIOD_COMBO);
    SetFocus(combo);
    DialogTestAccess::Refresh(*dlg);
    PaintNow(hwnd);
    ASSERT_FALSE(DialogTestAccess::DailyChart(*dlg).FocusCue());
    const Image unfocused = Render(*dlg);
    SetFocus(hwnd);
    EXPECT_TRUE(DialogTestAccess::DailyChart(*dlg).FocusCue());
    EXPECT_FALSE(DialogTestAccess::Chart(*dlg).FocusCue()) << "the hidden ranking chart's cue";
    const Image focused = Render(*dlg);
    const RECT plot = DialogTestAccess::DailyChart(*dlg).PlotRect();
    ASSERT_FALSE(IsRectEmpty(&plot));
    int changed = 0;
    for (int x = plot.left + 1; x < plot.right; ++x)
        changed += focused.At(x, plot.top - 3) != unfocused.At(x, plot.top - 3);
    EXPECT_GT(changed, (plot.right - plot.left) / 4);
    SetFocus(combo);
    EXPECT_FALSE(DialogTestAccess::DailyChart(*dlg).FocusCue());
    const Image after = Render(*dlg);
    EXPECT_EQ(after.pixels, unfocused.pixels);
}

// A scheme changed without a new layout (the window not told): the paint
// draws the scene in the new colours instead of copying the kept image.
TEST_F(DailyChart, AColourChangedWithoutALayoutIsDrawnNotCopied) {
    BlockFlowItem* bank = AddBlock(*dlg, "银行", 2.0, kRatio);
    GiveDays(*dlg, *bank, SixDays());
    ShowBlocks(*dlg, kRatio);
    DialogTestAccess::EditView(*dlg).EditDaily().PickBlock("银行");
    ShowDaily(*dlg);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const chart::Rect area{d.left, d.top, d.right, d.bottom};
    ASSERT_GT(CountOf(Render(*dlg), area, kBack), 100);
    ColorScheme& colors = GetModuleState().colors;
    const COLORREF before = colors[BackColor];
    const COLORREF other = RGB(40, 80, 120);
    colors.colors[BackColor] = other;
    const Image image = Render(*dlg);
    colors.colors[BackColor] = before;
    // The background beside the title, drawn from the scheme in every paint.
    EXPECT_EQ(image.At(d.left + 1, d.top + 1), other) << "the kept image in the old colours";
    EXPECT_GT(CountOf(image, area, other), 100);
}

}  // namespace
