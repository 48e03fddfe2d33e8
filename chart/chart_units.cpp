/*
 * Chooses the unit for an indicator and builds the captions and title from it. The same unit has
 * to be passed to both text functions, since neither works it out again.
 */
#include "chart/chart_units.h"

#include "hostapi/host_types.h"

namespace chart {

const char* const kAllBlocksText = "全部板块";

namespace {
const char* const kSeparator = " · ";
}

ShownUnit ChartUnitFor(int indicator, double scale) {
    ShownUnit unit;
    unit.divisor = 1.0;
    if (indicator == 0 || indicator == 1) {
        // Only divisor and label are copied, so the percent flags keep their defaults.
        const ShownUnit shown = UnitFor(indicator == 0 ? Quantity::Money : Quantity::Shares, scale);
        unit.divisor = shown.divisor;
        unit.label = shown.label;
    } else if (indicator == 2 || indicator == 3 || indicator == kIndicatorNetAmountShare) {
        unit.percent = true;
        unit.storedInPercent = indicator == kIndicatorNetAmountShare;
        unit.label = "%";
    }
    return unit;
}

std::string StatisticCaption(int indicator, const ShownUnit& unit) {
    const std::string name = StatisticName(indicator);
    // Returning before the brackets are added lets ChartTitleText recognise a missing statistic by
    // its empty text.
    if (name.empty()) return name;
    return name + "(" + unit.label + ")";
}

std::string ChartTitleText(int indicator, const ShownUnit& unit, const std::string& levelName) {
    std::string title = "大资金流向";
    title += kSeparator;
    title += levelName;
    const std::string statistic = StatisticCaption(indicator, unit);
    if (!statistic.empty()) {
        title += kSeparator;
        title += statistic;
    }
    return title;
}

}  // namespace chart
