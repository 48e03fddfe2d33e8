// The units of one fill's amount and volume columns. Each column shows 万
// until the largest magnitude it shows (the totals row included) reaches 1亿,
// then 亿; the rows divide by the unit and the heads name it, so both are
// chosen from the same figures before either is built.
#pragma once

#include <array>

#include "engine/display_units.h"

// The largest magnitudes, in host units, of the columns that can show 万 or
// 亿: the volume column, and the inflow, outflow and net columns under the
// amount and volume indicators (0, 1). NaN never counts.
struct ColumnMagnitudes {
    double volume = 0;
    std::array<double, 3> flows{};  // in, out, net

    template <typename Figures>
    void Add(const Figures& f, int indicator) {
        Raise(volume, f.dVolume);
        if (indicator == 0) {
            Raise(flows[0], f.dInAmount);
            Raise(flows[1], f.dOutAmount);
            Raise(flows[2], f.dNetAmount);
        } else if (indicator == 1) {
            Raise(flows[0], f.dInVolume);
            Raise(flows[1], f.dOutVolume);
            Raise(flows[2], f.dNetVolume);
        }
    }

private:
    static void Raise(double& largest, double value);
};

struct GridUnits {
    ShownUnit volume = UnitFor(Quantity::Shares, 0);
    // In, out and net under indicators 0 and 1; unused under the ratio
    // indicators, which show per cent.
    std::array<ShownUnit, 3> flows{UnitFor(Quantity::Money, 0), UnitFor(Quantity::Money, 0),
                                   UnitFor(Quantity::Money, 0)};
};

// The units for `indicator` from the magnitudes of every row of one fill.
GridUnits ChooseUnits(const ColumnMagnitudes& magnitudes, int indicator);
