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
        const size_t slot = static_cast<size_t>(target.slot);
        int cell = m_cells[slot];
        if (m_ascending) {
            exact = cell >= 0;
            // The nearest earlier day of the month that has a record.
            for (size_t c = slot; cell < 0 && c % 32 != 0;) cell = m_cells[--c];
        } else {
            exact = cell >= 0 && (cell & kDayMask) == target.date.day;
        }
        return cell < 0 ? -1 : cell >> kDayBits;
    }
    // The exact-day slot of a planned target, or -1.
    int FindExact(const PlanDay& target) const {
        if (target.slot >= 0 && m_ascending) {
            const int cell = m_cells[static_cast<size_t>(target.slot)];
            return cell < 0 ? -1 : cell >> kDayBits;
        }
        bool exact;
        const int index = Find(target, exact);
        return exact ? index : -1;
    }

    // When each filled cell is its day's exact answer (see m_cells): the
    // cells, where a cell >= 0 holds slot << DayBits(); otherwise null.
    const int* ExactCells() const { return m_ascending ? m_cells.data() : nullptr; }
    static constexpr int DayBits() { return kDayBits; }

private:
    static constexpr int kDayBits = 5;
    static constexpr int kDayMask = (1 << kDayBits) - 1;

    RecordKind m_kind = RecordKind::Day;
    const unsigned char* m_records = nullptr;
    int m_count = 0;
    // Cells per month and day of month (month index * 32 + day) holding a slot
    // packed with its own day (slot << kDayBits | day), or -1.
    //
    // When the indexed slots run strictly ascending by cell (the host's
    // ascending records, each day once), a cell holds the slot of that day:
    // every record of an earlier day of the month sits in a lower slot, so a
    // filled cell is the exact answer and an empty one falls back to the
    // nearest filled earlier day. Otherwise (slots out of order, duplicate
    // days) every cell holds the highest slot of a day not after it; slots
    // are distinct, so the larger packed value is the larger slot, and the
    // answer is exact when that slot's day is the target day.
    bool m_ascending = true;
    std::vector<int> m_cells;
};
