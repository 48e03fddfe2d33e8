#include "engine/daily_builder.h"

#include <algorithm>
#include <new>

#include "engine/rising_dates.h"

DailySeries* StockDailyBuilder::NewSeries() {
    void* room = m_arena->allocate(sizeof(DailySeries), alignof(DailySeries));
    return new (room) DailySeries(m_arena.get());
}

void StockDailyBuilder::Start(size_t maxDays, bool rising) {
    m_rising = rising;
    m_inPlace = nullptr;
    m_target = &m_buffer;
    m_buffer.clear();
    m_daySlots.clear();
    if (!m_arena) {
        m_arena = std::make_shared<DailyArena>();
    } else if (m_arena.use_count() == 1) {
        // No series handed out is kept any more (stocks computed one by one
        // and dropped): the room is used again rather than grown.
        m_arena->Reset();
    }
    if (rising) {
        DailySeries* series = NewSeries();
        series->reserve(maxDays);
        m_inPlace = series;
        m_target = series;
    }
}

std::shared_ptr<const DailySeries> StockDailyBuilder::Finish(const unsigned char* days, int count) {
    if (m_rising) {
        DailySeries* series = m_inPlace;
        m_inPlace = nullptr;
        m_target = &m_buffer;
        if (!series) return nullptr;
        if (series->empty()) {
            // Gives the room back to the arena: the days first, as they were
            // taken last.
            series->~DailySeries();
            m_arena->deallocate(series, sizeof(DailySeries), alignof(DailySeries));
            return nullptr;
        }
        // Shares the arena's ownership: no allocation and nothing to free
        // per stock.
        return std::shared_ptr<const DailySeries>(m_arena, series);
    }
    if (m_buffer.empty()) return nullptr;
    // Slots in any order: the latest date below the day's, and of several
    // records of that date the highest slot, as the searches pick.
    m_byDate.clear();
    for (int k = 0; k < count; ++k)
        if (IsTradingDate(days, k)) m_byDate.emplace_back(DayRecordKey(days, k), k);
    std::sort(m_byDate.begin(), m_byDate.end());
    for (size_t e = 0; e < m_buffer.size(); ++e) {
        const int at = m_daySlots[e];
        if (at < 0) continue;
        const auto found = std::lower_bound(m_byDate.begin(), m_byDate.end(),
                                            std::make_pair(DayRecordKey(days, at), -1));
        m_buffer[e].changePercent =
            ChangePercent(days, at, found == m_byDate.begin() ? -1 : std::prev(found)->second);
    }
    // An exact-size copy: the buffer stays for the next stock.
    DailySeries* series = NewSeries();
    series->assign(m_buffer.begin(), m_buffer.end());
    return std::shared_ptr<const DailySeries>(m_arena, series);
}

bool DailyTotals::HasEveryDate(const DailySeries& series) const {
    size_t i = 0;
    for (const DailyFlow& d : series) {
        while (i < m_days.size() && m_days[i].date < d.date) ++i;
        if (i == m_days.size() || m_days[i].date != d.date) return false;
    }
    return true;
}

void DailyTotals::AddMissingDates(const DailySeries& series) {
    m_merged.clear();
    m_merged.reserve(m_days.size() + series.size());
    size_t i = 0, j = 0;
    while (i < m_days.size() || j < series.size()) {
        const bool takeOld =
            j == series.size() || (i < m_days.size() && m_days[i].date <= series[j].date);
        const int32_t date = takeOld ? m_days[i].date : series[j].date;
        if (takeOld) {
            m_merged.push_back(m_days[i++]);
        } else {
            Day day;
            day.date = date;
            m_merged.push_back(day);
        }
        while (j < series.size() && series[j].date == date) ++j;
    }
    m_days.swap(m_merged);
}

void DailyTotals::Add(const DailySeries& series) {
    // Stocks of one market mostly trade on the same days, so the dates are
    // usually all there already.
    if (!HasEveryDate(series)) AddMissingDates(series);
    size_t i = 0;
    for (const DailyFlow& d : series) {
        while (m_days[i].date < d.date) ++i;
        Day& t = m_days[i];
        t.volume += d.volume;
        t.inVolume += d.inVolume;
        t.outVolume += d.outVolume;
        t.inAmount += d.inAmount;
        t.outAmount += d.outAmount;
        t.netVolume += d.netVolume;
        t.netAmount += d.netAmount;
        if (d.close > 0) {
            t.changeSum += d.changePercent;
            ++t.changeCount;
        }
    }
}

DailySeries DailyTotals::Finish() const {
    DailySeries out(m_days.size());
    for (size_t k = 0; k < m_days.size(); ++k) {
        const Day& t = m_days[k];
        DailyFlow& d = out[k];
        d.date = t.date;
        if (t.changeCount > 0) d.changePercent = static_cast<float>(t.changeSum / t.changeCount);
        d.volume = static_cast<float>(t.volume);
        d.inVolume = static_cast<float>(t.inVolume);
        d.outVolume = static_cast<float>(t.outVolume);
        d.inAmount = static_cast<float>(t.inAmount);
        d.outAmount = static_cast<float>(t.outAmount);
        d.netVolume = static_cast<float>(t.netVolume);
        d.netAmount = static_cast<float>(t.netAmount);
    }
    return out;
}
