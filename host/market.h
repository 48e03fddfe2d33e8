// The host terminal's market: blocks with their members, and per stock its
// name, latest price, floating shares, day records and big-order flows.
// Names are GBK bytes, already cut to what the host's records hold.
#pragma once

#include <cstdint>
#include <string>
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
    // An open-addressed table of (hash, index): the data function looks a
    // stock up on every request, and a tree's search, or a hash table's
    // nodes, grew with the market (ten times the stocks, twice the time a
    // lookup, out of the caches). A slot leads straight to the stock, whose
    // records the request reads next.
    struct Slot {
        uint64_t hash = 0;
        int index = -1;  // -1 for an empty slot
    };
    static uint64_t HashOf(int market, const std::string& code);
    std::vector<Slot> m_slots;  // a power of two, at most half full
};
