#include "listview/sign_rule.h"

#include "hostapi/figure_text.h"

SignedFigure ApplySignRule(double value, NeutralBand band) {
    const bool above =
        band == NeutralBand::UpperOpen ? value >= kSignThreshold : value > kSignThreshold;
    if (above) return {value, UpColor};
    if (value < -kSignThreshold) return {value, DownTextColor};
    return {0.0, LevelColor};
}

SignedFigure ApplyRatioSignRule(double percent) {
    // A NaN, and a figure too small to write, are written as 0.00.
    if (FigureText(percent) == "0.00") return {0.0, LevelColor};
    return {percent, percent > 0 ? UpColor : DownTextColor};
}
