// One stock's days as a run keeps them. While a run computes a stock it only
// copies the host's own figures of each day (KeptDay, the raw float bits);
// the day's amounts, nets and change are worked out when the series is first
// asked for, by the same operations in the same order as the period sums, so
// the figures are those the run would have had. Copying costs the run little,
// where working out every day of every stock during the run cost it about
// 15 % more.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/daily_series.h"
#include "engine/host_record_fields.h"

// A day whose flows the period sums count: the flow record's volumes and,
// when the day also had a day record, its open, close and volume. All zero
// without a day record. The floats are the host's bits as read, finite or
// not.
struct KeptDay {
    int32_t date;  // YYYYMMDD
    float inVolume;
    float outVolume;
    float open;
    float close;
    float volume;
};
static_assert(sizeof(KeptDay) == 24, "six four-byte figures a day");

// The close a day's change goes from (the latest earlier day record's, or
// the day's own open when there is none) is, day after day, the close of the
// day kept before it. Only the days where it is not are noted, in rising
// order of `day`, the index of the day among the stock's kept days; the
// first day's is noted unless it is +0. Four bytes a stock-day fewer to
// write while a run sums its flows.
struct KeptBase {
    uint32_t day;
    float baseClose;
};

// A float's bits, to tell whether a base is the close before it: equal
// figures of other bits (0 and -0) are other bases.
inline uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class StockDays {
public:
    // A series made elsewhere, day by day (a reference or a test's fixture).
    explicit StockDays(DailySeries series) : m_series(std::move(series)), m_worked(true) {}
    // `count` days a run kept at `days`, with `baseCount` notes of their
    // bases at `bases` (KeptBase), which stay valid while this does; the
    // series is worked out in `memory`. Their amounts are at each day's mean
    // price ((open + close) / 2), as the period sums take them.
    StockDays(const KeptDay* days, size_t count, const KeptBase* bases, size_t baseCount,
              DailySeries::allocator_type memory)
        : m_days(days), m_count(count), m_bases(bases), m_baseCount(baseCount), m_series(memory) {}
    // The amounts at one price for every day instead: a one-day period's
    // are at its end price.
    void TakeAmountsAt(double price) {
        m_atOnePrice = true;
        m_onePrice = price;
    }

    bool empty() const { return size() == 0; }
    size_t size() const { return m_worked ? m_series.size() : m_count; }
    int32_t DateAt(size_t k) const { return m_worked ? m_series[k].date : m_days[k].date; }
    // `f(const DailyFlow&)` for each day in date order, its figures worked
    // out without keeping them.
    template <typename F>
    void ForEachDay(F&& f) const {
        if (m_worked) {
            for (const DailyFlow& d : m_series) f(d);
        } else {
            BaseWalk bases(*this);
            for (size_t k = 0; k < m_count; ++k) f(WorkOut(m_days[k], bases.Next(k)));
        }
    }
    // Day k's net amount alone, by the operations that work out its day.
    double NetAmountAt(size_t k) const;
    // The whole series, worked out and kept on the first call; null when
    // there is no memory for it now (a later call tries again).
    const DailySeries* Series() const;

    // The bytes of the days as kept, before any series is worked out.
    size_t KeptBytes() const { return m_count * sizeof(KeptDay) + m_baseCount * sizeof(KeptBase); }

private:
    // The bases of the days in order: a note's, or the close before.
    class BaseWalk {
    public:
        explicit BaseWalk(const StockDays& days) : m_days(days) {}
        float Next(size_t k) {
            float base;
            if (m_note < m_days.m_baseCount && m_days.m_bases[m_note].day == k) {
                base = m_days.m_bases[m_note++].baseClose;
            } else if (k == 0) {
                base = 0.0f;
            } else {
                base = m_days.m_days[k - 1].close;
            }
            return base;
        }

    private:
        const StockDays& m_days;
        size_t m_note = 0;
    };
    DailyFlow WorkOut(const KeptDay& day, float baseClose) const;

    const KeptDay* m_days = nullptr;
    size_t m_count = 0;
    const KeptBase* m_bases = nullptr;
    size_t m_baseCount = 0;
    bool m_atOnePrice = false;
    double m_onePrice = 0.0;
    mutable DailySeries m_series;
    mutable bool m_worked = false;
};

inline double StockDays::NetAmountAt(size_t k) const {
    if (m_worked) return m_series[k].netAmount;
    const KeptDay& day = m_days[k];
    double in = HostFigure(day.inVolume), out = HostFigure(day.outVolume);
    if (m_atOnePrice) {
        in += 0.0;
        out += 0.0;
    }
    const double price =
        m_atOnePrice ? m_onePrice : (HostFigure(day.close) + HostFigure(day.open)) * 0.5;
    const double inAmount = price * in, outAmount = price * out;
    return inAmount - outAmount;
}

inline DailyFlow StockDays::WorkOut(const KeptDay& day, float baseClose) const {
    DailyFlow d;
    d.date = day.date;
    double in = HostFigure(day.inVolume), out = HostFigure(day.outVolume);
    if (m_atOnePrice) {
        // A one-day period's volumes are the period sums themselves, which
        // start from +0 (so an outflow of -0 is +0 there too).
        in += 0.0;
        out += 0.0;
    }
    d.inVolume = in;
    d.outVolume = out;
    d.netVolume = in - out;
    // The same sum and products the period sums add; a day without a day
    // record was kept with zero prices, so its price is 0 as theirs is.
    const double close = HostFigure(day.close);
    const double price = m_atOnePrice ? m_onePrice : (close + HostFigure(day.open)) * 0.5;
    const double inAmount = price * in, outAmount = price * out;
    d.inAmount = inAmount;
    d.outAmount = outAmount;
    d.netAmount = inAmount - outAmount;
    d.close = close;
    d.volume = HostFigure(day.volume);
    // No change without a positive price to go from.
    const double base = HostFigure(baseClose);
    if (close > 0 && base > 0) d.changePercent = (close - base) * 100 / base;
    return d;
}

class DailyArena;

// The days a run kept for one stock at `days`, with copies of `bases`, as a
// record in `arena`: the header and the notes in the arena too, so no
// destructor is ever run on them and freeing them is the arena's going. It
// shares the arena's ownership: no allocation and nothing to free per stock
// besides the arena's own. Throws std::bad_alloc as the arena does.
std::shared_ptr<StockDays> MakeStockDaysIn(const std::shared_ptr<DailyArena>& arena,
                                           const KeptDay* days, size_t count,
                                           const std::vector<KeptBase>& bases);
