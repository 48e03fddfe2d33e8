#include "engine/daily_builder.h"

#include <algorithm>

#include "engine/rising_dates.h"

void StockDailyBuilder::Start(size_t maxDays, bool rising) {
    m_rising = rising;
    m_inPlace.reset();
    m_buffer.clear();
    m_daySlots.clear();
    if (rising) {
        m_inPlace = std::make_shared<DailySeries>();
        m_inPlace->reserve(maxDays);
        m_target = m_inPlace.get();
    } else {
        m_target = &m_buffer;
    }
}

std::shared_ptr<const DailySeries> StockDailyBuilder::Finish(const unsigned char* days, int count) {
    if (m_rising) {
        std::shared_ptr<const DailySeries> out = std::move(m_inPlace);
        m_target = &m_buffer;
        return out && !out->empty() ? out : nullptr;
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
    return std::make_shared<const DailySeries>(m_buffer.begin(), m_buffer.end());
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
