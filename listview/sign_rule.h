// The sign rule of the grids' signed figures: clearly positive and clearly
// negative values keep their value and take the up or down colour; values in
// the neutral band around zero, which two decimals would write as 0.00, are
// shown as 0 in the level colour. Ratios have a rule of their own.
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

// The rule of a ratio's figure (per cent, in the net and ratio columns): the
// figure is written with the digits that tell a small ratio from zero, so
// it is shown unchanged, and only one written as zero is neutral (shown as
// 0 in the level colour); above it the up colour, below the down colour.
SignedFigure ApplyRatioSignRule(double percent);
