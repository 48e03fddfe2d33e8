#include "engine/day_index.h"

#include <algorithm>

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

void DayIndex::Build(RecordKind kind, const unsigned char* records, int count,
                     const FlowPlan& plan) {
    m_kind = kind;
    m_records = records;
    m_count = count;
    const size_t cells = static_cast<size_t>(plan.monthCount) * 32;
    m_onDay.assign(cells, -1);
    const unsigned months = static_cast<unsigned>(plan.monthCount);
    for (int k = 0; k < count; ++k) {
        const RecordDate d = DateAt(kind, records, k);
        if (d.month < 1 || d.month > 12 || d.day < 0 || d.day > 31) continue;
        const unsigned month =
            static_cast<unsigned>(d.year * 12 + d.month - 1 - plan.firstMonthKey);
        if (month >= months) continue;
        m_onDay[month * 32 + static_cast<unsigned>(d.day)] = k;  // ascending k: the highest wins
    }
    m_atOrBefore = m_onDay;
    for (size_t m = 0; m < cells; m += 32) {
        for (size_t day = 1; day < 32; ++day)
            m_atOrBefore[m + day] = std::max(m_atOrBefore[m + day], m_atOrBefore[m + day - 1]);
    }
}
