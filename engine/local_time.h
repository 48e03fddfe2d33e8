// A local-time value: seconds since 1970 in 64 bits on every build (dates past
// 19 January 2038 hold under the 32-bit Windows runtime too), with the local
// calendar taken from the C runtime (time zone from the environment).
// Construction from calendar fields lets the runtime decide daylight saving,
// as the terminal's own time class does.
#pragma once

#include <cstdint>

#include "hostapi/host_types.h"

struct LocalDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

class CTime {
public:
    static constexpr int64_t kSecondsPerDay = 86400;

    CTime() = default;
    explicit CTime(int64_t seconds) : m_time(seconds) {}
    // Local calendar fields; out-of-range fields are normalised by the runtime.
    CTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static CTime GetCurrentTime();
    // Local midnight of a host date (its time of day is ignored).
    static CTime FromHostDate(const HostTime& t);

    int64_t GetTime() const { return m_time; }
    LocalDate GetLocalDate() const;
    int GetYear() const { return GetLocalDate().year; }
    int GetMonth() const { return GetLocalDate().month; }
    int GetDay() const { return GetLocalDate().day; }
    // The local date with zero time of day.
    HostTime ToHostDate() const;
    // year * 10000 + month * 100 + day of the local date.
    int ToYmd() const;

    CTime operator+(int64_t seconds) const { return CTime(m_time + seconds); }
    CTime operator-(int64_t seconds) const { return CTime(m_time - seconds); }
    int64_t operator-(const CTime& other) const { return m_time - other.m_time; }
    bool operator<(const CTime& o) const { return m_time < o.m_time; }
    bool operator>(const CTime& o) const { return m_time > o.m_time; }
    bool operator==(const CTime& o) const { return m_time == o.m_time; }

private:
    int64_t m_time = 0;
};
