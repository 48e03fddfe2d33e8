#include "engine/stock_days.h"

#include <new>

const DailySeries* StockDays::Series() const {
    if (!m_worked) {
        try {
            m_series.resize(m_count);
        } catch (const std::bad_alloc&) {
            m_series.clear();
            return nullptr;
        }
        BaseWalk bases(*this);
        for (size_t k = 0; k < m_count; ++k) m_series[k] = WorkOut(m_days[k], bases.Next(k));
        m_worked = true;
    }
    return &m_series;
}
