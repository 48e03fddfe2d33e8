#include "engine/day_index.h"

#include <algorithm>
#include <climits>
#include <cstring>

static_assert(kMaxRequestRecords <= (INT_MAX >> 5), "packed slots fit an int");

namespace {

RecordDate DateAt(RecordKind kind, const unsigned char* records, int k) {
    return kind == RecordKind::Day ? DayRecordDate(records, k) : FlowRecordDate(records, k);
}

}  // namespace

int BackwardSearch(RecordKind kind, const unsigned char* records, int count,
                   const RecordDate& target, bool& exact) {
    for (int k = count - 1; k >= 0; --k) {
        const RecordDate d = DateAt(kind, records, k);
        if (d.year != target.year || d.month != target.month) continue;
        if (d.day == target.day) {
            exact = true;
            return k;
        }
        if (d.day < target.day) {
            exact = false;
            return k;
        }
    }
    exact = false;
    return -1;
}

namespace {

// Enters slots into the cells. Slots come in ascending order, so the highest
// slot of a day wins; `last` is the cell entered before, to see whether the
// cells keep rising. The plan's numbers are copied in: stores to the cells
// could otherwise alias them and force a reload for every slot.
struct CellFiller {
    int* cells;
    int firstMonthKey;
    unsigned monthCount;
    int dayBits;
    int last = -1;
    bool ascending = true;

    void Enter(const RecordDate& d, int k) {
        if (d.month < 1 || d.month > 12 || d.day < 0 || d.day > 31) return;
        const unsigned month = static_cast<unsigned>(d.year * 12 + d.month - 1 - firstMonthKey);
        if (month >= monthCount) return;
        const int cell = static_cast<int>(month * 32 + static_cast<unsigned>(d.day));
        if (cell <= last) ascending = false;
        last = cell;
        cells[cell] = k << dayBits | d.day;
    }
};

CellFiller FillerFor(int* cells, const FlowPlan& plan, int dayBits) {
    return CellFiller{cells, plan.firstMonthKey, static_cast<unsigned>(plan.monthCount), dayBits};
}

// The first and last month of the plan's tables.
struct MonthSpan {
    int64_t firstYear, firstMonth, lastYear, lastMonth;
};

MonthSpan SpanOf(const FlowPlan& plan) {
    const int64_t first = plan.firstMonthKey;
    const int64_t last = first + plan.monthCount - 1;
    return MonthSpan{first / 12, first % 12 + 1, last / 12, last % 12 + 1};
}

// Most slots hold records of other months; the raw date is compared with the
// span before it is taken apart. Year, month and day compare in that order
// whether packed as year << 16 | month << 8 | day or as the flow integer
// year * 10000 + month * 100 + day (month and day 0 to 99), so a slot outside
// these bounds is outside the span.
bool FillDayCells(int* cells, const unsigned char* records, int count, const FlowPlan& plan,
                  int dayBits) {
    const MonthSpan span = SpanOf(plan);
    const int64_t lo = span.firstYear << 16 | span.firstMonth << 8;
    const int64_t hi = span.lastYear << 16 | span.lastMonth << 8 | 255;
    CellFiller filler = FillerFor(cells, plan, dayBits);
    for (int k = 0; k < count; ++k) {
        HostTime t;
        std::memcpy(&t, DaySlot(records, k) + offsetof(HostDayRecord, time), sizeof t);
        const int64_t key = int64_t{t.year} << 16 | t.month << 8 | t.day;
        if (key < lo || key > hi) continue;
        filler.Enter(RecordDate{t.year, t.month, t.day}, k);
    }
    return filler.ascending;
}

bool FillFlowCells(int* cells, const unsigned char* records, int count, const FlowPlan& plan,
                   int dayBits) {
    const MonthSpan span = SpanOf(plan);
    const int64_t lo = span.firstYear * 10000 + span.firstMonth * 100;
    const int64_t hi = span.lastYear * 10000 + span.lastMonth * 100 + 99;
    CellFiller filler = FillerFor(cells, plan, dayBits);
    for (int k = 0; k < count; ++k) {
        int32_t v;
        std::memcpy(&v, FlowSlot(records, k) + offsetof(HostFlowRecord, date), sizeof v);
        if (v < lo || v > hi) continue;
        filler.Enter(RecordDate{v / 10000, (v / 100) % 100, v % 100}, k);
    }
    return filler.ascending;
}

}  // namespace

void DayIndex::Build(RecordKind kind, const unsigned char* records, int count,
                     const FlowPlan& plan) {
    m_kind = kind;
    m_records = records;
    m_count = count;
    const size_t cells = static_cast<size_t>(plan.monthCount) * 32;
    m_cells.assign(cells, -1);
    m_ascending = true;
    if (cells == 0) return;  // no target the tables hold
    m_ascending = kind == RecordKind::Day
                      ? FillDayCells(m_cells.data(), records, count, plan, kDayBits)
                      : FillFlowCells(m_cells.data(), records, count, plan, kDayBits);
    if (m_ascending) return;
    int* cell = m_cells.data();
    for (size_t m = 0; m < cells; m += 32) {
        for (size_t day = 1; day < 32; ++day)
            cell[m + day] = std::max(cell[m + day], cell[m + day - 1]);
    }
}
