/*
 * Turns the largest magnitudes gathered over one fill into a display unit per column.
 */
#include "listview/grid_units.h"

#include <cmath>

void ColumnMagnitudes::Raise(double& largest, double value) {
    const double magnitude = std::fabs(value);
    if (magnitude > largest) largest = magnitude;  // false for NaN
}

GridUnits ChooseUnits(const ColumnMagnitudes& m, int indicator) {
    GridUnits units;
    units.volume = UnitFor(Quantity::Shares, m.volume);
    // Any indicator but 1 takes Money; for those other than 0, Add left these magnitudes at 0.
    const Quantity flows = indicator == 1 ? Quantity::Shares : Quantity::Money;
    for (size_t k = 0; k < units.flows.size(); ++k) units.flows[k] = UnitFor(flows, m.flows[k]);
    return units;
}
