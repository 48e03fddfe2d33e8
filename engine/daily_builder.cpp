/*
 * Collects one stock's days in arena memory and sums the days of many stocks by date. A
 * StockDailyBuilder is started, doubled by MakeRoom when its block is full, and finished into a
 * StockDays that is given the arena along with the days. DailyTotals keeps one row per date in
 * rising order: Add first makes sure that every date of the stock has a row, then sums into the
 * rows, and its Finish copies them out with the changes averaged.
 */
#include "engine/daily_builder.h"

#include <algorithm>
#include <new>

#include "engine/rising_dates.h"

void StockDailyBuilder::Start(size_t maxDays, bool rising) {
    m_rising = rising;
    m_atOnePrice = false;
    m_daySlots.clear();
    m_bases.clear();
    if (!m_arena) {
        m_arena = std::make_shared<DailyArena>();
    } else if (m_arena.use_count() == 1) {
        // No days handed out are kept any more (stocks computed one by one
        // and dropped): the room is used again rather than grown.
        m_arena->Reset();
    }
    // At least one slot even for no days, since MakeRoom doubles the size and twice zero would
    // never grow.
    m_first = static_cast<KeptDay*>(
        m_arena->allocate(std::max<size_t>(maxDays, 1) * sizeof(KeptDay), alignof(KeptDay)));
    m_next = m_first;
    m_end = m_first + std::max<size_t>(maxDays, 1);
}

// Only for a full block: `next` comes back at the old size, whatever it was. A full block of 4
// days becomes one of 8 with `next` at 4 and `end` at 8. The days move, so pointers into the old
// block no longer lead to the current ones.
void StockDailyBuilder::MakeRoom(KeptDay*& next, KeptDay*& end) {
    m_next = next;
    const size_t held = static_cast<size_t>(m_end - m_first);
    auto* room =
        static_cast<KeptDay*>(m_arena->allocate(2 * held * sizeof(KeptDay), alignof(KeptDay)));
    std::copy(m_first, m_next, room);
    m_first = room;
    m_next = room + held;
    m_end = room + 2 * held;
    next = m_next;
    end = m_end;
}

std::shared_ptr<const StockDays> StockDailyBuilder::Finish(const unsigned char* days, int count) {
    const size_t added = static_cast<size_t>(m_next - m_first);
    // The room not used goes back to the arena: it is the latest block.
    m_arena->deallocate(m_next, static_cast<size_t>(m_end - m_next) * sizeof(KeptDay),
                        alignof(KeptDay));
    m_end = m_next;
    if (added == 0) return nullptr;  // its room went back whole
    if (!m_rising) {
        // Slots in any order: the latest date below the day's, and of several
        // records of that date the highest slot, as the searches pick.
        m_byDate.clear();
        for (int k = 0; k < count; ++k)
            if (IsTradingDate(days, k)) m_byDate.emplace_back(DayRecordKey(days, k), k);
        std::sort(m_byDate.begin(), m_byDate.end());
        for (size_t e = 0; e < added; ++e) {
            const int at = m_daySlots[e];
            // A negative slot has no record to look up, so no base is noted here.
            if (at < 0) continue;
            // Slot -1 sorts before every real slot, so the entry before `found` is the highest
            // slot of the latest earlier date: among (3,2), (3,7), (4,0) a day of key 4 finds
            // (4,0) and takes slot 7.
            const auto found = std::lower_bound(m_byDate.begin(), m_byDate.end(),
                                                std::make_pair(DayRecordKey(days, at), -1));
            NoteBase(
                m_first + e,
                BaseClose(days, at, found == m_byDate.begin() ? -1 : std::prev(found)->second));
        }
    }
    std::shared_ptr<StockDays> stock = MakeStockDaysIn(m_arena, m_first, added, m_bases);
    if (m_atOnePrice) stock->TakeAmountsAt(m_onePrice);
    return stock;
}

bool DailyTotals::HasEveryDate(const StockDays& stock) const {
    // One pass over both lists, as `i` never goes back; this relies on both being in rising date
    // order.
    size_t i = 0;
    for (size_t k = 0; k < stock.size(); ++k) {
        const int32_t date = stock.DateAt(k);
        while (i < m_days.size() && m_days[i].date < date) ++i;
        if (i == m_days.size() || m_days[i].date != date) return false;
    }
    return true;
}

void DailyTotals::AddMissingDates(const StockDays& stock) {
    m_merged.clear();
    m_merged.reserve(m_days.size() + stock.size());
    size_t i = 0, j = 0;
    while (i < m_days.size() || j < stock.size()) {
        // On equal dates the old row wins, so its sums survive: rows 2, 4 and stock dates 3, 4
        // merge into 2, 3, 4, with only 3 starting fresh.
        const bool takeOld =
            j == stock.size() || (i < m_days.size() && m_days[i].date <= stock.DateAt(j));
        const int32_t date = takeOld ? m_days[i].date : stock.DateAt(j);
        if (takeOld) {
            m_merged.push_back(m_days[i++]);
        } else {
            Day day;
            day.date = date;
            m_merged.push_back(day);
        }
        while (j < stock.size() && stock.DateAt(j) == date) ++j;
    }
    // The swap leaves the old storage in m_merged for the next merge to reuse.
    m_days.swap(m_merged);
}

void DailyTotals::Add(const StockDays& stock) {
    // Stocks of one market mostly trade on the same days, so the dates are
    // usually all there already.
    if (!HasEveryDate(stock)) AddMissingDates(stock);
    // The search below has no end check: it depends on every date of the stock having its row by
    // now.
    size_t i = 0;
    stock.ForEachDay([this, &i](const DailyFlow& d) {
        while (m_days[i].date < d.date) ++i;
        Day& t = m_days[i];
        t.volume += d.volume;
        t.inVolume += d.inVolume;
        t.outVolume += d.outVolume;
        t.inAmount += d.inAmount;
        t.outAmount += d.outAmount;
        t.netVolume += d.netVolume;
        t.netAmount += d.netAmount;
        // A day without a positive close adds its volumes and amounts but stays out of the
        // average.
        if (d.close > 0) {
            t.changeSum += d.changePercent;
            ++t.changeCount;
        }
    });
}

DailySeries DailyTotals::Finish() const {
    DailySeries out(m_days.size());
    for (size_t k = 0; k < m_days.size(); ++k) {
        const Day& t = m_days[k];
        DailyFlow& d = out[k];
        d.date = t.date;
        // A plain mean over the stocks counted: changes of 2 and 4, with a third stock left out,
        // give 3. With none counted the field keeps its initial value.
        if (t.changeCount > 0) d.changePercent = t.changeSum / t.changeCount;
        d.volume = t.volume;
        d.inVolume = t.inVolume;
        d.outVolume = t.outVolume;
        d.inAmount = t.inAmount;
        d.outAmount = t.outAmount;
        d.netVolume = t.netVolume;
        d.netAmount = t.netAmount;
    }
    return out;
}
