// The scheme colours the chart reads, taken from the host's scheme once per
// paint, and the fixed colours of its backgrounds.
#pragma once

#include "chart/chart_types.h"
#include "hostapi/scheme.h"

namespace chart {

struct ChartPalette {
    Color back = kBlack;   // display background; tip text
    Color axis = kBlack;   // axis lines, dotted value lines, value labels
    Color up = kBlack;     // inflow, positive values, right handle
    Color down = kBlack;   // outflow, negative values, left handle
    Color level = kBlack;  // block bar background
    Color title = kBlack;
    Color name = kBlack;  // bar names
};

inline ChartPalette PaletteFromScheme(const ColorScheme& scheme) {
    ChartPalette p;
    p.back = scheme[BackColor];
    p.axis = scheme[AxisColor];
    p.up = scheme[UpColor];
    p.down = scheme[DownColor];
    p.level = scheme[LevelColor];
    p.title = scheme[TitleColor];
    p.name = scheme[NameColor];
    return p;
}

constexpr Color kPlotTopColor = Rgb(27, 65, 77);
constexpr Color kTrackMidColor = Rgb(110, 110, 110);
constexpr Color kThumbMidColor = Rgb(51, 51, 51);

}  // namespace chart
