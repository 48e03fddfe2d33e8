/*
 * Turns a period choice into a start and an end date. The end is local midnight of the given day,
 * and the start is found by subtracting a span of whole 86400-second days before both are turned
 * back into host dates.
 */
#include "engine/period.h"

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int DaysInMonth(int isLeap, int month) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return isLeap ? 29 : 28;
        default:
            return 31;
    }
}

int64_t PeriodSpan(const CTime& endDate, int period) {
    const int month = endDate.GetMonth();
    const int leap = IsLeapYear(endDate.GetYear()) ? 1 : 0;
    int days = 0;
    switch (period) {
        case kPeriodLastMonth:
            days = DaysInMonth(leap, month);
            break;
        case kPeriodLast3Months:
            // For an end date in March of a leap year this adds 31 + 29 + 31 = 91 days.
            for (int k = 0; k < 3; ++k) days += DaysInMonth(leap, month - k);
            break;
        case kPeriodLast6Months:
            for (int k = 0; k < 6; ++k) days += DaysInMonth(leap, month - k);
            break;
        case kPeriodLastYear:
            // One day less than the year's length, so the range holds 365 days, or 366 for a leap
            // end year, with both ends counted.
            days = leap ? 365 : 364;
            break;
        default:
            return 0;
    }
    return static_cast<int64_t>(days) * CTime::kSecondsPerDay;
}

PeriodRange PeriodDates(int todayYmd, int period) {
    const HostTime today = DateToHostTime(todayYmd);
    const CTime end = CTime::FromHostDate(today);
    CTime start = end;
    if (period == kPeriodLastWeek) {
        start = start - kWeekSpanSeconds;
    } else if (period >= kPeriodLastMonth && period <= kPeriodLastYear) {
        start = start - PeriodSpan(end, period);
    }
    return PeriodRange{start.ToHostDate(), end.ToHostDate()};
}
