/*
 * Works out where each part of a chart goes, apart from drawing it. ComputeChartFrame runs as a
 * chain: labels and caption give the label width, that width gives the plot, and the axes, track,
 * dots, labels and legend are placed from the plot and the display area. The functions keep no
 * state between calls.
 */
#include "chart/chart_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

Rect DisplayArea(const Rect& client) {
    Rect d = client;
    d.top += kControlBandHeight;
    return d;
}

Rect PlotArea(const Rect& display, int labelWidth) {
    return Rect{display.left + labelWidth + 10, display.top + 40, display.right - 40,
                display.bottom - 100};
}

// The 100 rows here are the bottom margin that PlotArea leaves, so the two must change together,
// or names and bars would overlap or part.
Rect NameBand(const Rect& display, const Rect& plot) {
    return Rect{plot.left, display.bottom - 100, plot.right, display.bottom};
}

double ChartScale(double firstValue, double lastValue) {
    if (!std::isfinite(firstValue) || !std::isfinite(lastValue)) return 0.0;
    return std::max(std::fabs(firstValue), std::fabs(lastValue));
}

double SlotWidth(int plotWidth, int count) {
    if (count <= 0) return 0.0;
    // Eight items in 600 pixels would get 75 each and are held to 50, while twenty get 30.
    return std::min(static_cast<double>(plotWidth) / count, kMaxSlotWidth);
}

double RangePitch(int plotWidth, int total) {
    if (total <= 0) return 0.0;
    return static_cast<double>(plotWidth - 20) / total;
}

Legend LegendGeometry(const Rect& plot, Size outflowTextSize, const ChartPalette& palette) {
    const int cx = outflowTextSize.cx;
    const int cy = outflowTextSize.cy;
    const int half = cx / 2;
    // With plot.top 100 and a text height of 16, the legend spans rows 79 to 95.
    const int top = plot.top - cy - 5;
    Legend legend;
    legend.outflowArrow =
        Arrow{Shrink(Rect{plot.left, top, plot.left + half, plot.top - 5}, 1), palette.down, 'L'};
    legend.outflowText = Point{plot.left + half, top};
    legend.inflowArrow =
        Arrow{Shrink(Rect{plot.right - half, top, plot.right, plot.top - 5}, 1), palette.up, 'R'};
    // The text ends where the arrow begins, mirroring the outflow side.
    legend.inflowText = Point{plot.right - half - cx, top};
    return legend;
}

ChartFrame ComputeChartFrame(const Rect& display, int indicator, double scale,
                             const TextWidthFn& labelTextWidth, int labelLineHeight,
                             Size outflowTextSize, const ChartPalette& palette) {
    ChartFrame f;
    f.labels = MakeValueLabels(indicator, scale);
    const std::string caption = ValueAxisCaption(indicator, scale);
    f.labelWidth = ValueLabelWidth(f.labels, caption, labelTextWidth);
    const Rect P = PlotArea(display, f.labelWidth);
    f.plot = P;

    f.verticalAxis = Line{Point{P.left - 1, P.bottom}, Point{P.left - 1, P.top - 5}};
    f.baseline = Line{Point{P.left, P.bottom}, Point{P.right, P.bottom}};

    // The halves mirror their colours, so the track runs from edge to middle and back over 20
    // rows.
    f.trackUpper = Gradient{Rect{P.left + 1, display.bottom - 20, P.right - 1, display.bottom - 10},
                            palette.trackEdge, palette.trackMid};
    f.trackLower = Gradient{Rect{P.left + 1, display.bottom - 10, P.right - 1, display.bottom},
                            palette.trackMid, palette.trackEdge};
    f.plotBackground = Gradient{P, palette.plotTop, palette.plotBottom};
    f.trackDivider =
        Line{Point{P.left + 1, display.bottom - 10}, Point{P.right - 1, display.bottom - 10}};

    const double h = (P.bottom - P.top) * 0.1;
    // Each row is measured from the bottom, so truncation does not add up: a height of 145 gives
    // offsets 14, 29, 43.
    for (int i = 1; i <= 10; ++i) f.dotRows.push_back(P.bottom - Trunc(i * h));
    for (int x = P.left; x < P.right; x += 5) f.dotColumns.push_back(x);

    // A short plot writes fewer labels, so that no two overlap.
    std::array<int, kValueLabelCount> tops{};
    for (int i = 0; i < kValueLabelCount; ++i) tops[i] = P.bottom - Trunc(i * h) - 10;
    const std::array<bool, kValueLabelCount> kept =
        FittingValueLabels(f.labels, tops, labelLineHeight);
    // Labels that were dropped still get an entry with empty text, so index i stays line i and
    // back() below is the top position.
    for (int i = 0; i < kValueLabelCount; ++i)
        f.valueLabels.push_back(LabelPlacement{kept[i] ? f.labels[i] : std::string(),
                                               Point{display.left + 9, tops[i]}});
    // One row clear of the top label.
    f.unitCaption = LabelPlacement{
        caption, Point{display.left + 9, f.valueLabels.back().topLeft.y - labelLineHeight - 1}};

    f.legend = LegendGeometry(P, outflowTextSize, palette);
    return f;
}

}  // namespace chart
