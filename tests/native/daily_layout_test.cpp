/*
 * Checks the geometry and texts of the daily flow charts, from single helpers up to whole scenes.
 * The early tests take the steps one by one on small plots whose rows can be worked out by hand:
 * running sums, value scales, rows, ticks, date thinning, bars and line points. The scene tests
 * then pass a series and a range of days to the layout and compare the result with those same
 * helpers or with the order of things on screen. Text width comes from the fixed-pitch measure, so
 * expected positions do not depend on an installed font. The tests share no mutable state and can
 * run in any order.
 */
#include "chart/daily_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "tests/native/chart_test_fixtures.h"

namespace {

using chart::Point;
using chart::Rect;
using chart::ValueScale;

// NaN compares false with everything, so a plain minimum or maximum may keep or drop it depending
// on the order of its arguments; the cases with it pin down that it is left out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Close and change default to 0 so that a test names just the figures it checks. The amounts are
// floats, while the sums expected from them are doubles.
DailyFlow Day(int32_t date, float net, float close = 0.0f, float change = 0.0f) {
    DailyFlow d;
    d.date = date;
    d.netAmount = net;
    d.close = close;
    d.changePercent = change;
    return d;
}

// Text is 6 pixels a byte and 12 pixels high, so a short date such as "03-09" is 30 pixels wide,
// the label width used in the thinning cases.
chart::DailyMeasure FixedMeasure() { return chart::DailyMeasure{chart_test::FixedPitchWidth, 12}; }

// One sum comes out for each day, bad ones included, so that sums and days keep the same index:
// 100, then 100 - 250 = -150, then -150 again for the NaN, then -150 + 50 = -100.
TEST(CumulativeNet, RunsFromThePeriodsFirstDayAndSkipsBadFigures) {
    const DailySeries series{Day(20260105, 100.0f), Day(20260106, -250.0f),
                             Day(20260107, std::numeric_limits<float>::quiet_NaN()),
                             Day(20260108, 50.0f)};
    EXPECT_EQ((std::vector<double>{100.0, -150.0, -150.0, -100.0}), chart::CumulativeNet(series));
    EXPECT_TRUE(chart::CumulativeNet(DailySeries{}).empty());
}

// Values put on an axis and the ends expected of its scale.
struct SpanCase {
    std::vector<double> values;
    double low;
    double high;
};

TEST(Scales, TheLeftAxisSpansZeroAndTheRightOneItsValues) {
    const SpanCase withZero[] = {
        {{5.0, 20.0}, 0.0, 20.0}, {{-30.0, -10.0}, -30.0, 0.0}, {{-30.0, 40.0}, -30.0, 40.0},
        {{0.0, 0.0}, -1.0, 1.0},  {{kNaN, 10.0}, 0.0, 10.0},    {{}, -1.0, 1.0},
    };
    for (const SpanCase& c : withZero) {
        const ValueScale s = chart::SpanWithZero(c.values);
        EXPECT_DOUBLE_EQ(c.low, s.low);
        EXPECT_DOUBLE_EQ(c.high, s.high);
    }
    // For 10 and 30 the spread is 20, a twentieth of it is 1, hence 9..31. For a single level of
    // 0.5 a twentieth would be 0.025, so the minimum of 1 applies.
    const SpanCase of[] = {
        {{10.0, 30.0}, 9.0, 31.0},   // a twentieth of the spread each side
        {{40.0, 40.0}, 38.0, 42.0},  // one level: 40 / 20 each side
        {{0.5, 0.5}, -0.5, 1.5},     // at least 1 each side
        {{kNaN}, 0.0, 1.0},
    };
    for (const SpanCase& c : of) {
        const ValueScale s = chart::SpanOf(c.values);
        EXPECT_DOUBLE_EQ(c.low, s.low);
        EXPECT_DOUBLE_EQ(c.high, s.high);
    }
}

// High values lie at small y. The plot has 200 rows for a spread of 200, so 50 lands at 100 + 50 =
// 150. The low end would come to 300, but a rectangle's bottom is exclusive, so it is held to 299.
// NaN and a scale without spread also give that last row instead of an undefined conversion to
// int.
TEST(Scales, ValuesMapOntoThePlotsRowsAndStayInside) {
    const Rect plot{100, 100, 300, 300};
    const ValueScale s{-100.0, 100.0};
    EXPECT_EQ(200, chart::ValueY(plot, s, 0.0));
    EXPECT_EQ(100, chart::ValueY(plot, s, 100.0));
    EXPECT_EQ(150, chart::ValueY(plot, s, 50.0));
    EXPECT_EQ(299, chart::ValueY(plot, s, -100.0));  // the plot's last row
    EXPECT_EQ(100, chart::ValueY(plot, s, 1e30));
    EXPECT_EQ(299, chart::ValueY(plot, s, -1e30));
    EXPECT_EQ(299, chart::ValueY(plot, s, kNaN));
    EXPECT_EQ(299, chart::ValueY(plot, ValueScale{5.0, 5.0}, 5.0));  // no spread
}

// The count includes both ends: 5 ticks leave 4 gaps of 60 / 4 = 15. A single tick leaves no gap
// to divide by, so the list is empty.
TEST(Scales, TicksRunEvenlyFromLowToHigh) {
    EXPECT_EQ((std::vector<double>{-20.0, -5.0, 10.0, 25.0, 40.0}),
              chart::AxisTicks(ValueScale{-20.0, 40.0}, 5));
    EXPECT_TRUE(chart::AxisTicks(ValueScale{0.0, 1.0}, 1).empty());
}

// A number of days, the pixels each one gets, and the width of a date label.
struct ThinCase {
    int count;
    double slot;
    int labelWidth;
    int step;  // expected distance between labelled days
};

// A step is the smallest whole number of days whose slots hold a label and its gap. With 36 pixels
// needed, slots of 18 give exactly 2, and slots of 3.2 give 11.25, rounded up to 12. A slot of 0
// cannot be divided by, and there the step becomes the day count.
TEST(DateThinning, LabelsNeverOverlapAndStartAtTheFirstDay) {
    const ThinCase cases[] = {
        {10, 50.0, 30, 1},   // room for every date
        {250, 3.2, 30, 12},  // a year in 800 pixels: ceil(36 / 3.2)
        {20, 18.0, 30, 2},  {1, 700.0, 30, 1},
        {5, 0.0, 30, 5},  // no room at all: the first date only
    };
    for (const ThinCase& c : cases) {
        const std::vector<int> days = chart::ThinnedDateDays(c.count, c.slot, c.labelWidth);
        ASSERT_FALSE(days.empty()) << c.count;
        EXPECT_EQ(0, days.front());
        for (size_t i = 1; i < days.size(); ++i) {
            EXPECT_EQ(c.step, days[i] - days[i - 1]) << c.count;
            EXPECT_GE((days[i] - days[i - 1]) * c.slot, c.labelWidth + chart::kDateLabelGap);
        }
        // Together with the next check this fixes where the labels stop: for 250 days at step 12
        // the last is day 240, and day 252 would lie past the end.
        EXPECT_LT(days.back(), c.count);
        EXPECT_GT(days.back() + c.step, c.count - 1) << "a date left out at the end";
    }
    EXPECT_TRUE(chart::ThinnedDateDays(0, 10.0, 30).empty());
}

TEST(DateTexts, ShortUnderThePlotFullInTipsAndSafeForBadDates) {
    EXPECT_EQ("03-09", chart::ShortDateText(20260309));
    EXPECT_EQ("2026-03-09", chart::FullDateText(20260309));
    // No date, a negative one, month 13, day 0 and a number too short to hold a year all give the
    // same placeholder.
    for (int32_t bad : {0, -20260309, 20261332, 20260100, 123})
        EXPECT_EQ("--", chart::FullDateText(bad)) << bad;
}

// Each slot of 50 loses a pixel on either side, so the first bar runs from 101 to 149. Zero is row
// 200: bars above end there, as bottoms are exclusive, and bars below start at 201, which leaves
// the zero line's own row uncovered.
TEST(DayBars, UpFromTheZeroLineForInflowDownForOutflow) {
    const Rect plot{100, 100, 300, 300};  // four slots of 50
    const chart::ChartPalette palette = chart_test::DistinctPalette();
    const std::vector<chart::DayBar> bars =
        chart::DayBars(plot, ValueScale{-100.0, 100.0}, {50.0, -100.0, 0.0, 100.0}, palette);
    ASSERT_EQ(4u, bars.size());
    EXPECT_EQ((Rect{101, 150, 149, 200}), bars[0].rect);
    EXPECT_EQ(palette.up, bars[0].color);
    EXPECT_EQ((Rect{151, 201, 199, 300}), bars[1].rect);
    EXPECT_EQ(palette.down, bars[1].color);
    EXPECT_EQ(0, chart::Height(bars[2].rect));  // no net amount, no bar
    EXPECT_EQ((Rect{251, 100, 299, 200}), bars[3].rect);
}

// The first centre is 100 + 50 / 2 = 125, and the rest follow 50 apart. Rows come out as in
// ValueY, with the lowest value on 299.
TEST(Lines, OnePointPerDayAtItsSlotsCentre) {
    const Rect plot{100, 100, 300, 300};
    EXPECT_EQ((std::vector<Point>{{125, 150}, {175, 200}, {225, 299}, {275, 100}}),
              chart::LinePoints(plot, ValueScale{-100.0, 100.0}, {50.0, 0.0, -100.0, 100.0}));
}

// A series without a given day keeps its last sum, as the first does with 30 on the 7th, and has 0
// before its own first day, as the second does on the 5th. A null series still gets a row of
// zeros, so the rows keep the indices of the pointers passed in.
TEST(AlignCumulative, SeriesMeetOnTheUnionOfTheirDatesCarriedOver) {
    const DailySeries a{Day(20260105, 10.0f), Day(20260106, 20.0f), Day(20260108, 5.0f)};
    const DailySeries b{Day(20260106, -7.0f), Day(20260107, -3.0f)};
    const chart::AlignedCumulative aligned = chart::AlignCumulative({&a, &b, nullptr});
    EXPECT_EQ((std::vector<int32_t>{20260105, 20260106, 20260107, 20260108}), aligned.dates);
    ASSERT_EQ(3u, aligned.cumulative.size());
    EXPECT_EQ((std::vector<double>{10.0, 30.0, 30.0, 35.0}), aligned.cumulative[0]);
    EXPECT_EQ((std::vector<double>{0.0, -7.0, -10.0, -10.0}), aligned.cumulative[1]);
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 0.0, 0.0}), aligned.cumulative[2]);
}

TEST(CompareColors, FiveDistinctHues) {
    std::set<chart::Color> colors;
    for (int i = 0; i < 5; ++i) colors.insert(chart::CompareColor(i));
    EXPECT_EQ(5u, colors.size());
}

// The range shows five days of ten, starting at index 2. Sums are taken over the whole series
// before the view is cut, so scrolling does not change a day's cumulative value. The true flag
// puts the close on the right axis instead of the change.
TEST(LayoutDailySeries, DaysInViewGiveBarsHitAreasAndBothLines) {
    DailySeries series;
    for (int i = 0; i < 10; ++i)
        series.push_back(Day(20260105 + i, (i % 2 ? -1.0f : 2.0f) * 1e7f, 10.0f + i, 0.5f * i));
    const Rect display{0, 60, 1000, 700};
    const chart::ChartPalette palette = chart_test::DistinctPalette();
    const chart::DailyScene s = chart::LayoutDailySeries(display, series, true, ItemRange{2, 5, 10},
                                                         FixedMeasure(), palette);
    ASSERT_EQ(5u, s.bars.size());
    ASSERT_EQ(5u, s.hitAreas.size());
    ASSERT_EQ(5u, s.cumulative.points.size());
    ASSERT_EQ(5u, s.second.points.size());
    // Day 2 is an inflow, day 3 an outflow; the cumulative line starts at
    // the period's sum through day 2 (2 + 2 - 1 = 3千万), above the zero line.
    EXPECT_EQ(palette.up, s.bars[0].color);
    EXPECT_EQ(palette.down, s.bars[1].color);
    EXPECT_EQ(chart::ValueY(s.plot, s.left, 3e7), s.cumulative.points[0].y);
    EXPECT_LT(s.cumulative.points[0].y, s.zeroLine.from.y);
    // The close rises day by day, so its line climbs.
    for (size_t k = 1; k < s.second.points.size(); ++k)
        EXPECT_LT(s.second.points[k].y, s.second.points[k - 1].y);
    EXPECT_EQ("万元", s.unit.label);
    EXPECT_FALSE(s.rightLabels.empty());
    EXPECT_EQ("收盘", s.rightCaption.text);
    EXPECT_EQ("01-07", s.dateLabels.front().text);
    // A legend names the two lines in their colours.
    ASSERT_EQ(2u, s.legend.size());
    EXPECT_EQ("累计净额", s.legend[0].name.text);
    EXPECT_EQ(palette.title, s.legend[0].color);
    EXPECT_EQ(s.cumulative.color, s.legend[0].color);
    EXPECT_EQ("收盘", s.legend[1].name.text);
    EXPECT_EQ(s.second.color, s.legend[1].color);
    EXPECT_NE(s.cumulative.color, s.second.color);
}

// A start of 7 and a count of 99 exceed the two days, and the total of -1 is no help, so the range
// is fitted to the series itself. With the flag false, the right axis shows the change.
TEST(LayoutDailySeries, ABadRangeIsMadeSoundAndLargeSumsShowIn亿) {
    const DailySeries series{Day(20260105, 3e8f), Day(20260106, 2e8f)};
    const chart::DailyScene s =
        chart::LayoutDailySeries(chart::Rect{0, 60, 800, 600}, series, false, ItemRange{7, 99, -1},
                                 FixedMeasure(), chart_test::DistinctPalette());
    EXPECT_EQ(1u, s.bars.size());  // the last day only
    EXPECT_EQ("亿元", s.unit.label);
    EXPECT_EQ("涨跌幅(%)", s.rightCaption.text);
}

// Names, rows of sums and colours correspond by index. The sums are 10, 30 and -7, -10, so the two
// lines end on opposite sides of zero.
TEST(LayoutDailyCompare, OneLineAndOneLegendEntryPerBlockInItsOwnColour) {
    const DailySeries a{Day(20260105, 10.0f), Day(20260106, 20.0f)};
    const DailySeries b{Day(20260105, -7.0f), Day(20260106, -3.0f)};
    const chart::DailyScene s = chart::LayoutDailyCompare(
        chart::Rect{0, 60, 800, 600}, {"银行", "券商"}, chart::AlignCumulative({&a, &b}),
        ItemRange{0, 2, 2}, FixedMeasure(), chart_test::DistinctPalette());
    ASSERT_EQ(2u, s.compared.size());
    ASSERT_EQ(2u, s.legend.size());
    EXPECT_TRUE(s.bars.empty());
    EXPECT_EQ(s.compared[0].color, s.legend[0].color);
    EXPECT_NE(s.compared[0].color, s.compared[1].color);
    EXPECT_EQ("券商", s.legend[1].name.text);
    EXPECT_LT(s.legend[0].name.topLeft.x, s.legend[1].swatch.left);
    // 30 above zero for the first, -10 below it for the second at the end.
    EXPECT_LT(s.compared[0].points[1].y, s.zeroLine.from.y);
    EXPECT_GT(s.compared[1].points[1].y, s.zeroLine.from.y);
}

// Amounts are divided by the unit's size, 1.25e8 / 1e8 giving 1.25, and keep two decimals. The
// flag picks whether the last figure is the close or the change, matching the right axis.
TEST(DailyTips, DateAndFiguresInTheAxisUnit) {
    const ShownUnit unit{1e8, "亿元"};
    EXPECT_EQ(" 2026-01-05  净额 1.25亿元  累计 -3.50亿元  收盘 12.34",
              chart::DailyTipText(Day(20260105, 1.25e8f, 12.34f), -3.5e8, true, unit));
    EXPECT_EQ(" 2026-01-05  净额 1.25亿元  累计 -3.50亿元  涨跌幅 -0.52%",
              chart::DailyTipText(Day(20260105, 1.25e8f, 0.0f, -0.52f), -3.5e8, false, unit));
    EXPECT_EQ(" 2026-01-06  累计净额  银行 0.30亿元  券商 -0.10亿元",
              chart::CompareTipText(20260106, {"银行", "券商"}, {3e7, -1e7}, unit));
    EXPECT_EQ("大资金流向 · 逐日 · 银行 · 净额(亿元)", chart::DailyTitleText("银行", unit, false));
}

TEST(DailyTexts, NoEmptyUnitAndNoNegativeZero) {
    // An item without days has no unit: no empty brackets in its title.
    EXPECT_EQ("大资金流向 · 逐日 · 停牌股 · 净额",
              chart::DailyTitleText("停牌股", ShownUnit{1e4, ""}, false));
    // A tiny outflow and a tiny fall round to zero without a sign.
    const ShownUnit unit{1e8, "亿元"};
    // Here -1e5 / 1e8 is -0.001, which plain formatting to two decimals would print as "-0.00".
    EXPECT_EQ(" 2026-01-05  净额 0.00亿元  累计 0.00亿元  涨跌幅 0.00%",
              chart::DailyTipText(Day(20260105, -1e5f, 0.0f, -0.001f), -2e5, false, unit));
}

// Days whose change is a small fall, the right axis running from just below
// zero: none of its labels, nor any other text of the scene, reads "-0.00".
TEST(LayoutDailySeries, NoLabelReadsNegativeZeroAndZeroIsLabelledOnTheLeft) {
    // Outflows of 1.3e7 put the axis's low end below zero while the sums stay above it, so zero
    // falls inside the left axis and needs a label of its own.
    DailySeries series;
    for (int i = 0; i < 12; ++i)
        series.push_back(Day(20260105 + i, (i % 3 ? -1.3f : 2.9f) * 1e7f, 0.0f, -0.001f * i));
    const chart::DailyScene s =
        chart::LayoutDailySeries(Rect{0, 60, 900, 600}, series, false, ItemRange{0, 12, 12},
                                 FixedMeasure(), chart_test::DistinctPalette());
    for (const auto* labels : {&s.leftLabels, &s.rightLabels})
        for (const chart::TextAt& t : *labels) EXPECT_NE(t.text, "-0.00");
    // The zero line has its label, on its row, and no label runs into it.
    const int zeroTop = s.zeroLine.from.y - FixedMeasure().lineHeight / 2;
    int zeros = 0;
    for (const chart::TextAt& t : s.leftLabels) {
        if (t.text == "0.00" && t.topLeft.y == zeroTop) {
            ++zeros;
            continue;
        }
        EXPECT_GE(std::abs(t.topLeft.y - zeroTop), FixedMeasure().lineHeight) << t.text;
    }
    // Exactly one: a missing zero label and a doubled one both fail.
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ("(万元)", s.leftCaption.text);
}

// Many days in a narrow plot: the date labels under it, as measured, never
// run into each other, the first one included (it is kept within the plot).
TEST(LayoutDailySeries, DateLabelsNeverRunTogether) {
    for (int days : {2, 3, 7, 20, 61, 248}) {
        SCOPED_TRACE(days);
        DailySeries series;
        // Months are filled with 28 days, which every month has, so index 27 is 01-28 and index 28
        // is 02-01. Even 248 days stay within one year and are all real dates in rising order.
        for (int i = 0; i < days; ++i)
            series.push_back(Day(20260101 + (i % 28) + 100 * (i / 28), 1e6f));
        for (int width : {200, 260, 400, 1000}) {
            SCOPED_TRACE(width);
            const chart::DailyScene s = chart::LayoutDailySeries(
                Rect{0, 60, width, 600}, series, false, ItemRange{0, days, days}, FixedMeasure(),
                chart_test::DistinctPalette());
            ASSERT_FALSE(s.dateLabels.empty());
            for (size_t k = 0; k < s.dateLabels.size(); ++k) {
                const chart::TextAt& t = s.dateLabels[k];
                EXPECT_GE(t.topLeft.x, s.plot.left);
                if (k == 0) continue;
                const chart::TextAt& before = s.dateLabels[k - 1];
                // Moving the first label right to keep it inside the plot brings it closer to the
                // second, so an even step between days is not enough; the measured end of each
                // label plus the gap has to be clear.
                EXPECT_GE(t.topLeft.x, before.topLeft.x + chart_test::FixedPitchWidth(before.text) +
                                           chart::kDateLabelGap)
                    << before.text << " " << t.text;
            }
        }
    }
}

}  // namespace
