#include "listview/grid_totals.h"

#include <cstdint>
#include <cstring>

#include "engine/flow_extras.h"

namespace {

struct StockKey {
    uint64_t code = 0;  // the code's bytes up to its terminator, zero-padded
    int16_t market = 0;
    bool operator==(const StockKey& o) const { return code == o.code && market == o.market; }
};

StockKey KeyOf(const StockFlowItem& s) {
    static_assert(sizeof s.szCode <= sizeof(uint64_t), "a code fits the key");
    StockKey key;
    unsigned char bytes[sizeof(uint64_t)] = {};
    for (size_t i = 0; i < sizeof s.szCode && s.szCode[i] != 0; ++i)
        bytes[i] = static_cast<unsigned char>(s.szCode[i]);
    std::memcpy(&key.code, bytes, sizeof bytes);
    key.market = s.nMarket;
    return key;
}

// An open-addressing set of keys: every paint of the block list forms the
// totals, over thousands of entries, so no allocation per entry.
class SeenStocks {
public:
    explicit SeenStocks(size_t entries) {
        size_t capacity = 16;
        while (capacity < entries * 2) capacity *= 2;
        m_slots.resize(capacity);
        m_used.assign(capacity, 0);
    }
    // True when the key was not in the set (and now is).
    bool Insert(const StockKey& key) {
        const size_t mask = m_slots.size() - 1;
        uint64_t h = key.code * 0x9E3779B97F4A7C15ull ^ static_cast<uint16_t>(key.market);
        h ^= h >> 29;
        for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
            if (!m_used[i]) {
                m_used[i] = 1;
                m_slots[i] = key;
                return true;
            }
            if (m_slots[i] == key) return false;
        }
    }

private:
    std::vector<StockKey> m_slots;
    std::vector<unsigned char> m_used;
};

}  // namespace

MarketTotals SumDistinctStocks(const std::vector<StockFlowItem*>& entries) {
    MarketTotals t;
    SeenStocks seen(entries.size());
    for (const StockFlowItem* s : entries) {
        if (!s || !seen.Insert(KeyOf(*s))) continue;
        ++t.nStocks;
        if (s->dNetVolume > 0) ++t.nUpCount;
        t.dVolume += s->dVolume;
        t.dFloatShares += s->dFloatShares;
        t.dFloatValue += s->dPrice * s->dFloatShares;
        t.dInAmount += s->dInAmount;
        t.dOutAmount += s->dOutAmount;
        t.dNetAmount += s->dNetAmount;
        t.dInVolume += s->dInVolume;
        t.dOutVolume += s->dOutVolume;
        t.dTradedAmount += s->dTradedAmount;
        if (s->dChange != 0) {
            t.dChangeSum += s->dChange;
            ++t.nChangeCount;
        }
    }
    // As a block's: the net volume is formed from the sums.
    t.dNetVolume = t.dInVolume - t.dOutVolume;
    t.dNetAmountShare = NetAmountShare(t.dNetAmount, t.dTradedAmount);
    return t;
}
