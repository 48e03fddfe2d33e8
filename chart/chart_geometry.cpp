/*
 * Turns a display rectangle, a scale and measured text sizes into the coordinates, colours and
 * texts of one chart paint, without drawing anything. Both frame builders make the label texts
 * first, because their width sets the plot's left edge, and then place the other parts from the
 * plot. They share PlaceFrameParts, and the signed builder hands over to the plain one when
 * nothing lies below zero. Rows grow downward, so a higher value has a smaller y.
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

// Two lines of 12 rows give 5 + 24 + 20 = 49. A negative line count leaves just the gap and the
// range bar.
int NameBandHeight(int lineHeight, int lines) {
    return kNameBandTopGap + std::max(lines, 0) * std::max(lineHeight, 1) + kRangeBarHeight;
}

int MinDisplayHeight(int bandHeight) { return 40 + kMinPlotHeight + bandHeight; }

// Nothing is clamped here: the plot keeps its kMinPlotHeight rows only if the display is at least
// MinDisplayHeight(bandHeight) high. A display {0, 60, 800, 600} with labels 50 wide and a band of
// 49 gives {60, 100, 760, 551}.
Rect PlotArea(const Rect& display, int labelWidth, int bandHeight) {
    return Rect{display.left + labelWidth + 10, display.top + 40, display.right - 40,
                display.bottom - bandHeight};
}

Rect NameBand(const Rect& display, const Rect& plot, int bandHeight) {
    return Rect{plot.left, display.bottom - bandHeight, plot.right, display.bottom};
}

double ChartScale(double firstValue, double lastValue) {
    // Tested before the maximum, since std::max with a NaN returns one or the other depending on
    // the argument order.
    if (!std::isfinite(firstValue) || !std::isfinite(lastValue)) return 0.0;
    return std::max(std::fabs(firstValue), std::fabs(lastValue));
}

double SlotWidth(int plotWidth, int count) {
    if (count <= 0) return 0.0;
    // On a plot 700 wide, 20 items get 35.0 each; 10 items would get 70.0 but are held to 50.0, so
    // their slots end before the plot's right edge.
    return std::min(static_cast<double>(plotWidth) / count, kMaxSlotWidth);
}

double RangePitch(int plotWidth, int total) {
    if (total <= 0) return 0.0;
    return static_cast<double>(plotWidth - 20) / total;
}

// Each arrow's box is half as wide as the text and stands at the outer edge, with the text inside
// it. For a plot at left 60, top 100 and a text of 24 x 12, the row is 83, the left arrow's box is
// {60, 83, 72, 95} before shrinking, and its text starts at x = 72. The inflow text is placed with
// the outflow text's width, so the two must be equally wide for the right side to mirror the left.
Legend LegendGeometry(const Rect& plot, Size outflowTextSize, const ChartPalette& palette) {
    const int cx = outflowTextSize.cx;
    const int cy = outflowTextSize.cy;
    const int half = cx / 2;
    const int top = plot.top - cy - 5;
    Legend legend;
    legend.outflowArrow =
        Arrow{Shrink(Rect{plot.left, top, plot.left + half, plot.top - 5}, 1), palette.down, 'L'};
    legend.outflowText = Point{plot.left + half, top};
    legend.inflowArrow =
        Arrow{Shrink(Rect{plot.right - half, top, plot.right, plot.top - 5}, 1), palette.up, 'R'};
    legend.inflowText = Point{plot.right - half - cx, top};
    return legend;
}

namespace {

// What both frames draw alike for plot P: axis, track, background, the
// dotted lines' columns and the legend.
void PlaceFrameParts(ChartFrame& f, const Rect& display, int nameBandHeight, Size outflowTextSize,
                     const ChartPalette& palette) {
    // f.plot must be set before this runs, as nearly everything below is placed from it.
    const Rect& P = f.plot;
    f.nameBand = NameBand(display, P, nameBandHeight);
    f.verticalAxis = Line{Point{P.left - 1, P.bottom}, Point{P.left - 1, P.top - 5}};
    f.baseline = Line{Point{P.left, P.bottom}, Point{P.right, P.bottom}};

    // The track fills the band's lowest 20 rows as two gradients of 10 with mirrored colours; they
    // meet in trackMid at the row where the divider runs.
    f.trackUpper = Gradient{Rect{P.left + 1, display.bottom - 20, P.right - 1, display.bottom - 10},
                            palette.trackEdge, palette.trackMid};
    f.trackLower = Gradient{Rect{P.left + 1, display.bottom - 10, P.right - 1, display.bottom},
                            palette.trackMid, palette.trackEdge};
    f.plotBackground = Gradient{P, palette.plotTop, palette.plotBottom};
    f.trackDivider =
        Line{Point{P.left + 1, display.bottom - 10}, Point{P.right - 1, display.bottom - 10}};
    for (int x = P.left; x < P.right; x += 5) f.dotColumns.push_back(x);
    f.legend = LegendGeometry(P, outflowTextSize, palette);
}

}  // namespace

ChartFrame ComputeChartFrame(const Rect& display, int indicator, double scale,
                             const TextWidthFn& labelTextWidth, int labelLineHeight,
                             Size outflowTextSize, int nameBandHeight,
                             const ChartPalette& palette) {
    ChartFrame f;
    f.labels = MakeValueLabels(indicator, scale);
    const std::string caption = ValueAxisCaption(indicator, scale);
    f.labelWidth = ValueLabelWidth(f.labels, caption, labelTextWidth);
    f.plot = PlotArea(display, f.labelWidth, nameBandHeight);
    const Rect& P = f.plot;
    PlaceFrameParts(f, display, nameBandHeight, outflowTextSize, palette);

    const double h = (P.bottom - P.top) * 0.1;
    for (int i = 1; i <= 10; ++i) f.dotRows.push_back(P.bottom - Trunc(i * h));

    // A short plot writes fewer labels, so that no two overlap.
    std::array<int, kValueLabelCount> tops{};
    // Labels include step 0 at the baseline, which has no dotted row; each text starts 10 rows
    // above its line.
    for (int i = 0; i < kValueLabelCount; ++i) tops[i] = P.bottom - Trunc(i * h) - 10;
    const std::array<bool, kValueLabelCount> kept =
        FittingValueLabels(f.labels, tops, labelLineHeight);
    // A dropped label keeps its place with an empty text, so the list stays at one entry per step
    // and back() below is the top step even when its text is not written.
    for (int i = 0; i < kValueLabelCount; ++i)
        f.valueLabels.push_back(LabelPlacement{kept[i] ? f.labels[i] : std::string(),
                                               Point{display.left + 9, tops[i]}});
    // One row clear of the top label.
    f.unitCaption = LabelPlacement{
        caption, Point{display.left + 9, f.valueLabels.back().topLeft.y - labelLineHeight - 1}};
    return f;
}

ChartFrame ComputeSignedChartFrame(const Rect& display, int indicator, const ValueSpan& span,
                                   const TextWidthFn& labelTextWidth, int labelLineHeight,
                                   Size outflowTextSize, int nameBandHeight,
                                   const ChartPalette& palette) {
    // The test below uses negated comparisons so that a NaN in the span's low or the scale also
    // takes the plain chart.
    const double scale = SpanScale(span);
    // Nothing below zero (or nothing at all): the bars of the plain chart.
    if (!(span.low < 0.0) || !(scale > 0.0))
        return ComputeChartFrame(display, indicator, span.high > 0.0 ? span.high : 0.0,
                                 labelTextWidth, labelLineHeight, outflowTextSize, nameBandHeight,
                                 palette);
    ChartFrame f;
    f.labels = MakeValueLabels(indicator, scale);
    const std::string caption = ValueAxisCaption(indicator, scale);
    // The steps' texts do not depend on the plot's rows: measure them first.
    std::vector<std::string> texts;
    // Step i is stored at i + 10: -10 at 0, zero at 10, +10 at 20. The lookup by step.index below
    // relies on this offset.
    for (int i = -10; i <= 10; ++i) texts.push_back(SignedLabelText(f.labels, i));
    // All 21 texts count towards the width, because the steps in the span are worked out from the
    // plot, and the plot needs this width first.
    int width = caption.empty() ? 0 : labelTextWidth(caption);
    for (const std::string& text : texts)
        if (!text.empty()) width = std::max(width, labelTextWidth(text));
    f.labelWidth = width;
    f.plot = PlotArea(display, f.labelWidth, nameBandHeight);
    const Rect& P = f.plot;
    PlaceFrameParts(f, display, nameBandHeight, outflowTextSize, palette);

    const std::vector<SignedStep> steps = SignedSteps(P, span);
    std::vector<std::string> stepTexts;
    for (const SignedStep& step : steps) {
        stepTexts.push_back(texts[static_cast<size_t>(step.index + 10)]);
        // The zero step gets no dotted row; the solid zero line marks it.
        if (step.index != 0) f.dotRows.push_back(step.row);
    }
    const int zeroRow = SignedRow(P, span, 0.0);
    f.hasZeroLine = true;
    f.zeroLine = Line{Point{P.left, zeroRow}, Point{P.right, zeroRow}};

    // stepTexts, kept and steps run in parallel, one entry per step, so they must stay in the same
    // order.
    const std::vector<bool> kept = FittingSignedLabels(steps, stepTexts, labelLineHeight);
    for (size_t k = 0; k < steps.size(); ++k)
        f.valueLabels.push_back(LabelPlacement{kept[k] ? stepTexts[k] : std::string(),
                                               Point{display.left + 9, steps[k].row - 10}});
    const int topLabel = steps.empty() ? P.top - 10 : steps.back().row - 10;
    f.unitCaption =
        LabelPlacement{caption, Point{display.left + 9, topLabel - labelLineHeight - 1}};
    return f;
}

}  // namespace chart
