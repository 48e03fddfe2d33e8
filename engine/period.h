// Date arithmetic of the period combo: its item numbers, month lengths, the
// span of a fixed period, and the start and end dates of periods 0 to 5.
#pragma once

#include <cstdint>

#include "engine/local_time.h"
#include "hostapi/host_types.h"

constexpr int kPeriodLastDay = 0;      // "最近一天"
constexpr int kPeriodLastWeek = 1;     // "最近一周"
constexpr int kPeriodLastMonth = 2;    // "最近1个月"
constexpr int kPeriodLast3Months = 3;  // "最近3个月"
constexpr int kPeriodLast6Months = 4;  // "最近6个月"
constexpr int kPeriodLastYear = 5;     // "最近1年"
constexpr int kPeriodCustom = 6;       // "自定义区间"
// Periods counted in trading days (engine/period_kind.h), after the calendar
// ones: the last N trading days up to the end date, the end day included.
constexpr int kPeriodToday = 7;        // "今日", one trading day
constexpr int kPeriodLast3Days = 8;    // "近3日"
constexpr int kPeriodLast5Days = 9;    // "近5日"
constexpr int kPeriodLast10Days = 10;  // "近10日"
constexpr int kPeriodLast20Days = 11;  // "近20日"
constexpr int kPeriodCount = 12;
constexpr int64_t kWeekSpanSeconds = 518400;  // six days

// 30 for 4, 6, 9, 11; 29 or 28 for 2; 31 for every other number, also for the
// month numbers 0 and below that the three- and six-month sums reach.
int DaysInMonth(int isLeap, int month);

// The span in seconds (days * 86400) to subtract from endDate for periods 2 to
// 5; 0 for any other period.
int64_t PeriodSpan(const CTime& endDate, int period);

struct PeriodRange {
    HostTime start{};
    HostTime end{};
};

// Start and end of a fixed period ending on todayYmd, as the period combo
// computes them (period 1 subtracts six days; 0 and unknown periods subtract
// nothing).
PeriodRange PeriodDates(int todayYmd, int period);
