// The host terminal's market: blocks with their members, and per stock its
// name, latest price, floating shares, day records and big-order flows.
// Names are GBK bytes, already cut to what the host's records hold.
#pragma once

#include <cstdint>
#include <map>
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
    std::map<std::pair<int, std::string>, int> m_index;
};
