// The sign rule of the grids' signed figures: clearly positive and clearly
// negative values keep their value and take the up or down colour; values in
// the neutral band around zero are shown as 0 in the level colour.
#pragma once

#include "hostapi/scheme.h"

// Half-width of the neutral band.
constexpr double kSignThreshold = 0.005;

enum class NeutralBand {
    Closed,     // -0.005 <= v <= +0.005 is neutral (every signed figure but one)
    UpperOpen,  // -0.005 <= v <  +0.005 is neutral (block rows, column 9)
};

struct SignedFigure {
    double dShown;   // the value the cell shows
    ColorSlot slot;  // UpColor, DownTextColor or LevelColor
};

// A NaN fails both comparisons and is shown as a neutral 0.
SignedFigure ApplySignRule(double value, NeutralBand band = NeutralBand::Closed);
