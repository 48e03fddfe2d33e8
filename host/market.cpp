#include "host/market.h"

uint64_t Market::HashOf(int market, const std::string& code) {
    // FNV-1a over the market and the code's bytes.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char byte) { h = (h ^ byte) * 0x100000001b3ull; };
    mix(static_cast<unsigned char>(market));
    for (char c : code) mix(static_cast<unsigned char>(c));
    return h;
}

int Market::FindStock(int market, const std::string& code) const {
    if (m_slots.empty()) return -1;
    const uint64_t hash = HashOf(market, code);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        // A stock list changed without Reindex finds nothing it no longer has.
        if (slot.index < 0 || static_cast<size_t>(slot.index) >= stocks.size()) return -1;
        const MarketStock& stock = stocks[static_cast<size_t>(slot.index)];
        if (slot.hash == hash && stock.market == market && stock.code == code) return slot.index;
    }
}

void Market::Reindex() {
    size_t size = 8;
    while (size < 2 * stocks.size()) size *= 2;
    m_slots.assign(size, Slot{});
    const size_t mask = size - 1;
    for (size_t i = 0; i < stocks.size(); ++i) {
        // The first of equal stocks is the one found.
        if (FindStock(stocks[i].market, stocks[i].code) >= 0) continue;
        const uint64_t hash = HashOf(stocks[i].market, stocks[i].code);
        size_t at = static_cast<size_t>(hash) & mask;
        while (m_slots[at].index >= 0) at = (at + 1) & mask;
        m_slots[at] = Slot{hash, static_cast<int>(i)};
    }
}
