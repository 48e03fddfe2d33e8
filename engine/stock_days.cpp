/*
 * Works out a stock's series on first request and places its record in the arena that the returned
 * pointer keeps alive.
 */
#include "engine/stock_days.h"

#include <algorithm>
#include <new>

#include "engine/daily_arena.h"

const DailySeries* StockDays::Series() const {
    if (!m_worked) {
        try {
            m_series.resize(m_count);
        } catch (const std::bad_alloc&) {
            m_series.clear();
            return nullptr;
        }
        BaseWalk bases(*this);
        // The walk steps through the notes as it goes, so days must be asked for in order from 0.
        for (size_t k = 0; k < m_count; ++k) m_series[k] = WorkOut(m_days[k], bases.Next(k));
        m_worked = true;
    }
    return &m_series;
}

std::shared_ptr<StockDays> MakeStockDaysIn(const std::shared_ptr<DailyArena>& arena,
                                           const KeptDay* days, size_t count,
                                           const std::vector<KeptBase>& bases) {
    KeptBase* notes = nullptr;
    if (!bases.empty()) {
        notes = static_cast<KeptBase*>(
            arena->allocate(bases.size() * sizeof(KeptBase), alignof(KeptBase)));
        std::copy(bases.begin(), bases.end(), notes);
    }
    void* room = arena->allocate(sizeof(StockDays), alignof(StockDays));
    // Unlike the notes, `days` is not copied: it must stay valid as long as the record is used.
    auto* stock = new (room)
        StockDays(days, count, notes, bases.size(), DailySeries::allocator_type(arena.get()));
    return std::shared_ptr<StockDays>(arena, stock);
}
