/*
 * Tests the upper edge by band, then the lower edge strictly; whatever passes neither falls
 * through to level.
 */
#include "listview/sign_rule.h"

SignedFigure ApplySignRule(double value, NeutralBand band) {
    const bool above =
        band == NeutralBand::UpperOpen ? value >= kSignThreshold : value > kSignThreshold;
    if (above) return {value, UpColor};
    if (value < -kSignThreshold) return {value, DownTextColor};
    return {0.0, LevelColor};
}
