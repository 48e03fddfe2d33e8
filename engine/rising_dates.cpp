#include "engine/rising_dates.h"

#include <climits>
#include <cstring>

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
        const int month = static_cast<int>(key / 256 % 256), day = static_cast<int>(key % 256);
        return {key / 256, key >= 0 && ValidMonthAndDay(month, day)};
    }
    // C++ division truncates toward zero: a negative date gives no valid
    // month, and its month value differs from every valid one.
    const int month = static_cast<int>(key / 100 % 100), day = static_cast<int>(key % 100);
    return {key / 100, key >= 0 && ValidMonthAndDay(month, day)};
}

// The run of rising keys from slot 0, then slots that must all be invalid.
// Returns the run's length, or -1.
template <typename KeyAt>
int RunLength(RecordKind kind, int count, KeyAt keyAt) {
    int k = 0;
    for (int64_t previous = INT64_MIN; k < count; ++k) {
        const int64_t key = keyAt(k);
        if (key <= previous) break;
        previous = key;
    }
    const int run = k;
    for (; k < count; ++k) {
        if (PartsOf(kind, keyAt(k)).valid) return -1;
    }
    return run;
}

}  // namespace

bool RisingDates::Read(RecordKind kind, const unsigned char* records, int count) {
    m_kind = kind;
    m_records = records;
    const int run =
        kind == RecordKind::Day
            ? RunLength(kind, count, [records](int k) { return DayRecordKey(records, k); })
            : RunLength(kind, count, [records](int k) { return FlowRecordKey(records, k); });
    m_size = run < 0 ? 0 : run;
    return run >= 0;
}

int RisingDates::Find(const PlanDay& target, bool& exact) const {
    exact = false;
    const int64_t t = DateKey(m_kind, target.date);
    // The last slot of the run on or before the target.
    int lo = 0, hi = m_size;  // the answer is below hi, from lo - 1 up
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int k = lo - 1;
    if (k < 0) return -1;
    // In an earlier month, no slot of the target's month is on or before it.
    const int64_t key = KeyAt(k);
    const KeyParts found = PartsOf(m_kind, key);
    if (!found.valid || found.month != PartsOf(m_kind, t).month) return -1;
    exact = key == t;
    return k;
}

int RisingDates::FirstNotBefore(int64_t key) const {
    int lo = 0, hi = m_size;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
