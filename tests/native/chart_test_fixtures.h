// Stand-ins shared by the chart geometry tests: a fixed-pitch text measure and
// a palette whose colours are all different, so a swapped colour shows.
#pragma once

#include <string>

#include "chart/chart_palette.h"
#include "chart/chart_types.h"

namespace chart_test {

constexpr int kPixelsPerByte = 6;

inline int FixedPitchWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kPixelsPerByte;
}

inline chart::ChartPalette DistinctPalette() {
    chart::ChartPalette p;
    p.back = chart::Rgb(1, 2, 3);
    p.axis = chart::Rgb(200, 200, 200);
    p.up = chart::Rgb(255, 0, 0);
    p.down = chart::Rgb(0, 255, 0);
    p.level = chart::Rgb(0, 0, 255);
    p.title = chart::Rgb(255, 255, 0);
    p.name = chart::Rgb(0, 255, 255);
    return p;
}

}  // namespace chart_test
