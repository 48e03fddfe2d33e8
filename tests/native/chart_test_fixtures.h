// Stand-ins shared by the chart geometry tests: a fixed-pitch text measure and
// a dark scheme's palette whose colours are all different, so a swapped colour
// shows.
#pragma once

#include <string>

#include "chart/chart_palette.h"
#include "chart/chart_types.h"

namespace chart_test {

constexpr int kPixelsPerByte = 6;

inline int FixedPitchWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kPixelsPerByte;
}

inline ColorScheme DistinctDarkScheme() {
    ColorScheme scheme{};
    scheme.colors[BackColor] = chart::Rgb(1, 2, 3);
    scheme.colors[TextColor] = chart::Rgb(210, 211, 212);
    scheme.colors[AxisColor] = chart::Rgb(200, 200, 200);
    scheme.colors[UpColor] = chart::Rgb(255, 0, 0);
    scheme.colors[DownColor] = chart::Rgb(0, 255, 0);
    scheme.colors[LevelColor] = chart::Rgb(0, 0, 255);
    scheme.colors[TitleColor] = chart::Rgb(255, 255, 0);
    scheme.colors[NameColor] = chart::Rgb(0, 255, 255);
    return scheme;
}

// The same colours on a light background.
inline ColorScheme DistinctLightScheme() {
    ColorScheme scheme = DistinctDarkScheme();
    scheme.colors[BackColor] = chart::Rgb(250, 248, 240);
    scheme.colors[TextColor] = chart::Rgb(10, 11, 12);
    return scheme;
}

inline chart::ChartPalette DistinctPalette() {
    return chart::PaletteFromScheme(DistinctDarkScheme());
}

}  // namespace chart_test
