/*
 * Turns the values in view into bar rectangles and the fills painted on them. BarLayout does the
 * geometry for both kinds of bar; the stock path then adds one colour by sign, the block path a
 * level fill with gradients on top. Results keep the order of the values, and an unusable scale
 * gives an empty list throughout.
 */
#include "chart/chart_bars.h"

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
        const double h = std::fabs(values[k]) * (plot.bottom - plot.top) / scale;
        // The + 1 leaves a one-pixel gap before each bar: with s = 20, bar 0 runs from 1 to 20 and
        // bar 1 starts at 21, relative to the plot's left.
        const int x = plot.left + Trunc(k * s) + 1;
        bars.push_back(Bar{Rect{x, plot.bottom - Trunc(h), x + Trunc(s) - 1, plot.bottom}, h});
    }
    return bars;
}

Color StockBarColor(double value, const ChartPalette& palette) {
    // Zero takes the down colour here, whereas a block value of zero is laid out as a rise.
    return value > 0 ? palette.up : palette.down;
}

std::vector<Gradient> BlockBarGradients(const Bar& bar, double value, const BlockBarCounts& counts,
                                        const ChartPalette& palette) {
    std::vector<Gradient> parts;
    const int n = counts.stockCount;
    if (n == 0) return parts;
    const double h = bar.height;
    // The cast keeps the share from becoming an integer division. With 6 up and 3 down of 10
    // stocks and h = 50.5, this gives 30 and 15 rows; the 5 rows between them keep the level fill.
    const int upRows = Trunc(static_cast<double>(counts.upCount) / n * h);
    const int downRows = Trunc(static_cast<double>(counts.downCount) / n * h);
    const Rect& r = bar.rect;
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

std::vector<BarPaint> StockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const ChartPalette& palette) {
    std::vector<BarPaint> paints;
    const std::vector<Bar> bars = BarLayout(plot, scale, values);
    paints.reserve(bars.size());
    // BarLayout returns either nothing or one bar per value, so values[k] is in range.
    for (size_t k = 0; k < bars.size(); ++k)
        paints.push_back(BarPaint{bars[k].rect, StockBarColor(values[k], palette), {}});
    return paints;
}

std::vector<BarPaint> BlockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const std::vector<BlockBarCounts>& counts,
                                     const ChartPalette& palette) {
    std::vector<BarPaint> paints;
    const std::vector<Bar> bars = BarLayout(plot, scale, values);
    paints.reserve(bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        // Default counts have no stocks, so such a bar gets no gradients and shows the plain level
        // colour.
        const BlockBarCounts c = k < counts.size() ? counts[k] : BlockBarCounts{};
        paints.push_back(BarPaint{bars[k].rect, palette.level,
                                  BlockBarGradients(bars[k], values[k], c, palette)});
    }
    return paints;
}

}  // namespace chart
