// The units figures are shown in. Money and volume keep the host's units
// (yuan, shares) in the records; the window shows them in 万 (10 000) until
// the largest magnitude of what one column or one axis shows reaches 1亿
// (100 000 000), then in 亿. Ratios are stored per ten thousand and shown
// in per cent. Texts are GBK.
#pragma once

#include <string>

enum class Quantity { Money, Shares };

// One type for every figure the window shows: the grids' columns, the
// ranking chart's axis and tips, the 逐日 display's axes and tips.
struct ShownUnit {
    double divisor = 1e4;  // host units per shown unit (amounts and volumes)
    std::string label;     // "万元", "亿元", "万股", "亿股" or "%"
    bool percent = false;  // a ratio shown in per cent
    // The stored ratio is a per-cent figure already (净占比), not one per
    // ten thousand.
    bool storedInPercent = false;
};

// The unit for figures whose largest magnitude is `largestMagnitude` (in host
// units; a NaN or a negative value counts as 0).
ShownUnit UnitFor(Quantity quantity, double largestMagnitude);

// The statistic's short name: "净额", "净量", "占流通市值比例", "占流通盘比例",
// "净占比";
// empty for no indicator. The combo, the captions and the export's file name
// all name a statistic by it.
std::string StatisticName(int indicator);

// A stored per-ten-thousand ratio as the per-cent figure shown.
constexpr double PercentOfPerTenThousand(double perTenThousand) { return perTenThousand / 100.0; }

// A ratio in per cent as every part of the window writes it (grid, tip, axis,
// status line, export): the figure rule of hostapi/figure_text.h, two
// decimals from 0.01 on, three significant digits below, never a negative
// zero. `atLeastDecimals` (at most a dozen) keeps that many decimals also
// where fewer would do: the labels of one axis all take as many as its step
// needs.
std::string FormatPercentFigure(double percent, int atLeastDecimals = 2);
// The decimals FormatPercentFigure writes `percent` with.
int PercentDecimals(double percent);
// A stored value as the figure shown in `unit`.
inline double ShownValue(const ShownUnit& unit, double stored) {
    if (!unit.percent) return stored / unit.divisor;
    return unit.storedInPercent ? stored : PercentOfPerTenThousand(stored);
}
