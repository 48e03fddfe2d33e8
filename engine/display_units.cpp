#include "engine/display_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kWan = 1e4;
constexpr double kYi = 1e8;

// Past this many decimals a ratio is no figure of the host's data but noise.
constexpr int kMostPercentDecimals = 12;

// Whether a figure as written is zero, whatever its sign and decimals.
bool WrittenZero(const char* text) {
    for (const char* c = text; *c; ++c)
        if (*c >= '1' && *c <= '9') return false;
    return true;
}
}  // namespace

ShownUnit UnitFor(Quantity quantity, double largestMagnitude) {
    const bool yi = std::isfinite(largestMagnitude) && largestMagnitude >= kYi;
    ShownUnit unit;
    unit.divisor = yi ? kYi : kWan;
    unit.label = yi ? "亿" : "万";
    unit.label += quantity == Quantity::Money ? "元" : "股";
    return unit;
}

int PercentDecimals(double percent) {
    const double magnitude = std::fabs(percent);
    if (!(magnitude > 0 && magnitude < 0.01)) return 2;  // NaN too
    // Three significant digits: 0.00270 has its first at the third place.
    return -static_cast<int>(std::floor(std::log10(magnitude))) + 2;
}

std::string FormatPercentFigure(double percent, int atLeastDecimals) {
    if (!std::isfinite(percent)) return "0.00";
    const int own = PercentDecimals(percent);
    if (own > kMostPercentDecimals) return "0.00";
    const int decimals = std::min(std::max(own, atLeastDecimals), kMostPercentDecimals);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, percent);
    if (WrittenZero(text)) return "0.00";
    return text;
}
