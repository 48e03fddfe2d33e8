// The dates of one stock's record buffer when the host wrote it as a sound
// host does: from slot 0 a run of dates that rise strictly, and after the run
// no slot with a valid date (the slots the host did not write stay zero).
// On such a buffer the backward date search needs no tables: its answer for
// a target is the last slot of the run dated on or before the target, when
// that slot lies in the target's month, and it is exact when that slot is
// the target's day.
//
// A date is valid when its month is 1 to 12 and its day 0 to 31; no other
// slot can ever answer a search for a real day (see DayIndex). Inside the
// run such a slot does no harm either: dates are compared as keys that order
// every valid date as the calendar does and give each field pattern its own
// key, so a slot the search must pass over is never on the target's day and
// never the last one on or before it within the target's month.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/day_index.h"
#include "engine/flow_plan.h"

inline int64_t DayRecordKey(const unsigned char* records, int k) {
    // The date's first four bytes, read at once.
    struct {
        uint16_t year;
        uint8_t month, day;
    } d;
    static_assert(sizeof d == 4 && offsetof(HostTime, day) == 3, "year, month and day lead");
    std::memcpy(&d, DaySlot(records, k) + offsetof(HostDayRecord, time), sizeof d);
    return int64_t{d.year} * 65536 + d.month * 256 + d.day;
}

inline int64_t FlowRecordKey(const unsigned char* slot) {
    int32_t v;
    std::memcpy(&v, slot + offsetof(HostFlowRecord, date), sizeof v);
    return v;
}

inline int64_t FlowRecordKey(const unsigned char* records, int k) {
    return FlowRecordKey(FlowSlot(records, k));
}

class RisingDates {
public:
    // Reads the dates of `count` slots of `records`, which must stay in place
    // while this is searched. False when they are not such a run; the
    // searches must then go through a DayIndex. `probes`, rising keys, are
    // the keys searched for most: their last slots on or before them are
    // noted on the way, so that their searches cost nothing more.
    bool Read(RecordKind kind, const unsigned char* records, int count,
              const std::vector<int64_t>& probes);

    // As Read for flow records, clearing on the way the date and volumes
    // (ClearFlowSlot) of every slot whose key is below `usedFrom`. A
    // computation whose flow searches are all for days from `usedFrom` on
    // can never meet those slots, in a run or not, so this saves a pass over
    // them before the next stock's request. `clearedPrefix` is the number of
    // leading slots cleared; the rest were read and kept, or not read.
    bool ReadFlowsClearingUnused(unsigned char* records, int count,
                                 const std::vector<int64_t>& probes, int64_t usedFrom,
                                 int& clearedPrefix);

    // Slots in the run.
    int Size() const { return m_size; }
    // The date key of slot k.
    int64_t KeyAt(int k) const {
        return m_kind == RecordKind::Day ? DayRecordKey(m_records, k) : FlowRecordKey(m_records, k);
    }

    // The backward search for a target: the index (-1 for none) and whether
    // it is the exact day.
    int Find(const PlanDay& target, bool& exact) const;
    // The exact-day slot of a target, or -1.
    int FindExact(const PlanDay& target) const {
        bool exact = false;
        const int index = Find(target, exact);
        return exact ? index : -1;
    }
    // The first slot of the run whose key is at least `key`, or Size().
    int FirstNotBefore(int64_t key) const;

private:
    bool Keep(RecordKind kind, const unsigned char* records, const std::vector<int64_t>& probes,
              int run);
    // The last slot of the run whose key is at most `key`, or -1.
    int LastNotAfter(int64_t key) const;

    RecordKind m_kind = RecordKind::Day;
    const unsigned char* m_records = nullptr;
    int m_size = 0;
    const std::vector<int64_t>* m_probes = nullptr;
    std::vector<int> m_probeSlots;  // LastNotAfter of each probe
    // The probes as 32-bit keys, for the reads that compare them so.
    std::vector<uint32_t> m_dayProbes32;
    std::vector<int32_t> m_flowProbes32;
};
