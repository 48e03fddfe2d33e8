// Small markets for the tests of trading-day periods, shares, streaks and
// leaders: stocks given day by day, served through the host's data function.
#pragma once

#include <string>
#include <vector>

#include "host/market.h"

// One day of a stock: its day record (open, close, volume) when `traded`,
// its flow record (in, out) when `flows`.
struct PeerDay {
    int date;
    float open, close, volume;
    float in, out;
    bool traded = true;
    bool flows = true;
};

struct PeerStock {
    std::string code;
    float price = 10.0f, floatShares = 1e6f;
    std::vector<PeerDay> days;
    int market = 1;
};

// Blocks by name with member codes (each code a stock of `stocks`, market 1).
struct PeerBlock {
    std::string name;
    std::vector<std::string> codes;
};

Market MakePeerMarket(const std::vector<PeerStock>& stocks, const std::vector<PeerBlock>& blocks);
