// Field readers for the host's day and flow record buffers. Fields are copied
// out with memcpy (the records are packed, so fields sit at odd offsets), and
// a non-finite float reads as 0: one NaN would otherwise poison every sum it
// reaches and every later conversion to an integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "hostapi/host_records.h"

struct RecordDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

enum class RecordKind { Day, Flow };

// The key of a date within the records of a kind: for day records
// (year * 256 + month) * 256 + day (their fields are 16, 8 and 8 bits), for
// flow records the record's own year * 10000 + month * 100 + day. Either
// orders valid dates (months 1 to 12, days 0 to 31) as the calendar does.
inline int64_t DateKey(RecordKind kind, const RecordDate& date) {
    if (kind == RecordKind::Day)
        return int64_t{date.year} * 65536 + int64_t{date.month} * 256 + date.day;
    return int64_t{date.year} * 10000 + int64_t{date.month} * 100 + date.day;
}

// The year, month and day bytes of a day record's date as one number, for
// comparing a record's date with a date whose fields fit them (DayDate32Of).
inline uint32_t DayRecordDate32(const unsigned char* slot) {
    static_assert(offsetof(HostTime, day) == 3, "year, month and day lead the date");
    uint32_t v;
    std::memcpy(&v, slot + offsetof(HostDayRecord, time), sizeof v);
    return v;
}

// The same bytes for a date with a year of 0 to 65535 and month and day of 0
// to 255.
inline uint32_t DayDate32Of(const RecordDate& d) {
    HostTime t{};
    t.year = static_cast<uint16_t>(d.year);
    t.month = static_cast<uint8_t>(d.month);
    t.day = static_cast<uint8_t>(d.day);
    uint32_t v;
    std::memcpy(&v, &t, sizeof v);
    return v;
}

// A host float as the sums read it: a figure that is no number counts as 0.
// d - d is 0 exactly for every finite d (-0 included) and NaN for the rest,
// so the choice is a compare and a mask, with no branch per figure (the
// isfinite test and its branch cost a day's sums a quarter of their
// instructions).
inline double HostFigure(float f) {
    const double d = static_cast<double>(f);
    return d - d == 0.0 ? d : 0.0;
}

inline double HostFloatAt(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return HostFigure(f);
}

inline const unsigned char* DaySlot(const unsigned char* records, int k) {
    return records + static_cast<size_t>(k) * sizeof(HostDayRecord);
}

inline const unsigned char* FlowSlot(const unsigned char* records, int k) {
    return records + static_cast<size_t>(k) * sizeof(HostFlowRecord);
}

inline RecordDate DayRecordDate(const unsigned char* records, int k) {
    HostTime t;
    std::memcpy(&t, DaySlot(records, k) + offsetof(HostDayRecord, time), sizeof t);
    return RecordDate{t.year, t.month, t.day};
}

inline double DayOpen(const unsigned char* records, int k) {
    return HostFloatAt(DaySlot(records, k) + offsetof(HostDayRecord, open));
}

inline double DayClose(const unsigned char* records, int k) {
    return HostFloatAt(DaySlot(records, k) + offsetof(HostDayRecord, close));
}

inline double DayVolume(const unsigned char* records, int k) {
    return HostFloatAt(DaySlot(records, k) + offsetof(HostDayRecord, volume));
}

// The flow date is one integer, year * 10000 + month * 100 + day; C++ division
// truncates toward zero, so a negative value gives non-positive parts.
inline RecordDate FlowRecordDate(const unsigned char* records, int k) {
    int32_t v;
    std::memcpy(&v, FlowSlot(records, k) + offsetof(HostFlowRecord, date), sizeof v);
    return RecordDate{v / 10000, (v / 100) % 100, v % 100};
}

// Zeroes what the computation reads of flow slot k: its date and its two
// volumes.
inline void ClearFlowSlot(unsigned char* records, int k) {
    static_assert(
        offsetof(HostFlowRecord, outVolume) == offsetof(HostFlowRecord, inVolume) + sizeof(float),
        "the two volumes are cleared as one span");
    unsigned char* slot = records + static_cast<size_t>(k) * sizeof(HostFlowRecord);
    std::memset(slot + offsetof(HostFlowRecord, date), 0, sizeof(int32_t));
    std::memset(slot + offsetof(HostFlowRecord, inVolume), 0, 2 * sizeof(float));
}

// As ClearFlowSlot, writing only when something is there to clear: most
// slots a host leaves alone are zero already, and a read costs less than
// dirtying the two cache lines a slot's fields span.
inline void ClearFlowSlotIfSet(unsigned char* records, int k) {
    unsigned char* slot = records + static_cast<size_t>(k) * sizeof(HostFlowRecord);
    uint32_t date;
    uint64_t volumes;
    std::memcpy(&date, slot + offsetof(HostFlowRecord, date), sizeof date);
    std::memcpy(&volumes, slot + offsetof(HostFlowRecord, inVolume), sizeof volumes);
    if ((date | volumes) != 0) ClearFlowSlot(records, k);
}

inline double FlowIn(const unsigned char* records, int k) {
    return HostFloatAt(FlowSlot(records, k) + offsetof(HostFlowRecord, inVolume));
}

inline double FlowOut(const unsigned char* records, int k) {
    return HostFloatAt(FlowSlot(records, k) + offsetof(HostFlowRecord, outVolume));
}
