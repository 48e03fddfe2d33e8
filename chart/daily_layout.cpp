/*
 * Computes the day-by-day picture as plain rectangles, points, colours and texts, without drawing;
 * text sizes come in through DailyMeasure. LayoutDailySeries and LayoutDailyCompare cut the data
 * to the range, choose scale and unit, and hand these to PlaceFrame, which fixes the plot from the
 * label widths. Bars, lines and legend follow, since they are placed by that plot. Values become
 * rows through ValueY, so ticks, zero line, bars and lines that share a scale line up. Running
 * sums are made over all days first and cut to the range afterwards.
 */
#include "chart/daily_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

#include "chart/chart_format.h"
#include "chart/chart_hover.h"
#include "chart/signed_axis.h"

namespace chart {

const char* const kWholeMarketText = "全部股票";
const char* const kNoDailyDataText = "所选项目在此期间没有逐日数据";
const char* const kCumulativeText = "累计净额";
const char* const kCloseText = "收盘";
const char* const kChangeText = "涨跌幅";

namespace {

// NaN and infinities count as 0, so one bad figure neither spoils a running sum nor reaches a tip.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// The date is packed as yyyymmdd, taken apart by division and remainder. The day is tested against
// 31 whatever the month.
bool IsCalendarDate(int32_t date) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

double LargestMagnitude(const ValueScale& scale) {
    return std::max(std::fabs(scale.low), std::fabs(scale.high));
}

// The two gradients and the divider of the range-bar track under `plot`, as
// the item chart draws them.
void PlaceTrack(DailyScene& s, const Rect& display, const ChartPalette& palette) {
    // The track is the lowest 20 rows of the display, split in half so that the two gradients meet
    // in trackMid. Its columns come from the plot, so s.plot must be set first.
    const Rect& P = s.plot;
    s.plotBackground = Gradient{P, palette.plotTop, palette.plotBottom};
    s.trackUpper = Gradient{Rect{P.left + 1, display.bottom - 20, P.right - 1, display.bottom - 10},
                            palette.trackEdge, palette.trackMid};
    s.trackLower = Gradient{Rect{P.left + 1, display.bottom - 10, P.right - 1, display.bottom},
                            palette.trackMid, palette.trackEdge};
    s.trackDivider =
        Line{Point{P.left + 1, display.bottom - 10}, Point{P.right - 1, display.bottom - 10}};
}

std::vector<std::string> MoneyLabels(const ValueScale& scale, const ShownUnit& unit) {
    std::vector<std::string> labels;
    for (double v : AxisTicks(scale, kAxisTickCount))
        labels.push_back(FormatFixed2(ShownValue(unit, v)));
    return labels;
}

int WidestOf(const std::vector<std::string>& texts, const TextWidthFn& width) {
    int widest = 0;
    for (const std::string& t : texts) widest = std::max(widest, width(t));
    return widest;
}

// Labels of an axis beside x = `x`, their rows those of the ticks, right-
// aligned to x when `alignRight`.
std::vector<TextAt> AxisLabels(const std::vector<std::string>& texts, const Rect& plot,
                               const ValueScale& scale, int x, bool alignRight,
                               const DailyMeasure& measure) {
    // Text i must have been made for tick i of the same scale. Labels are raised by half a line to
    // centre on their row: with a line of 12, tick row 200 puts the top at 194.
    std::vector<TextAt> out;
    const std::vector<double> ticks = AxisTicks(scale, static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size() && i < ticks.size(); ++i) {
        const int left = alignRight ? x - measure.width(texts[i]) : x;
        out.push_back(
            TextAt{texts[i], Point{left, ValueY(plot, scale, ticks[i]) - measure.lineHeight / 2}});
    }
    return out;
}

// The zero line's label, where the ticks have none at zero: tick labels it
// would run into give way to it.
void LabelZero(std::vector<TextAt>& labels, const Rect& plot, const ValueScale& scale, int x,
               const DailyMeasure& measure) {
    if (!(scale.low < 0.0 && scale.high > 0.0)) return;
    const std::string zero = FormatFixed2(0.0);
    const int top = ValueY(plot, scale, 0.0) - measure.lineHeight / 2;
    // Both text and row must agree: a small tick may round to the same text on another row, and is
    // not the zero line's label.
    for (const TextAt& label : labels)
        if (label.text == zero && label.topLeft.y == top) return;
    // With a line of 12 and zero's top at 100, labels with tops from 89 to 111 go.
    labels.erase(std::remove_if(labels.begin(), labels.end(),
                                [&](const TextAt& label) {
                                    return std::abs(label.topLeft.y - top) < measure.lineHeight;
                                }),
                 labels.end());
    labels.push_back(TextAt{zero, Point{x - measure.width(zero), top}});
}

// What both displays share: the plot for left labels `leftTexts` and right
// labels `rightTexts`, the track, axes, zero line, labels, dates, hit areas
// and range bar for `range` of `dates`.
void PlaceFrame(DailyScene& s, const Rect& display, const std::vector<std::string>& leftTexts,
                const std::vector<std::string>& rightTexts, const std::string& rightCaption,
                const std::vector<int32_t>& datesInView, const ItemRange& range,
                const DailyMeasure& measure, const ChartPalette& palette) {
    // The unit and the scales must be set before this runs. Label widths are taken first because
    // they decide the plot's left and right edges, from which the rest is placed.
    const std::string leftCaption = s.unit.label.empty() ? std::string() : "(" + s.unit.label + ")";
    const int leftWidth = std::max(WidestOf(leftTexts, measure.width), measure.width(leftCaption));
    const int rightWidth = rightTexts.empty() ? 0
                                              : std::max(WidestOf(rightTexts, measure.width),
                                                         measure.width(rightCaption));
    // The band under the plot holds one line of dates above the range bar.
    const int bandHeight = NameBandHeight(measure.lineHeight, 1);
    // The right margin is at least 40: right labels 25 wide still get 40, labels 50 wide get 60.
    s.plot = Rect{display.left + leftWidth + 10, display.top + 40,
                  display.right - std::max(40, rightWidth + 10), display.bottom - bandHeight};
    const Rect& P = s.plot;
    PlaceTrack(s, display, palette);
    s.leftAxis = Line{Point{P.left - 1, P.bottom}, Point{P.left - 1, P.top - 5}};
    const int zeroY = ValueY(P, s.left, 0.0);
    s.zeroLine = Line{Point{P.left, zeroY}, Point{P.right, zeroY}};
    s.leftLabels = AxisLabels(leftTexts, P, s.left, P.left - 4, true, measure);
    LabelZero(s.leftLabels, P, s.left, P.left - 4, measure);
    s.leftCaption =
        TextAt{leftCaption, Point{display.left + 4, P.top - 5 - measure.lineHeight * 2}};
    if (!rightTexts.empty()) {
        s.rightAxis = Line{Point{P.right, P.bottom}, Point{P.right, P.top - 5}};
        s.rightLabels = AxisLabels(rightTexts, P, s.right, P.right + 4, false, measure);
        s.rightCaption =
            TextAt{rightCaption, Point{P.right + 4, P.top - 5 - measure.lineHeight * 2}};
    }

    // The plot's width is shared among the days in view, the same division DayBars and LinePoints
    // make, so dates stand under their bars.
    const double slot = SlotWidth(Width(P), range.count);
    int labelWidth = 0;
    for (int32_t d : datesInView)
        labelWidth = std::max(labelWidth, measure.width(ShortDateText(d)));
    const Rect band = NameBand(display, P, bandHeight);
    // Centred under their days, but kept within the plot, where the first
    // and the last may come nearer their neighbours: a label that would run
    // into the one before it is left out.
    int taken = INT_MIN / 2;
    for (int k : ThinnedDateDays(range.count, slot, labelWidth)) {
        const std::string text = ShortDateText(datesInView[static_cast<size_t>(k)]);
        const int width = measure.width(text);
        const int x =
            std::max(P.left, std::min(DayCentreX(P, slot, k) - width / 2, P.right - width));
        // taken starts at half of INT_MIN: far enough left for the first label to pass, yet adding
        // the gap cannot overflow.
        if (x < taken + kDateLabelGap) continue;
        s.dateLabels.push_back(TextAt{text, Point{x, band.top + 5}});
        taken = x + width;
    }
    s.hitAreas = ItemHitAreas(P, display, range.count);
    s.pitch = RangePitch(Width(P), range.total);
    s.rangeBar = RangeBarGeometry(band, s.pitch, range.first, range.count, palette);
}

// A legend over the plot's top-left: per line a swatch of its colour and its
// name in that colour, side by side.
void PlaceLegend(DailyScene& s, const std::vector<std::string>& names,
                 const std::vector<Color>& colors, const DailyMeasure& measure) {
    // The legend row stands one line below the captions. An entry takes 20 for swatch and gap, the
    // name's width and 16 more: a name 40 wide puts the next swatch 76 further right.
    int x = s.plot.left + 4;
    const int top = s.plot.top - 5 - measure.lineHeight;
    for (size_t i = 0; i < names.size() && i < colors.size(); ++i) {
        LegendEntry entry;
        entry.color = colors[i];
        entry.swatch =
            Rect{x, top + measure.lineHeight / 2 - 2, x + 16, top + measure.lineHeight / 2 + 2};
        entry.name = TextAt{names[i], Point{x + 20, top}};
        s.legend.push_back(entry);
        x += 20 + measure.width(names[i]) + 16;
    }
}

}  // namespace

// Keeps one sum per day, so index k matches series[k]; a non-finite amount adds 0. Amounts 5, NaN,
// -2 give 5, 5, 3.
std::vector<double> CumulativeNet(const DailySeries& series) {
    std::vector<double> sums;
    sums.reserve(series.size());
    double sum = 0.0;
    for (const DailyFlow& day : series) {
        sum += Finite(day.netAmount);
        sums.push_back(sum);
    }
    return sums;
}

ValueScale SpanWithZero(const std::vector<double>& values) {
    const ValueSpan span = SignedSpan(values);
    // All zeros would leave no spread, and ValueY would then drop every value to the bottom row;
    // -1 to 1 puts the zero line mid-plot instead.
    if (span.low == 0.0 && span.high == 0.0) return ValueScale{-1.0, 1.0};
    return ValueScale{span.low, span.high};
}

// This axis need not contain zero, so values between 10 and 30 fill the plot: the margin is 20 /
// 20 = 1 and the scale 9 to 31. Non-finite values are passed over; if none is left the scale is 0
// to 1.
ValueScale SpanOf(const std::vector<double>& values) {
    bool any = false;
    double low = 0.0;
    double high = 0.0;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    if (!any) return ValueScale{0.0, 1.0};
    // Equal values need a margin of their own or the spread is 0: a flat 100 gives 95 to 105, a
    // flat 10 the minimum margin of 1.
    if (high - low <= 0.0) {
        const double margin = std::max(std::fabs(low) / 20.0, 1.0);
        return ValueScale{low - margin, high + margin};
    }
    const double margin = (high - low) / 20.0;
    return ValueScale{low - margin, high + margin};
}

// Rows grow downwards, so the low end maps to plot.bottom and is clamped to the last row inside.
// For a plot from 100 to 300 and a scale of -1 to 1, value 0 gives 300 - 1 * 200 / 2 = 200, 1
// gives 100, and -1 gives 300, clamped to 299.
int ValueY(const Rect& plot, const ValueScale& scale, double value) {
    const double spread = scale.high - scale.low;
    if (!std::isfinite(value) || !(spread > 0.0) || !std::isfinite(spread)) return plot.bottom - 1;
    const double y = plot.bottom - (value - scale.low) * Height(plot) / spread;
    const double clamped =
        std::clamp(y, static_cast<double>(plot.top), static_cast<double>(plot.bottom - 1));
    return Trunc(clamped);
}

// Both ends are ticks: count 5 over 0 to 10 gives 0, 2.5, 5, 7.5, 10. Below 2 there is no interval
// to divide by, and the result is empty.
std::vector<double> AxisTicks(const ValueScale& scale, int count) {
    std::vector<double> ticks;
    if (count < 2) return ticks;
    for (int i = 0; i < count; ++i)
        ticks.push_back(scale.low + (scale.high - scale.low) * i / (count - 1));
    return ticks;
}

int DayCentreX(const Rect& plot, double slot, int k) {
    return plot.left + Trunc(k * slot + slot / 2.0);
}

// Takes every step-th day, with the smallest step at which label plus gap fits into step slots: if
// the two make 40 and a slot is 12, ceil(40 / 12) = 4 shows days 0, 4, 8.
std::vector<int> ThinnedDateDays(int count, double slot, int labelWidth) {
    std::vector<int> days;
    if (count <= 0) return days;
    int step = 1;
    if (slot > 0.0) {
        const double need = std::ceil((labelWidth + kDateLabelGap) / slot);
        step = std::max(1, std::isfinite(need) ? static_cast<int>(std::min(need, 1e9)) : 1);
    } else {
        step = count;
    }
    // k is wider than int so that adding a large step, up to 1e9, cannot overflow.
    for (long long k = 0; k < count; k += step) days.push_back(static_cast<int>(k));
    return days;
}

std::string ShortDateText(int32_t date) {
    if (!IsCalendarDate(date)) return "--";
    return Format("%02d-%02d", date / 100 % 100, date % 100);
}

std::string FullDateText(int32_t date) {
    if (!IsCalendarDate(date)) return "--";
    return Format("%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
}

std::vector<DayBar> DayBars(const Rect& plot, const ValueScale& scale,
                            const std::vector<double>& netInView, const ChartPalette& palette) {
    std::vector<DayBar> bars;
    const int count = static_cast<int>(netInView.size());
    const double slot = SlotWidth(Width(plot), count);
    const int zeroY = ValueY(plot, scale, 0.0);
    for (int k = 0; k < count; ++k) {
        const double v = Finite(netInView[static_cast<size_t>(k)]);
        // A free column on each side separates neighbours: with slot 10, day 0 covers offsets 1 to
        // 8. In narrow slots the right edge is forced to left + 1, so a bar keeps one column; at
        // slot 1.5 day 0 covers offset 1.
        const int left = plot.left + Trunc(k * slot) + 1;
        const int right = std::max(plot.left + Trunc((k + 1) * slot) - 1, left + 1);
        const int y = ValueY(plot, scale, v);
        DayBar bar;
        // Rectangles exclude their bottom row. An inflow fills from y to just above the zero row,
        // an outflow from just below it through y, so the zero line stays uncovered. With zero at
        // 200, values at rows 150 and 250 fill 150 to 199 and 201 to 250.
        if (v > 0.0) {
            bar = DayBar{Rect{left, y, right, zeroY}, palette.up};
        } else if (v < 0.0) {
            bar = DayBar{Rect{left, zeroY + 1, right, y + 1}, palette.down};
        } else {
            // No height, but still an entry, so a bar's index stays the day's position in view.
            bar = DayBar{Rect{left, zeroY, right, zeroY}, palette.up};
        }
        bars.push_back(bar);
    }
    return bars;
}

std::vector<Point> LinePoints(const Rect& plot, const ValueScale& scale,
                              const std::vector<double>& valuesInView) {
    std::vector<Point> points;
    const int count = static_cast<int>(valuesInView.size());
    const double slot = SlotWidth(Width(plot), count);
    for (int k = 0; k < count; ++k)
        points.push_back(Point{DayCentreX(plot, slot, k),
                               ValueY(plot, scale, valuesInView[static_cast<size_t>(k)])});
    return points;
}

// Builds the union of all dates in ascending order, then one running line per series over it. A
// series without an entry on a date keeps its sum: net 5 and 2 on days 1 and 3, beside a series
// with 4 on day 2, gives 5, 5, 7 and 0, 4, 4.
AlignedCumulative AlignCumulative(const std::vector<const DailySeries*>& series) {
    AlignedCumulative out;
    std::map<int32_t, size_t> column;
    for (const DailySeries* s : series)
        if (s)
            for (const DailyFlow& day : *s) column.emplace(day.date, 0);
    size_t next = 0;
    for (auto& entry : column) {
        entry.second = next++;
        out.dates.push_back(entry.first);
    }
    for (const DailySeries* s : series) {
        // A null series yields a line of zeros, so line i still belongs to series i. Repeated
        // dates within a series are added together.
        std::vector<double> net(out.dates.size(), 0.0);
        if (s)
            for (const DailyFlow& day : *s) net[column[day.date]] += Finite(day.netAmount);
        // The sum starts at the first date of the shared calendar, before any cut to a range.
        double sum = 0.0;
        for (double& v : net) {
            sum += v;
            v = sum;
        }
        out.cumulative.push_back(std::move(net));
    }
    return out;
}

// Colours repeat after five, so 5 gives the first again; the second modulo keeps a negative i in
// range, -1 giving index 4.
Color CompareColor(int i) {
    static const Color kColors[] = {Rgb(255, 215, 0), Rgb(0, 191, 255), Rgb(255, 105, 180),
                                    Rgb(255, 255, 255), Rgb(160, 110, 255)};
    const int n = static_cast<int>(sizeof kColors / sizeof kColors[0]);
    return kColors[((i % n) + n) % n];
}

DailyScene LayoutDailySeries(const Rect& display, const DailySeries& series, bool stock,
                             ItemRange range, const DailyMeasure& measure,
                             const ChartPalette& palette) {
    DailyScene s;
    s.stock = stock;
    range.total = static_cast<int>(series.size());
    range = ClampRange(range);
    const std::vector<double> cumulative = CumulativeNet(series);
    std::vector<double> net, cumInView, second;
    std::vector<int32_t> dates;
    for (int k = range.first; k < range.first + range.count; ++k) {
        const DailyFlow& day = series[static_cast<size_t>(k)];
        net.push_back(day.netAmount);
        cumInView.push_back(cumulative[static_cast<size_t>(k)]);
        second.push_back(stock ? day.close : day.changePercent);
        dates.push_back(day.date);
    }
    // Bars and the cumulative line share the left axis, so its scale must span both; the second
    // line has the right axis to itself.
    std::vector<double> both = net;
    both.insert(both.end(), cumInView.begin(), cumInView.end());
    s.left = SpanWithZero(both);
    s.unit = UnitFor(Quantity::Money, LargestMagnitude(s.left));
    s.right = SpanOf(second);
    std::vector<std::string> rightTexts;
    for (double v : AxisTicks(s.right, kAxisTickCount)) rightTexts.push_back(FormatFixed2(v));
    PlaceFrame(s, display, MoneyLabels(s.left, s.unit), rightTexts, stock ? "收盘" : "涨跌幅(%)",
               dates, range, measure, palette);
    s.bars = DayBars(s.plot, s.left, net, palette);
    s.cumulative = ColoredLine{palette.title, LinePoints(s.plot, s.left, cumInView)};
    // The scheme's text colour is often the title's: the names' colour keeps
    // the two lines apart.
    s.second = ColoredLine{palette.name, LinePoints(s.plot, s.right, second)};
    PlaceLegend(s, {kCumulativeText, stock ? kCloseText : kChangeText},
                {palette.title, palette.name}, measure);
    return s;
}

DailyScene LayoutDailyCompare(const Rect& display, const std::vector<std::string>& names,
                              const AlignedCumulative& aligned, ItemRange range,
                              const DailyMeasure& measure, const ChartPalette& palette) {
    DailyScene s;
    s.compare = true;
    range.total = static_cast<int>(aligned.dates.size());
    range = ClampRange(range);
    // The slices below use the same first and count, so each line of aligned.cumulative must be as
    // long as aligned.dates; AlignCumulative makes them so.
    std::vector<int32_t> dates(aligned.dates.begin() + range.first,
                               aligned.dates.begin() + range.first + range.count);
    std::vector<std::vector<double>> inView;
    std::vector<double> all;
    for (const std::vector<double>& line : aligned.cumulative) {
        inView.emplace_back(line.begin() + range.first, line.begin() + range.first + range.count);
        all.insert(all.end(), inView.back().begin(), inView.back().end());
    }
    s.left = SpanWithZero(all);
    s.unit = UnitFor(Quantity::Money, LargestMagnitude(s.left));
    PlaceFrame(s, display, MoneyLabels(s.left, s.unit), {}, std::string(), dates, range, measure,
               palette);
    std::vector<std::string> legendNames;
    std::vector<Color> colors;
    for (size_t i = 0; i < inView.size(); ++i) {
        const Color color = CompareColor(static_cast<int>(i));
        s.compared.push_back(ColoredLine{color, LinePoints(s.plot, s.left, inView[i])});
        legendNames.push_back(i < names.size() ? names[i] : std::string());
        colors.push_back(color);
    }
    PlaceLegend(s, legendNames, colors, measure);
    return s;
}

// Both amounts are shown in the given unit; close and change keep their own figures, as on the
// right-hand axis.
std::string DailyTipText(const DailyFlow& day, double cumulative, bool stock,
                         const ShownUnit& unit) {
    std::string text = " " + FullDateText(day.date) + "  净额 " +
                       FormatFixed2(ShownValue(unit, Finite(day.netAmount))) + unit.label +
                       "  累计 " + FormatFixed2(ShownValue(unit, Finite(cumulative))) + unit.label;
    if (stock) return text + "  收盘 " + FormatFixed2(Finite(day.close));
    return text + "  涨跌幅 " + FormatFixed2(Finite(day.changePercent)) + "%";
}

std::string CompareTipText(int32_t date, const std::vector<std::string>& names,
                           const std::vector<double>& cumulative, const ShownUnit& unit) {
    // The figures are sums since the first day in view, not the day's own.
    std::string text = " " + FullDateText(date) + "  " + kCumulativeText;
    for (size_t i = 0; i < names.size() && i < cumulative.size(); ++i)
        text += "  " + names[i] + " " + FormatFixed2(ShownValue(unit, Finite(cumulative[i]))) +
                unit.label;
    return text;
}

std::string DailyTitleText(const std::string& subject, const ShownUnit& unit, bool compare) {
    // Without days there is no unit: "净额" alone, no empty brackets.
    const std::string statistic = unit.label.empty() ? "净额" : "净额(" + unit.label + ")";
    return std::string("大资金流向 · 逐日 · ") + (compare ? "对比" : subject) + " · " + statistic;
}

}  // namespace chart
