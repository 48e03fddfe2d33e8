// The layout of one chart paint, computed apart from drawing: the areas, the
// scale and slot quantities, and everything the frame draws (axes, track,
// plot background, dotted value lines, value labels, legend). The painter
// draws these in the order of the members of ChartFrame.
#pragma once

#include <vector>

#include "chart/chart_labels.h"
#include "chart/chart_palette.h"
#include "chart/chart_primitives.h"
#include "chart/chart_types.h"

namespace chart {

// Rows above the display area that hold the dialog's controls.
constexpr int kControlBandHeight = 60;
// The smallest plot the window allows: room for the value labels of every
// fifth line. The display area that gives it, with the plot's margins.
constexpr int kMinPlotHeight = 40;
constexpr int kMinDisplayHeight = 40 + kMinPlotHeight + 100;
// The widest slot an item in view gets.
constexpr double kMaxSlotWidth = 50.0;

// D: the client rectangle less the control band.
Rect DisplayArea(const Rect& client);

// P: {D.left + W + 10, D.top + 40, D.right - 40, D.bottom - 100}.
Rect PlotArea(const Rect& display, int labelWidth);

// A: {P.left, D.bottom - 100, P.right, D.bottom}; names from its top + 5, the
// range bar in its lowest 20 rows.
Rect NameBand(const Rect& display, const Rect& plot);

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
    ValueLabels labels;
    int labelWidth = 0;  // W, at least the axis caption's width
    Rect plot;           // P
    Line verticalAxis;   // AxisColor pen
    Line baseline;       // AxisColor pen
    Gradient trackUpper;
    Gradient trackLower;
    Gradient plotBackground;
    Line trackDivider;                        // pen of the track's edge colour
    std::vector<int> dotRows;                 // y of the ten dotted value lines
    std::vector<int> dotColumns;              // x of their pixels, every 5 from P.left
    std::vector<LabelPlacement> valueLabels;  // eleven, in ChartFont, AxisColor
    // The labels' unit ("(亿元)", "(%)") just above the top label, in ChartFont,
    // AxisColor; empty without an indicator.
    LabelPlacement unitCaption;
    Legend legend;  // in ListFont
};

// Everything the frame draws, for display area D and scale S.
// `labelTextWidth` measures in ChartFont, whose lines are `labelLineHeight`
// rows high.
ChartFrame ComputeChartFrame(const Rect& display, int indicator, double scale,
                             const TextWidthFn& labelTextWidth, int labelLineHeight,
                             Size outflowTextSize, const ChartPalette& palette);

}  // namespace chart
