// Texts of the chart frame: the eleven value labels of the vertical scale and
// the title. GBK, like every text the module draws.
#pragma once

#include <array>
#include <string>

#include "chart/chart_types.h"

namespace chart {

constexpr int kValueLabelCount = 11;
using ValueLabels = std::array<std::string, kValueLabelCount>;

// Label i of the scale for `scale` (the largest absolute value in view) is
// i * (scale * 0.1) in the unit of ChartUnitFor(indicator, scale): amounts and
// volumes in 万 or 亿, the ratios in per cent, each with the decimals its
// step needs (FormatPercentFigure), a label that repeats an earlier label's
// text left empty; no indicator: all empty.
ValueLabels MakeValueLabels(int indicator, double scale);

// Which labels a plot of this height has room for, so that no two written
// labels overlap: `tops[i]` is the top row of label i (rising with i, lower
// rows first), `lineHeight` the rows a label covers. The labels kept are
// every k-th from label 0 among those with text, for the smallest k of 1, 2,
// 5 and 10 at which no two kept labels overlap and at least two are kept;
// when there is none (a plot under one line high, or too few labels with
// text) only the highest label with text is kept. Labels without text are
// never kept.
std::array<bool, kValueLabelCount> FittingValueLabels(const ValueLabels& labels,
                                                      const std::array<int, kValueLabelCount>& tops,
                                                      int lineHeight);

// The caption over the labels that names their unit: "(万元)", "(亿股)",
// "(%)"; empty without an indicator.
std::string ValueAxisCaption(int indicator, double scale);

// W: the width of label 10, or of label 0 when label 10 is empty (0 when both
// are), and at least the width of the axis caption, so the caption stays
// left of the plot.
int ValueLabelWidth(const ValueLabels& labels, const std::string& caption,
                    const TextWidthFn& textWidth);

// The title rectangle, centred over the display area with its top 5 rows below
// it, never starting left of it: `textWidth` is the width the text covers as
// drawn (its ink, which in some faces reaches past its extent), `lineHeight`
// the height that DrawText's DT_CALCRECT gives one line of the text.
Rect ChartTitleRect(const Rect& display, int textWidth, int lineHeight);

// The legend texts, measured by the painter in ListFont.
extern const char* const kOutflowText;  // "流出"
extern const char* const kInflowText;   // "流入"

}  // namespace chart
