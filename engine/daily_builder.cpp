#include "engine/daily_builder.h"

#include <algorithm>

#include "engine/host_record_fields.h"
#include "engine/rising_dates.h"

namespace {

// A day record that can be a trading day: a month of 1 to 12, a day of 1 to
// 31. Unwritten slots (all zero) and garbage dates never are.
bool IsTradingDate(const unsigned char* days, int k) {
    const RecordDate d = DayRecordDate(days, k);
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

// The change of day record `at` from the close of record `previous`, or,
// when the records hold no earlier day (-1), from its own open, as the
// period's change takes its base from the start's open then; 0 without a
// positive price to go from.
float ChangePercent(const unsigned char* days, int at, int previous) {
    const double close = DayClose(days, at);
    const double base = previous >= 0 ? DayClose(days, previous) : DayOpen(days, at);
    if (!(close > 0) || !(base > 0)) return 0.0f;
    return static_cast<float>((close - base) * 100 / base);
}

}  // namespace

void StockDailyBuilder::Clear() {
    m_series.clear();
    m_daySlots.clear();
}

void StockDailyBuilder::Add(int32_t date, double inVolume, double outVolume,
                            const unsigned char* days, int daySlot, double price) {
    DailyFlow d;
    d.date = date;
    d.inVolume = static_cast<float>(inVolume);
    d.outVolume = static_cast<float>(outVolume);
    d.netVolume = static_cast<float>(inVolume - outVolume);
    // The same products the period sums add.
    const double inAmount = price * inVolume, outAmount = price * outVolume;
    d.inAmount = static_cast<float>(inAmount);
    d.outAmount = static_cast<float>(outAmount);
    d.netAmount = static_cast<float>(inAmount - outAmount);
    if (daySlot >= 0) {
        d.close = static_cast<float>(DayClose(days, daySlot));
        d.volume = static_cast<float>(DayVolume(days, daySlot));
    }
    m_series.push_back(d);
    m_daySlots.push_back(daySlot);
}

std::shared_ptr<const DailySeries> StockDailyBuilder::Finish(const unsigned char* days, int count,
                                                             bool rising) {
    if (m_series.empty()) return nullptr;
    if (rising) {
        // The run's dates rise from slot 0, so the latest earlier day record
        // is the nearest trading date below the slot.
        for (size_t e = 0; e < m_series.size(); ++e) {
            const int at = m_daySlots[e];
            if (at < 0) continue;
            int k = at - 1;
            while (k >= 0 && !IsTradingDate(days, k)) --k;
            m_series[e].changePercent = ChangePercent(days, at, k);
        }
    } else {
        // Slots in any order: the latest date below the day's, and of several
        // records of that date the highest slot, as the searches pick.
        m_byDate.clear();
        for (int k = 0; k < count; ++k)
            if (IsTradingDate(days, k)) m_byDate.emplace_back(DayRecordKey(days, k), k);
        std::sort(m_byDate.begin(), m_byDate.end());
        for (size_t e = 0; e < m_series.size(); ++e) {
            const int at = m_daySlots[e];
            if (at < 0) continue;
            const auto found = std::lower_bound(m_byDate.begin(), m_byDate.end(),
                                                std::make_pair(DayRecordKey(days, at), -1));
            m_series[e].changePercent =
                ChangePercent(days, at, found == m_byDate.begin() ? -1 : std::prev(found)->second);
        }
    }
    // An exact-size copy: the builder's buffer stays for the next stock.
    return std::make_shared<const DailySeries>(m_series.begin(), m_series.end());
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
