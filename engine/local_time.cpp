/*
 * Converts between a count of seconds and local calendar fields through the C runtime. The helpers
 * hide the platform's calls, and the date getters all go through GetLocalDate, so a time the
 * runtime cannot convert reads as year, month and day 0 in each of them.
 */
#include "engine/local_time.h"

#include <ctime>

namespace {

// Seconds since 1970 are 64 bits wide on every build: the 32-bit Windows
// runtime's time_t ends on 19 January 2038, so its 64-bit functions are
// called by name; elsewhere time_t itself is wide enough.
#if defined(_WIN32)
bool LocalCalendar(int64_t seconds, std::tm& out) {
    const __time64_t t = seconds;
    return _localtime64_s(&out, &t) == 0;
}
int64_t MakeLocalTime(std::tm& tm) { return _mktime64(&tm); }
int64_t Now() { return _time64(nullptr); }
#else
static_assert(sizeof(std::time_t) >= sizeof(int64_t), "time values must reach past 2038");
bool LocalCalendar(int64_t seconds, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, &out) != nullptr;
}
int64_t MakeLocalTime(std::tm& tm) { return static_cast<int64_t>(std::mktime(&tm)); }
int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }
#endif

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // A tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the runtime decides daylight saving
    // The runtime reports failure as -1, which is kept as 0, the start of 1970; the real second
    // just before 1970 has the same value and becomes 0 too.
    const int64_t t = MakeLocalTime(tm);
    m_time = t == -1 ? 0 : t;
}

CTime CTime::GetCurrentTime() { return CTime(Now()); }

CTime CTime::FromHostDate(const HostTime& t) { return CTime(t.year, t.month, t.day); }

LocalDate CTime::GetLocalDate() const {
    std::tm tm{};
    LocalDate d;
    if (LocalCalendar(m_time, tm)) {
        d.year = tm.tm_year + 1900;
        d.month = tm.tm_mon + 1;
        d.day = tm.tm_mday;
    }
    return d;
}

HostTime CTime::ToHostDate() const {
    LocalDate d = GetLocalDate();
    HostTime t{};
    t.year = static_cast<uint16_t>(d.year);
    t.month = static_cast<uint8_t>(d.month);
    t.day = static_cast<uint8_t>(d.day);
    return t;
}

int CTime::ToYmd() const {
    LocalDate d = GetLocalDate();
    // 15 March 2024 gives 20240000 + 300 + 15 = 20240315.
    return d.year * 10000 + d.month * 100 + d.day;
}
