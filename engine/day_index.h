// Constant-time backward date search over one stock's record buffer.
//
// The backward search from the last slot stops at the first record of the
// target's year and month whose day is not after the target day; it reports
// an exact hit when that day is the target day. So its answer is "the highest
// slot of that month with day <= D", which a 32-entry table per month gives
// directly, for any slot order, duplicates or garbage: a record with a month
// outside 1..12 or a day outside 0..31 can never be that answer for a real
// target date, so it is left out of the tables.
#pragma once

#include <vector>

#include "engine/flow_plan.h"
#include "engine/host_record_fields.h"

enum class RecordKind { Day, Flow };

// The literal search over `count` slots, for targets the tables cannot hold.
// Returns the index (-1 for none) and sets `exact`.
int BackwardSearch(RecordKind kind, const unsigned char* records, int count,
                   const RecordDate& target, bool& exact);

class DayIndex {
public:
    // Indexes `count` slots of `records` over the plan's month range.
    void Build(RecordKind kind, const unsigned char* records, int count, const FlowPlan& plan);

    // The backward search for a planned target date.
    int Find(const PlanDay& target, bool& exact) const {
        if (target.slot < 0) return BackwardSearch(m_kind, m_records, m_count, target.date, exact);
        const int index = m_atOrBefore[static_cast<size_t>(target.slot)];
        exact = index >= 0 && m_onDay[static_cast<size_t>(target.slot)] == index;
        return index;
    }
    // The exact-day slot of a planned target, or -1.
    int FindExact(const PlanDay& target) const {
        bool exact;
        const int index = Find(target, exact);
        return exact ? index : -1;
    }

private:
    RecordKind m_kind = RecordKind::Day;
    const unsigned char* m_records = nullptr;
    int m_count = 0;
    std::vector<int> m_onDay;       // highest slot with exactly this day, or -1
    std::vector<int> m_atOrBefore;  // highest slot with a day <= this day, or -1
};
