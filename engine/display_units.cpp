/*
 * Chooses one divisor and label for a whole column or axis from its largest magnitude, and leaves
 * the writing of ratios to the shared figure rule.
 */
#include "engine/display_units.h"

#include <cmath>

#include "hostapi/figure_text.h"
#include "hostapi/host_types.h"

namespace {
constexpr double kWan = 1e4;
constexpr double kYi = 1e8;

}  // namespace

ShownUnit UnitFor(Quantity quantity, double largestMagnitude) {
    // Infinity would pass the comparison, so it is kept out and stays in 万; the bound is
    // inclusive: 99 999 999 shows as 9999.9999万, 100 000 000 as 1亿.
    const bool yi = std::isfinite(largestMagnitude) && largestMagnitude >= kYi;
    ShownUnit unit;
    unit.divisor = yi ? kYi : kWan;
    unit.label = yi ? "亿" : "万";
    unit.label += quantity == Quantity::Money ? "元" : "股";
    return unit;
}

int PercentDecimals(double percent) { return FigureDecimals(percent); }

std::string FormatPercentFigure(double percent, int atLeastDecimals) {
    return FigureText(percent, atLeastDecimals);
}

std::string StatisticName(int indicator) {
    switch (indicator) {
        case kIndicatorNetAmount:
            return "净额";
        case kIndicatorNetVolume:
            return "净量";
        case kIndicatorNetAmountRatio:
            return "占流通市值比例";
        case kIndicatorNetVolumeRatio:
            return "占流通盘比例";
        case kIndicatorNetAmountShare:
            return "净占比";
        // An unlisted indicator also ends here, so a new one needs its own case.
        default:
            return std::string();
    }
}
