// What ComputeStock keeps between calls: the calendar of the current period
// and the record buffers and indexes of one stock, reused so that a run
// allocates them once rather than once per stock.
#pragma once

#include <vector>

#include "engine/day_index.h"
#include "engine/flow_plan.h"

struct FlowWorkspace {
    bool hasPlan = false;
    FlowPlan plan;
    std::vector<unsigned char> days;
    std::vector<unsigned char> flows;
    DayIndex dayIndex;
    DayIndex flowIndex;
};
