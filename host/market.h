// The host terminal's market: blocks with their members, and per stock its
// name, latest price, floating shares, day records and big-order flows.
// Names are GBK bytes, already cut to what the host's records hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct MarketDay {
    int date = 0;  // YYYYMMDD
    float open = 0, high = 0, low = 0, close = 0, volume = 0, amount = 0;
};

struct MarketFlow {
    int date = 0;  // YYYYMMDD
    float inVolume = 0, outVolume = 0;
};

struct MarketStock {
    int market = 0;    // 0 or 1
    std::string code;  // six characters
    std::string name;  // GBK, at most 8 bytes
    float price = 0;
    float floatShares = 0;
    std::vector<MarketDay> days;    // ascending by date
    std::vector<MarketFlow> flows;  // ascending by date
};

struct MarketBlock {
    std::string name;          // GBK, at most 19 bytes
    std::vector<int> members;  // indexes into Market::stocks, in host order
};

struct Market {
    std::vector<MarketStock> stocks;
    std::vector<MarketBlock> blocks;

    // Index of the stock with this market and code, or -1.
    int FindStock(int market, const std::string& code) const;
    // Rebuilds the lookup after stocks were added or changed.
    void Reindex();

private:
    // Hashed: the data function looks a stock up on every request, and a
    // tree's search grew with the market (ten times the stocks, a fifth more
    // time a lookup, its nodes out of the caches).
    struct KeyHash {
        size_t operator()(const std::pair<int, std::string>& key) const {
            return std::hash<std::string>()(key.second) * 31 + static_cast<size_t>(key.first);
        }
    };
    std::unordered_map<std::pair<int, std::string>, int, KeyHash> m_index;
};
