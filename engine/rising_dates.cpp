#include "engine/rising_dates.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool ValidMonthAndDay(int month, int day) {
    return month >= 1 && month <= 12 && day >= 0 && day <= 31;
}

// The month of a key and whether its date is valid.
struct KeyParts {
    int64_t month;  // year and month as one number, comparable within a kind
    bool valid;
};

KeyParts PartsOf(RecordKind kind, int64_t key) {
    if (kind == RecordKind::Day) {
        // Day keys are never negative (16- and 8-bit fields): shifts, not
        // 64-bit divisions, which a 32-bit build makes calls of.
        if (key < 0) return {key / 256, false};
        const int month = static_cast<int>((key >> 8) & 0xFF), day = static_cast<int>(key & 0xFF);
        return {key >> 8, ValidMonthAndDay(month, day)};
    }
    // C++ division truncates toward zero: a negative date gives no valid
    // month, and its month value differs from every valid one. A flow
    // record's key is a 32-bit date, divided as one.
    if (key >= INT32_MIN && key <= INT32_MAX) {
        const int32_t k = static_cast<int32_t>(key);
        const int month = k / 100 % 100, day = k % 100;
        return {k / 100, k >= 0 && ValidMonthAndDay(month, day)};
    }
    const int month = static_cast<int>(key / 100 % 100), day = static_cast<int>(key % 100);
    return {key / 100, key >= 0 && ValidMonthAndDay(month, day)};
}

// The run of rising keys from slot 0, then slots that must all be invalid.
// Returns the run's length, or -1. Notes for each of the rising `probes` the
// last slot of the run on or before it, and shows `visit` every slot read
// with its key. `Key` is the type the keys are compared in: one that holds
// every key of the kind and every probe (see Narrow), so that a 32-bit build
// compares one register where it would compare pairs.
template <typename Key, typename KeyAt, typename Visit>
int RunLength(RecordKind kind, int count, KeyAt keyAt, Visit visit, const Key* probes,
              size_t probeCount, std::vector<int>& probeSlots) {
    probeSlots.assign(probeCount, -1);
    constexpr Key kNoProbe = std::numeric_limits<Key>::max();  // no key is above it
    size_t p = 0;
    int k = 0;
    Key key = 0;
    Key nextProbe = probeCount > 0 ? probes[0] : kNoProbe;
    if (count > 0) {
        // The first slot starts the run whatever its key.
        key = keyAt(0);
        visit(0, key);
        for (Key previous = key;;) {
            if (key > nextProbe) {
                do {
                    probeSlots[p++] = k - 1;
                } while (p < probeCount && probes[p] < key);
                nextProbe = p < probeCount ? probes[p] : kNoProbe;
            }
            previous = key;
            if (++k == count) break;
            key = keyAt(k);
            visit(k, key);
            if (key <= previous) break;
        }
    }
    const int run = k;
    while (p < probeCount) probeSlots[p++] = run - 1;
    // After the run, from the slot that ended it.
    if (k < count && PartsOf(kind, key).valid) return -1;
    for (++k; k < count; ++k) {
        key = keyAt(k);
        visit(k, key);
        // Unwritten slots are zero, an invalid date of either kind.
        if (key != 0 && PartsOf(kind, key).valid) return -1;
    }
    return run;
}

// Day record keys are (year * 256 + month) * 256 + day of 16- and 8-bit
// fields: 0 to 2^32 - 1, unsigned 32-bit values. Flow record keys are the
// records' own signed 32-bit dates.
uint32_t DayKey32(const unsigned char* records, int k) {
    return static_cast<uint32_t>(DayRecordKey(records, k));
}
int32_t FlowKey32(const unsigned char* records, int k) {
    return static_cast<int32_t>(FlowRecordKey(records, k));
}

// The probes in `Key`, when every one of them is one: then each compares with
// every key of the kind as the wider probe does. False leaves the probes to
// the 64-bit comparison.
template <typename Key>
bool Narrow(const std::vector<int64_t>& probes, std::vector<Key>& narrow) {
    narrow.clear();
    for (int64_t probe : probes) {
        if (probe < std::numeric_limits<Key>::min() || probe > std::numeric_limits<Key>::max())
            return false;
        narrow.push_back(static_cast<Key>(probe));
    }
    return true;
}

template <typename KeyAt, typename Visit>
int RunLength(RecordKind kind, int count, KeyAt keyAt, Visit visit,
              const std::vector<int64_t>& probes, std::vector<int>& probeSlots) {
    return RunLength<int64_t>(kind, count, keyAt, visit, probes.data(), probes.size(), probeSlots);
}

}  // namespace

bool RisingDates::Read(RecordKind kind, const unsigned char* records, int count,
                       const std::vector<int64_t>& probes) {
    auto ignore = [](int, int64_t) {};
    int run;
    if (kind == RecordKind::Day && Narrow(probes, m_dayProbes32)) {
        run = RunLength(
            kind, count, [records](int k) { return DayKey32(records, k); }, ignore,
            m_dayProbes32.data(), m_dayProbes32.size(), m_probeSlots);
    } else if (kind == RecordKind::Flow && Narrow(probes, m_flowProbes32)) {
        run = RunLength(
            kind, count, [records](int k) { return FlowKey32(records, k); }, ignore,
            m_flowProbes32.data(), m_flowProbes32.size(), m_probeSlots);
    } else {
        run = kind == RecordKind::Day
                  ? RunLength(
                        kind, count, [records](int k) { return DayRecordKey(records, k); }, ignore,
                        probes, m_probeSlots)
                  : RunLength(
                        kind, count, [records](int k) { return FlowRecordKey(records, k); }, ignore,
                        probes, m_probeSlots);
    }
    return Keep(kind, records, probes, run);
}

bool RisingDates::ReadFlowsClearingUnused(unsigned char* records, int count,
                                          const std::vector<int64_t>& probes, int64_t usedFrom,
                                          int& clearedPrefix) {
    clearedPrefix = 0;
    bool prefixOpen = true;
    auto clearUnused = [&](int k, auto key) {
        if (key < usedFrom) {
            ClearFlowSlotIfSet(records, k);
            if (prefixOpen) clearedPrefix = k + 1;
        } else {
            prefixOpen = false;
        }
    };
    int run;
    if (usedFrom >= INT32_MIN && usedFrom <= INT32_MAX && Narrow(probes, m_flowProbes32)) {
        const int32_t from = static_cast<int32_t>(usedFrom);
        auto clearUnused32 = [&](int k, int32_t key) {
            if (key < from) {
                ClearFlowSlotIfSet(records, k);
                if (prefixOpen) clearedPrefix = k + 1;
            } else {
                prefixOpen = false;
            }
        };
        run = RunLength(
            RecordKind::Flow, count, [records](int k) { return FlowKey32(records, k); },
            clearUnused32, m_flowProbes32.data(), m_flowProbes32.size(), m_probeSlots);
    } else {
        run = RunLength(
            RecordKind::Flow, count, [records](int k) { return FlowRecordKey(records, k); },
            clearUnused, probes, m_probeSlots);
    }
    return Keep(RecordKind::Flow, records, probes, run);
}

bool RisingDates::Keep(RecordKind kind, const unsigned char* records,
                       const std::vector<int64_t>& probes, int run) {
    m_kind = kind;
    m_records = records;
    m_probes = &probes;
    m_size = run < 0 ? 0 : run;
    if (run < 0) m_probeSlots.clear();
    return run >= 0;
}

int RisingDates::LastNotAfter(int64_t key) const {
    if (m_probes) {
        for (size_t p = 0; p < m_probeSlots.size(); ++p)
            if ((*m_probes)[p] == key) return m_probeSlots[p];
    }
    int lo = 0, hi = m_size;  // the answer is below hi, from lo - 1 up
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) <= key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

int RisingDates::Find(const PlanDay& target, bool& exact) const {
    exact = false;
    const int64_t t = DateKey(m_kind, target.date);
    const int k = LastNotAfter(t);
    if (k < 0) return -1;
    // In an earlier month, no slot of the target's month is on or before it.
    const int64_t key = KeyAt(k);
    const KeyParts found = PartsOf(m_kind, key);
    if (!found.valid || found.month != PartsOf(m_kind, t).month) return -1;
    exact = key == t;
    return k;
}

int RisingDates::FirstNotBefore(int64_t key) const {
    const int k = LastNotAfter(key);
    return k >= 0 && KeyAt(k) == key ? k : k + 1;
}
