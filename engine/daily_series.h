// One stock's, block's or the whole market's flow figures day by day over a
// query's period: one entry per trading day whose flows the period sums
// count, oldest first. Kept in floats so a year of a whole market stays in a
// few tens of megabytes; the period figures themselves stay in doubles.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

struct DailyFlow {
    int32_t date = 0;            // YYYYMMDD
    float close = 0.0f;          // the day's close; 0 for a block or the market
    float changePercent = 0.0f;  // the day's change in per cent (a block's: its members' mean)
    float volume = 0.0f;         // volume traded that day
    float inVolume = 0.0f;       // big-order inflow volume
    float outVolume = 0.0f;      // big-order outflow volume
    float inAmount = 0.0f;       // inflow at the day's mean price ((open + close) / 2)
    float outAmount = 0.0f;      // outflow at the day's mean price
    float netVolume = 0.0f;      // inVolume - outVolume
    float netAmount = 0.0f;      // inAmount - outAmount
};
static_assert(sizeof(DailyFlow) == 40, "ten four-byte figures a day");

// A stock's series is worked out in its run's arena (DailyArena); any other
// series lives on the heap as a plain vector would.
using DailySeries = std::pmr::vector<DailyFlow>;
