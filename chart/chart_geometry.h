// The layout of one chart paint, computed apart from drawing: the areas, the
// scale and slot quantities, and everything the frame draws (axes, track,
// plot background, dotted value lines, value labels, legend). The painter
// draws these in the order of the members of ChartFrame.
#pragma once

#include <vector>

#include "chart/chart_hover.h"
#include "chart/chart_labels.h"
#include "chart/chart_palette.h"
#include "chart/chart_primitives.h"
#include "chart/chart_types.h"
#include "chart/signed_axis.h"

namespace chart {

// Rows above the display area that hold the dialog's controls.
constexpr int kControlBandHeight = 60;
// The smallest plot the window allows: room for the value labels of every
// fifth line.
constexpr int kMinPlotHeight = 40;
// The rows between the name band's top and the first line of its names.
constexpr int kNameBandTopGap = 5;
// The characters a vertical name under its bar shows: a longer one ends
// with "…" in its last line.
constexpr int kVerticalNameChars = 6;

// The name band's height for names of `lines` lines, each `lineHeight` rows
// high in the font they are drawn in: the gap above them, their lines, and
// the range bar below (a line height below 1 counts as 1).
int NameBandHeight(int lineHeight, int lines);

// The smallest display area for a name band of `bandHeight` rows: the
// plot's top margin, the smallest plot and the band.
int MinDisplayHeight(int bandHeight);
// The widest slot an item in view gets.
constexpr double kMaxSlotWidth = 50.0;

// D: the client rectangle less the control band.
Rect DisplayArea(const Rect& client);

// P: {D.left + W + 10, D.top + 40, D.right - 40, D.bottom - bandHeight}.
Rect PlotArea(const Rect& display, int labelWidth, int bandHeight);

// A: {P.left, D.bottom - bandHeight, P.right, D.bottom}; names from its top
// + 5, the range bar in its lowest 20 rows.
Rect NameBand(const Rect& display, const Rect& plot, int bandHeight);

// S: the larger absolute value of the first and the last item in view (the
// list is ranked). 0 when either is not a finite number, so no bars are drawn
// from bad values.
double ChartScale(double firstValue, double lastValue);

// s = min(plotWidth / count, 50.0); 0 for no items.
double SlotWidth(int plotWidth, int count);

// The range pitch (plotWidth - 20) / total; 0 for an empty list.
double RangePitch(int plotWidth, int total);

struct LabelPlacement {
    std::string text;  // empty: nothing is written
    Point topLeft;
};

// The legend: "流出" with its left arrow at the plot's top-left, "流入" with
// its right arrow at the top-right.
struct Legend {
    Arrow outflowArrow;
    Point outflowText;
    Arrow inflowArrow;
    Point inflowText;
};

// `outflowTextSize` is the extent of "流出" in ListFont.
Legend LegendGeometry(const Rect& plot, Size outflowTextSize, const ChartPalette& palette);

struct ChartFrame {
    ValueLabels labels;  // the texts of the scale's steps 0 to 10 (magnitudes)
    int labelWidth = 0;  // W, at least the axis caption's width
    Rect plot;           // P
    Rect nameBand;       // A
    Line verticalAxis;   // AxisColor pen
    Line baseline;       // AxisColor pen
    // Signed bars: the zero line across the plot, drawn over the plot's
    // background and its dotted lines, in AxisColor; bars stand up from the
    // row above it and hang down from the row below it.
    bool hasZeroLine = false;
    Line zeroLine;
    Gradient trackUpper;
    Gradient trackLower;
    Gradient plotBackground;
    Line trackDivider;            // pen of the track's edge colour
    std::vector<int> dotRows;     // y of the ten dotted value lines (signed: of every step)
    std::vector<int> dotColumns;  // x of their pixels, every 5 from P.left
    // Eleven, in ChartFont, AxisColor; signed: one a step, lowest first.
    std::vector<LabelPlacement> valueLabels;
    // The labels' unit ("(亿元)", "(%)") just above the top label, in ChartFont,
    // AxisColor; empty without an indicator.
    LabelPlacement unitCaption;
    Legend legend;  // in ListFont
};

// Everything the frame draws, for display area D and scale S.
// `labelTextWidth` measures in ChartFont, whose lines are `labelLineHeight`
// rows high; the name band under the plot is `nameBandHeight` rows high.
ChartFrame ComputeChartFrame(const Rect& display, int indicator, double scale,
                             const TextWidthFn& labelTextWidth, int labelLineHeight,
                             Size outflowTextSize, int nameBandHeight, const ChartPalette& palette);

// The frame of signed bars over the values `span` (low <= 0 <= high): a
// scale of steps of a tenth of the larger of |low| and |high| above and
// below the zero line, each labelled with its sign ("-12.35", never a
// negative zero), zero labelled. With nothing below zero it is the frame
// above for the scale `span.high`.
ChartFrame ComputeSignedChartFrame(const Rect& display, int indicator, const ValueSpan& span,
                                   const TextWidthFn& labelTextWidth, int labelLineHeight,
                                   Size outflowTextSize, int nameBandHeight,
                                   const ChartPalette& palette);

}  // namespace chart
