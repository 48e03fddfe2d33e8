// The calendar of one period, worked out once per run rather than once per
// stock: the record count N, the request date, the local dates of the days the
// computation looks up, and the month range those dates span. Turning a time
// into a local date goes through the C runtime, which is slow; every stock of
// a run shares these dates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/host_record_fields.h"
#include "engine/local_time.h"
#include "hostapi/host_types.h"

// Day buffers above this many records are not requested: more than seven
// centuries of days, beyond any period a date picker offers.
constexpr int64_t kMaxRequestRecords = 560000;

// A target date of the backward searches, resolved to its slot in the month
// tables. A date the tables cannot hold (a failed calendar conversion) keeps
// slot -1 and is searched slot by slot instead.
struct PlanDay {
    RecordDate date;
    int slot = -1;  // month index * 32 + day, or -1
};

struct FlowPlan {
    int64_t startTime = 0, dataEndTime = 0, endTime = 0;

    bool request = false;  // false when d < 0 or N is beyond kMaxRequestRecords
    int recordCount = 0;   // N
    int64_t endDays = 0;   // e
    HostTime dataEndDate{};

    PlanDay dayBeforeStart, start, end, dayBeforeEnd;
    RecordDate startDate, endDate;  // for the first-record rule
    std::vector<PlanDay> flowDays;  // start, start + one day, ... while earlier than end
    // The table slots of flowDays, when every one of them has a slot.
    std::vector<int> flowSlots;
    // The date keys of flowDays in flow and in day records, and whether the
    // days rise strictly (no local day met twice, as daylight saving can make
    // a step of 86400 seconds do) with years a day record can hold.
    std::vector<int64_t> flowKeys;
    std::vector<int32_t> flowKeys32;  // the same flow keys, when they rise (32-bit dates)
    std::vector<int64_t> flowDayRecordKeys;
    std::vector<uint32_t> flowDayRecordDates;  // DayDate32Of each day
    bool flowDaysRising = false;
    // Rising keys of the days searched for in every stock's day and flow
    // records (the four days of the first- and last-record rules, the start,
    // the first of flowDays).
    std::vector<int64_t> dayProbes;
    std::vector<int64_t> flowProbes;
    // Every flow search is for a day from the start on (or there is none),
    // so a flow slot whose key is below the start month's is never met.
    int64_t flowsUsedFrom = 0;

    int firstMonthKey = 0;  // year * 12 + month - 1 of month index 0
    int monthCount = 0;

    // Local midnights of the days of dayBeforeEnd's month, days 0 to 31.
    int64_t dayBeforeEndMidnight[32] = {};

    bool Matches(const CTime& s, const CTime& de, const CTime& e) const {
        return startTime == s.GetTime() && dataEndTime == de.GetTime() && endTime == e.GetTime();
    }
    // Local midnight of a record date, through the cache when it can.
    int64_t MidnightOf(const RecordDate& d) const;
};

// N for a day difference d >= 0.
int64_t RecordCountFor(int64_t days);

FlowPlan MakeFlowPlan(const CTime& start, const CTime& dataEnd, const CTime& end);
