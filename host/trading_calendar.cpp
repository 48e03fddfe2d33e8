/*
 * Decides which dates the synthetic market trades on, by ruling out weekends, fixed holiday ranges
 * and a week around Lunar New Year. Dates come in as YYYYMMDD and are turned into serial day
 * numbers wherever days are compared or counted, so month ends need no special handling.
 */
#include "host/trading_calendar.h"

#include "host/civil_date.h"

namespace {

// Lunar New Year's day (month * 100 + day) for 2000 to 2030; other years
// fall back to an average date, which is close enough for synthetic data.
int SpringFestival(int year) {
    static const int kDates[] = {205, 124, 212, 201, 122, 209, 129, 218, 207, 126, 214,
                                 203, 123, 210, 131, 219, 208, 128, 216, 205, 125, 212,
                                 201, 122, 210, 129, 217, 206, 126, 213, 203};
    const int first = 2000;
    const int count = static_cast<int>(sizeof kDates / sizeof kDates[0]);
    return year >= first && year < first + count ? kDates[year - first] : 205;
}

}  // namespace

bool IsMarketHoliday(int ymd) {
    const int year = ymd / 10000, md = ymd % 10000;
    if (md >= 101 && md <= 103) return true;
    if (md >= 501 && md <= 503) return true;
    if (md >= 1001 && md <= 1007) return true;
    const int festival = SpringFestival(year);
    const int fd = DaysFromCivil(year, festival / 100, festival % 100);
    const int d = DaysFromYmd(ymd);
    // Seven days from the eve on: for 2024 the table gives 210, so February 9 to 15 are closed.
    return d >= fd - 1 && d <= fd + 5;
}

bool IsTradingDay(int ymd) {
    const int w = WeekdayFromDays(DaysFromYmd(ymd));
    return w != 0 && w != 6 && !IsMarketHoliday(ymd);
}

std::vector<int> TradingDaysBetween(int firstYmd, int lastYmd) {
    std::vector<int> days;
    // An invalid bound gives an empty list, as does a first date after the last.
    if (!IsValidYmd(firstYmd) || !IsValidYmd(lastYmd)) return days;
    for (int d = DaysFromYmd(firstYmd), end = DaysFromYmd(lastYmd); d <= end; ++d) {
        const int ymd = YmdFromDays(d);
        if (IsTradingDay(ymd)) days.push_back(ymd);
    }
    return days;
}
