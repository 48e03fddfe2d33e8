// What the chart's figures mean: the unit its axis and tips show the values
// in view in, the statistic's name, and the title that says both. Money and
// volume follow the window's 万/亿 rule for the largest magnitude in view;
// the two ratios, stored per ten thousand, and 净占比, stored in per cent,
// show in per cent. Texts are GBK.
#pragma once

#include <string>

#include "engine/display_units.h"

namespace chart {

// The unit of indicator `indicator` when the largest magnitude in view is
// `scale` (stored units); without an indicator a divisor of 1 and no label.
ShownUnit ChartUnitFor(int indicator, double scale);

// The statistic with its unit in brackets ("净额(亿元)", "占流通盘比例(%)");
// empty for no indicator.
std::string StatisticCaption(int indicator, const ShownUnit& unit);

// The level the chart shows when no block is open.
extern const char* const kAllBlocksText;  // "全部板块"

// "大资金流向 · <level> · <statistic>(<unit>)"; the statistic is left out
// without an indicator. `levelName` is "全部板块" or the open block's name.
std::string ChartTitleText(int indicator, const ShownUnit& unit, const std::string& levelName);

}  // namespace chart
