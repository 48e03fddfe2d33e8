// One stock's, block's or the whole market's flow figures day by day over a
// query's period: one entry per trading day whose flows the period sums
// count, oldest first. Every figure in double, as the period figures are, so
// that a stock's days add up to its period figures exactly (the host's own
// figures, the close, volumes and flow volumes, are its floats widened).
#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

struct DailyFlow {
    int32_t date = 0;            // YYYYMMDD
    double close = 0.0;          // the day's close; 0 for a block or the market
    double changePercent = 0.0;  // the day's change in per cent (a block's: its members' mean)
    double volume = 0.0;         // volume traded that day
    double inVolume = 0.0;       // big-order inflow volume
    double outVolume = 0.0;      // big-order outflow volume
    double inAmount = 0.0;       // inflow at the day's mean price ((open + close) / 2)
    double outAmount = 0.0;      // outflow at the day's mean price
    double netVolume = 0.0;      // inVolume - outVolume
    double netAmount = 0.0;      // inAmount - outAmount
};
static_assert(sizeof(DailyFlow) == 80, "a date and nine doubles a day");

// A stock's series is worked out in its run's arena (DailyArena); any other
// series lives on the heap as a plain vector would.
using DailySeries = std::pmr::vector<DailyFlow>;
