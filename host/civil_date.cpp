/*
 * Converts dates between a YYYYMMDD integer, a count of days and ISO text using integer arithmetic
 * alone. The conversions to and from day counts and the formatter do no checking, so their callers
 * must pass valid values; only ParseIsoDate validates what it converts.
 */
#include "host/civil_date.h"

#include <cstdio>

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsValidDate(int year, int month, int day) {
    // The month is tested before MonthLength uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLength(year, month);
}

bool IsValidYmd(int ymd) { return ymd > 0 && IsValidDate(ymd / 10000, ymd / 100 % 100, ymd % 100); }

// Era-based conversion (400-year cycles of 146097 days), exact for all years.
int DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 gives y 1969, era 4,
    // yoe 369, doy 306 and doe 135080, and so day 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int YmdFromDays(int days) {
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return year * 10000 + month * 100 + day;
}

int DaysFromYmd(int ymd) { return DaysFromCivil(ymd / 10000, ymd / 100 % 100, ymd % 100); }

int WeekdayFromDays(int days) {
    // 1970-01-01 was a Thursday.
    const int w = (days + 4) % 7;
    // The remainder of a negative count can be negative: day -5 gives -1, which becomes 6,
    // Saturday.
    return w < 0 ? w + 7 : w;
}

bool ParseIsoDate(const std::string& text, int& ymd) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[i])) return false;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    // ymd is written only after this check, so a refused text leaves it unchanged.
    if (year < 1900 || !IsValidDate(year, month, day)) return false;
    ymd = year * 10000 + month * 100 + day;
    return true;
}

std::string FormatIsoDate(int ymd) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd / 10000 % 10000, ymd / 100 % 100,
                  ymd % 100);
    return buf;
}
