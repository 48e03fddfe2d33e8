#include "host/market.h"

int Market::FindStock(int market, const std::string& code) const {
    auto it = m_index.find({market, code});
    return it == m_index.end() ? -1 : it->second;
}

void Market::Reindex() {
    m_index.clear();
    m_index.reserve(stocks.size());
    for (size_t i = 0; i < stocks.size(); ++i) {
        m_index.emplace(std::make_pair(stocks[i].market, stocks[i].code), static_cast<int>(i));
    }
}
