/*
 * Works out where the bars of stocks and blocks stand and how they are coloured, and returns
 * paints without drawing anything. BarLayout stands every bar on the plot's bottom edge, while
 * SignedBarLayout hangs negative values below a zero line. The four public paint functions pair
 * one of these layouts with plain stock colours or with block gradients. Bars, values and counts
 * are matched by index, so a layout returns either one bar per value or none.
 */
#include "chart/chart_bars.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_geometry.h"

namespace chart {

std::vector<Bar> BarLayout(const Rect& plot, double scale, const std::vector<double>& values) {
    std::vector<Bar> bars;
    // `!(scale > 0)` also turns a NaN scale away.
    if (!(scale > 0.0) || values.empty()) return bars;
    const int count = static_cast<int>(values.size());
    const double s = SlotWidth(plot.right - plot.left, count);
    bars.reserve(values.size());
    for (int k = 0; k < count; ++k) {
        // The sign is dropped, so a negative value stands up too: -50 at scale 100 in a plot 200
        // high gives 100. The untruncated height stays in the Bar for the gradient shares.
        const double h = std::fabs(values[k]) * (plot.bottom - plot.top) / scale;
        // A slot of 20.5 pixels puts bar 1 at left + 21 with a width of 19; the added and
        // subtracted pixel keep neighbouring bars apart.
        const int x = plot.left + Trunc(k * s) + 1;
        bars.push_back(Bar{Rect{x, plot.bottom - Trunc(h), x + Trunc(s) - 1, plot.bottom}, h});
    }
    return bars;
}

std::vector<Bar> SignedBarLayout(const Rect& plot, const ValueSpan& span,
                                 const std::vector<double>& values) {
    std::vector<Bar> bars;
    const double range = span.high - span.low;
    // Written as a negation so that a NaN bound is turned away along with an empty or inverted
    // span; the heights below divide by this range.
    if (!(range > 0.0) || values.empty()) return bars;
    const int count = static_cast<int>(values.size());
    const double s = SlotWidth(plot.right - plot.left, count);
    const int zero = SignedRow(plot, span, 0.0);
    bars.reserve(values.size());
    for (int k = 0; k < count; ++k) {
        // A value that is not finite counts as zero and gets an empty rectangle, but its bar is
        // still added so that later bars keep their index.
        const double v = std::isfinite(values[k]) ? values[k] : 0.0;
        // Both signs share one scale: for a span of -50 to 150 in a plot 200 high, a value of 50
        // takes 50 rows on either side of the zero line.
        const double h = std::fabs(v) * (plot.bottom - plot.top) / range;
        const int x = plot.left + Trunc(k * s) + 1;
        const int right = x + Trunc(s) - 1;
        // The zero line's row stays clear of both.
        Rect r{x, zero, right, zero};
        if (v > 0) {
            r.top = std::max(plot.top, zero - Trunc(h));
        } else if (v < 0) {
            // With the zero row at 100 and a height of 30, a falling bar runs from 101 to 131 and
            // a rising one from 70 to 100.
            r.top = zero + 1;
            r.bottom = std::min(plot.bottom, r.top + Trunc(h));
            // When the zero row is the plot's last row or lower, the limit above can put the
            // bottom over the top; this makes the bar empty instead of inverted.
            if (r.bottom < r.top) r.bottom = r.top;
        }
        bars.push_back(Bar{r, h});
    }
    return bars;
}

Color StockBarColor(double value, const ChartPalette& palette) {
    // Zero takes the down colour, and so does NaN, since the comparison fails for both.
    return value > 0 ? palette.up : palette.down;
}

std::vector<Gradient> BlockBarGradients(const Bar& bar, double value, const BlockBarCounts& counts,
                                        const ChartPalette& palette) {
    std::vector<Gradient> parts;
    const int n = counts.stockCount;
    // Without stocks there are no shares to divide, and the bar keeps only its flat level colour.
    if (n == 0) return parts;
    const double h = bar.height;
    // With 10 stocks, 4 up and 3 down, a bar 100 high gets 40 rising rows and 30 falling rows; the
    // 30 between them stay in the level colour.
    const int upRows = Trunc(static_cast<double>(counts.upCount) / n * h);
    const int downRows = Trunc(static_cast<double>(counts.downCount) / n * h);
    const Rect& r = bar.rect;
    // The share that agrees with the value's sign goes to the top, and each gradient fades to the
    // level colour towards the middle of the bar.
    if (value >= 0) {
        parts.push_back(
            Gradient{Rect{r.left, r.top, r.right, r.top + upRows}, palette.up, palette.level});
        parts.push_back(Gradient{Rect{r.left, r.bottom - downRows, r.right, r.bottom},
                                 palette.level, palette.down});
    } else {
        parts.push_back(
            Gradient{Rect{r.left, r.top, r.right, r.top + downRows}, palette.down, palette.level});
        parts.push_back(Gradient{Rect{r.left, r.bottom - upRows, r.right, r.bottom}, palette.level,
                                 palette.up});
    }
    return parts;
}

namespace {

std::vector<BarPaint> StockPaintsOf(const std::vector<Bar>& bars, const std::vector<double>& values,
                                    const ChartPalette& palette) {
    std::vector<BarPaint> paints;
    paints.reserve(bars.size());
    for (size_t k = 0; k < bars.size(); ++k)
        paints.push_back(BarPaint{bars[k].rect, StockBarColor(values[k], palette), {}});
    return paints;
}

// `standing`: every bar's gradients as a bar standing up from the baseline
// has them (signed bars, whose rising share is always at the top).
std::vector<BarPaint> BlockPaintsOf(const std::vector<Bar>& bars, const std::vector<double>& values,
                                    const std::vector<BlockBarCounts>& counts,
                                    const ChartPalette& palette, bool standing) {
    std::vector<BarPaint> paints;
    paints.reserve(bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        // Counts may be shorter than the bars; a bar without an entry takes default counts instead
        // of reading past the end.
        const BlockBarCounts c = k < counts.size() ? counts[k] : BlockBarCounts{};
        paints.push_back(
            BarPaint{bars[k].rect, palette.level,
                     BlockBarGradients(bars[k], standing ? 1.0 : values[k], c, palette)});
    }
    return paints;
}

}  // namespace

std::vector<BarPaint> StockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const ChartPalette& palette) {
    return StockPaintsOf(BarLayout(plot, scale, values), values, palette);
}

std::vector<BarPaint> SignedStockBarPaints(const Rect& plot, const ValueSpan& span,
                                           const std::vector<double>& values,
                                           const ChartPalette& palette) {
    return StockPaintsOf(SignedBarLayout(plot, span, values), values, palette);
}

std::vector<BarPaint> BlockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const std::vector<BlockBarCounts>& counts,
                                     const ChartPalette& palette) {
    // Here a negative value still stands on the bottom edge, so its sign shows only in the
    // gradients, with the falling share on top.
    return BlockPaintsOf(BarLayout(plot, scale, values), values, counts, palette, false);
}

std::vector<BarPaint> SignedBlockBarPaints(const Rect& plot, const ValueSpan& span,
                                           const std::vector<double>& values,
                                           const std::vector<BlockBarCounts>& counts,
                                           const ChartPalette& palette) {
    // A bar below the zero line therefore has its rising share next to that line and its falling
    // share at the lower end.
    return BlockPaintsOf(SignedBarLayout(plot, span, values), values, counts, palette, true);
}

}  // namespace chart
