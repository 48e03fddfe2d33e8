// The layout of the 逐日 (day by day) display, computed apart from drawing:
// one bar per day of the net amount up or down from a zero line, the line of
// the cumulative net amount on the same left-hand axis, the close (a stock)
// or the mean daily change (a block, the market) on a right-hand axis, the
// dates thinned to fit, and for a comparison the cumulative lines of up to
// five blocks with a legend. Portable: the painter only draws what it gets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/chart_palette.h"
#include "chart/chart_primitives.h"
#include "chart/chart_types.h"
#include "chart/range_bar.h"
#include "engine/daily_series.h"
#include "engine/display_units.h"
#include "engine/item_range.h"

namespace chart {

// The running sum of the series' daily net amounts from its first day: entry
// k is the net amount over days 0..k of the period. A day whose figure is
// not a finite number adds nothing.
std::vector<double> CumulativeNet(const DailySeries& series);

// The values an axis spans, from the plot's bottom (low) to its top (high).
struct ValueScale {
    double low = 0.0;
    double high = 0.0;
};

// A scale through zero and every finite value; {-1, 1} when all are zero or
// none is finite, so that a flat series still has a zero line mid-plot.
ValueScale SpanWithZero(const std::vector<double>& values);
// A scale over the finite values with a twentieth of their spread above and
// below; a single level v spans v +- max(|v| / 20, 1); none gives {0, 1}.
ValueScale SpanOf(const std::vector<double>& values);

// The row of `value` on `scale` over `plot`, clamped into the plot's rows; a
// value that is not finite sits on the bottom row.
int ValueY(const Rect& plot, const ValueScale& scale, double value);

// `count` evenly spaced values from scale.low to scale.high (count >= 2).
std::vector<double> AxisTicks(const ValueScale& scale, int count);
constexpr int kAxisTickCount = 5;

// The x of day k's centre in slots of width `slot` from the plot's left.
int DayCentreX(const Rect& plot, double slot, int k);

// The days in view whose dates are written under the plot: every step-th day
// from the first, the step the fewest days that keep labels of
// `labelWidth` pixels `kDateLabelGap` apart at slot width `slot`.
constexpr int kDateLabelGap = 6;
std::vector<int> ThinnedDateDays(int count, double slot, int labelWidth);

// "MM-DD" under the plot and "YYYY-MM-DD" in tips, from YYYYMMDD; a date
// that is no calendar day shows as "--".
std::string ShortDateText(int32_t date);
std::string FullDateText(int32_t date);

// One day's bar: from the zero line up to the net amount (UpColor) for an
// inflow, down to it (DownColor) for an outflow; empty for no net amount.
struct DayBar {
    Rect rect;
    Color color = kBlack;
};
std::vector<DayBar> DayBars(const Rect& plot, const ValueScale& scale,
                            const std::vector<double>& netInView, const ChartPalette& palette);

// The points of a line through the values in view, one per day at its
// slot's centre.
std::vector<Point> LinePoints(const Rect& plot, const ValueScale& scale,
                              const std::vector<double>& valuesInView);

// A comparison's series put on one calendar: the union of their dates, and
// per series its cumulative net amount on each date, carried over a date it
// lacks (0 before its first day).
struct AlignedCumulative {
    std::vector<int32_t> dates;
    std::vector<std::vector<double>> cumulative;  // [series][date]
};
AlignedCumulative AlignCumulative(const std::vector<const DailySeries*>& series);

// The colour of compared block i: five hues that differ from each other and
// from the scheme's up and down colours of the usual schemes.
Color CompareColor(int i);

struct TextAt {
    std::string text;  // GBK
    Point topLeft;
};

struct LegendEntry {
    Rect swatch;
    Color color = kBlack;
    TextAt name;
};

struct ColoredLine {
    Color color = kBlack;
    std::vector<Point> points;
};

// Everything the painter draws of the daily display.
struct DailyScene {
    Rect plot;
    ShownUnit unit;  // of the left-hand axis and the tips
    ValueScale left;
    ValueScale right;    // unused in a comparison
    bool stock = false;  // the right axis holds the close, not the change
    bool compare = false;
    Gradient plotBackground;
    Gradient trackUpper;
    Gradient trackLower;
    Line trackDivider;
    Line leftAxis;
    Line rightAxis;  // none in a comparison
    Line zeroLine;
    std::vector<TextAt> leftLabels;   // AxisColor
    std::vector<TextAt> rightLabels;  // AxisColor
    TextAt leftCaption;               // "(万元)", "(亿元)"
    TextAt rightCaption;              // "收盘" or "涨跌幅(%)"
    std::vector<TextAt> dateLabels;   // NameColor
    std::vector<DayBar> bars;
    ColoredLine cumulative;  // TitleColor
    ColoredLine second;      // NameColor
    std::vector<ColoredLine> compared;
    std::vector<LegendEntry> legend;  // the lines' colours and names
    std::vector<Rect> hitAreas;       // one per day in view
    double pitch = 0.0;
    RangeBar rangeBar;
};

// Measures GBK text in the font the labels are drawn in.
struct DailyMeasure {
    TextWidthFn width;
    int lineHeight = 12;
};

// The display of one series; `range` is the days in view (made sound within
// the series first). `stock` picks the close for the right-hand axis.
DailyScene LayoutDailySeries(const Rect& display, const DailySeries& series, bool stock,
                             ItemRange range, const DailyMeasure& measure,
                             const ChartPalette& palette);

// The comparison of the named series (names and series pair up); `range` is
// over their aligned dates.
DailyScene LayoutDailyCompare(const Rect& display, const std::vector<std::string>& names,
                              const AlignedCumulative& aligned, ItemRange range,
                              const DailyMeasure& measure, const ChartPalette& palette);

// The tip of day k of a series: " 2026-12-01  净额 1.23亿元  累计 4.56亿元  收盘 12.34"
// for a stock, "... 涨跌幅 0.52%" for a block or the market.
std::string DailyTipText(const DailyFlow& day, double cumulative, bool stock,
                         const ShownUnit& unit);
// The tip of one date of a comparison: the date, "累计净额", then each name
// with its cumulative figure.
std::string CompareTipText(int32_t date, const std::vector<std::string>& names,
                           const std::vector<double>& cumulative, const ShownUnit& unit);

// "大资金流向 · 逐日 · <subject> · 净额(<unit>)"; a comparison says "对比".
std::string DailyTitleText(const std::string& subject, const ShownUnit& unit, bool compare);

// The whole market's name in the 逐日 display.
extern const char* const kWholeMarketText;  // "全部股票"
// The legend of one item's lines.
extern const char* const kCumulativeText;  // "累计净额"
extern const char* const kCloseText;       // "收盘"
extern const char* const kChangeText;      // "涨跌幅"
// Shown in place of the picture when the item has no days.
extern const char* const kNoDailyDataText;  // "所选项目在此期间没有逐日数据"

}  // namespace chart
