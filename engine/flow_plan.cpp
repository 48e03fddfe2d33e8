/*
 * Turns the three times of a period into a FlowPlan shared by the per-stock work. MakeFlowPlan
 * settles how many records to request, converts the needed times to local dates, gives each date a
 * slot in month-indexed tables and then derives the search keys. The order matters: slots need the
 * full month range, and the probes need the flow keys. MidnightOf later answers from the midnights
 * stored in the plan.
 */
#include "engine/flow_plan.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int64_t kDay = CTime::kSecondsPerDay;

RecordDate DateOf(const CTime& t) {
    const LocalDate d = t.GetLocalDate();
    return RecordDate{d.year, d.month, d.day};
}

// Months outside 1 to 12 would make MonthKey name a different month, and a day above 31 would run
// into the next month's slots.
bool FitsTables(const RecordDate& d) {
    return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

int MonthKey(const RecordDate& d) { return d.year * 12 + d.month - 1; }

}  // namespace

// The count jumps between ranges: 6 days give 7 records, 7 give 365, and 365 give 730.
int64_t RecordCountFor(int64_t days) {
    if (days == 0) return 2;
    if (days <= 6) return days + 1;
    if (days <= 364) return 365;
    return 2 * days;
}

int64_t FlowPlan::MidnightOf(const RecordDate& d) const {
    if (d.year == dayBeforeEnd.date.year && d.month == dayBeforeEnd.date.month && d.day >= 0 &&
        d.day <= 31)
        return dayBeforeEndMidnight[d.day];
    return CTime(d.year, d.month, d.day).GetTime();
}

FlowPlan MakeFlowPlan(const CTime& start, const CTime& dataEnd, const CTime& end) {
    FlowPlan p;
    p.startTime = start.GetTime();
    p.dataEndTime = dataEnd.GetTime();
    p.endTime = end.GetTime();

    const int64_t d = (dataEnd - start) / kDay;
    if (d >= 0) {
        const int64_t n = RecordCountFor(d);
        // Besides capping the buffer, this keeps the cast to int in range; the largest accepted
        // difference is 280000 days.
        p.request = n <= kMaxRequestRecords;
        p.recordCount = p.request ? static_cast<int>(n) : 0;
    }
    p.dataEndDate = dataEnd.ToHostDate();
    p.endDays = (end - start) / kDay;

    p.dayBeforeStart.date = DateOf(start - kDay);
    p.start.date = DateOf(start);
    p.end.date = DateOf(end);
    p.dayBeforeEnd.date = DateOf(end - kDay);
    p.startDate = p.start.date;
    p.endDate = p.end.date;
    // An end less than a day after the start gives endDays 0 and so no flow days.
    if (p.endDays > 0) {
        for (CTime t = start; t < end; t = t + kDay) p.flowDays.push_back(PlanDay{DateOf(t), -1});
    }

    // Month range over every target the tables can hold.
    int lo = INT_MAX, hi = INT_MIN;
    auto widen = [&](const PlanDay& day) {
        if (!FitsTables(day.date)) return;
        lo = std::min(lo, MonthKey(day.date));
        hi = std::max(hi, MonthKey(day.date));
    };
    widen(p.dayBeforeStart);
    widen(p.start);
    widen(p.end);
    widen(p.dayBeforeEnd);
    for (const PlanDay& day : p.flowDays) widen(day);
    if (lo <= hi) {
        p.firstMonthKey = lo;
        p.monthCount = hi - lo + 1;
    }
    auto place = [&](PlanDay& day) {
        // With lo at January, 5 March gets 2 * 32 + 5 = 69. lo must be final here, so placing
        // follows all the widening.
        if (FitsTables(day.date)) day.slot = (MonthKey(day.date) - lo) * 32 + day.date.day;
    };
    place(p.dayBeforeStart);
    place(p.start);
    place(p.end);
    place(p.dayBeforeEnd);
    for (PlanDay& day : p.flowDays) place(day);
    // All or nothing, so a filled flowSlots matches flowDays index by index.
    if (std::all_of(p.flowDays.begin(), p.flowDays.end(),
                    [](const PlanDay& day) { return day.slot >= 0; })) {
        for (const PlanDay& day : p.flowDays) p.flowSlots.push_back(day.slot);
    }

    for (const PlanDay& day : p.flowDays) {
        p.flowKeys.push_back(DateKey(RecordKind::Flow, day.date));
        p.flowDayRecordKeys.push_back(DateKey(RecordKind::Day, day.date));
        p.flowDayRecordDates.push_back(DayDate32Of(day.date));
    }
    p.flowDaysRising =
        std::adjacent_find(p.flowKeys.begin(), p.flowKeys.end(),
                           [](int64_t a, int64_t b) { return a >= b; }) == p.flowKeys.end() &&
        std::all_of(p.flowDays.begin(), p.flowDays.end(), [](const PlanDay& day) {
            return day.date.year >= 0 && day.date.year <= 0xFFFF;
        });

    // Rising days have years of 16 bits, so their flow keys are 32-bit
    // dates, compared as such where a 32-bit build would compare pairs.
    if (p.flowDaysRising)
        for (int64_t key : p.flowKeys) p.flowKeys32.push_back(static_cast<int32_t>(key));

    for (const PlanDay* day : {&p.dayBeforeStart, &p.start, &p.end, &p.dayBeforeEnd})
        p.dayProbes.push_back(DateKey(RecordKind::Day, day->date));
    p.flowProbes.push_back(DateKey(RecordKind::Flow, p.start.date));
    if (!p.flowDays.empty()) {
        p.dayProbes.push_back(p.flowDayRecordKeys.front());
        p.flowProbes.push_back(p.flowKeys.front());
    }
    // Day 0 sorts below every real day, so the bound takes in the whole start month, including
    // days before the start.
    p.flowsUsedFrom = p.endDays < 0 ? INT64_MAX
                                    : DateKey(RecordKind::Flow,
                                              RecordDate{p.start.date.year, p.start.date.month, 0});
    for (std::vector<int64_t>* probes : {&p.dayProbes, &p.flowProbes}) {
        // The first flow day is the start itself, so its key is present twice until unique drops
        // it.
        std::sort(probes->begin(), probes->end());
        probes->erase(std::unique(probes->begin(), probes->end()), probes->end());
    }

    for (int k = 0; k < 32; ++k)
        p.dayBeforeEndMidnight[k] =
            CTime(p.dayBeforeEnd.date.year, p.dayBeforeEnd.date.month, k).GetTime();
    return p;
}
