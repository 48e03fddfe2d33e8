#include "engine/local_time.h"

#include <ctime>

namespace {

bool LocalCalendar(int64_t seconds, std::tm& out) {
    std::time_t t = static_cast<std::time_t>(seconds);
#if defined(_WIN32)
    return localtime_s(&out, &t) == 0;
#else
    return localtime_r(&t, &out) != nullptr;
#endif
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the runtime decides daylight saving
    std::time_t t = std::mktime(&tm);
    m_time = (t == static_cast<std::time_t>(-1)) ? 0 : static_cast<int64_t>(t);
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<int64_t>(std::time(nullptr))); }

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
    return d.year * 10000 + d.month * 100 + d.day;
}
