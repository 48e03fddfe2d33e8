// What ComputeStock keeps between calls: the calendar of the current period
// and the record buffers and date searches of one stock, reused so that a run
// allocates them once rather than once per stock.
#pragma once

#include <vector>

#include "engine/daily_builder.h"
#include "engine/day_index.h"
#include "engine/flow_plan.h"
#include "engine/rising_dates.h"

struct FlowWorkspace {
    bool hasPlan = false;
    FlowPlan plan;
    std::vector<unsigned char> days;
    std::vector<unsigned char> flows;
    bool flowFieldsClear = true;  // dates and volumes of every flow slot are 0
    RisingDates dayDates;
    RisingDates flowDates;
    DayIndex dayIndex;
    DayIndex flowIndex;
    StockDailyBuilder daily;  // the series of the stock being computed
};
