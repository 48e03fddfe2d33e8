// Texts of the chart frame: the eleven value labels of the vertical scale and
// the title. GBK, like every text the module draws.
#pragma once

#include <array>
#include <string>

#include "chart/chart_types.h"

namespace chart {

constexpr int kValueLabelCount = 11;
using ValueLabels = std::array<std::string, kValueLabelCount>;

// Label i of the scale for `scale` (the largest absolute value in view):
// indicators 0 and 1 in units of 10 000, i * (scale * 0.1) * 0.0001; indicators
// 2 and 3 as stored, i * (scale * 0.1), with a label that repeats an earlier
// label's text left empty; no indicator: all empty.
ValueLabels MakeValueLabels(int indicator, double scale);

// W: the width of label 10, or of label 0 when label 10 is empty (0 when both
// are).
int ValueLabelWidth(const ValueLabels& labels, const TextWidthFn& textWidth);

// "大资金流向" with "(万)" for indicators 0 and 1, "(%)" for 2 and 3, nothing
// otherwise.
std::string ChartTitleText(int indicator);

// The title rectangle, centred over the display area with its top 5 rows below
// it: `textWidth` is the text extent's width, `lineHeight` the height that
// DrawText's DT_CALCRECT gives one line of the text.
Rect ChartTitleRect(const Rect& display, int textWidth, int lineHeight);

// The legend texts, measured by the painter in ListFont.
extern const char* const kOutflowText;  // "流出"
extern const char* const kInflowText;   // "流入"

}  // namespace chart
