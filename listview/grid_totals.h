// The figures of the block grid's totals row "全部股票". They are formed over
// distinct stocks: a stock (the pair of market and code) that belongs to
// several blocks has one entry in the statistics per block, and counts once.
#pragma once

#include <vector>

#include "engine/flow_items.h"

struct MarketTotals {
    long long nStocks = 0;   // distinct stocks
    long long nUpCount = 0;  // of them, with dNetVolume > 0
    double dVolume = 0;
    double dFloatShares = 0;
    double dFloatValue = 0;  // sum of dPrice * dFloatShares
    double dInAmount = 0;
    double dOutAmount = 0;
    double dNetAmount = 0;
    double dInVolume = 0;
    double dOutVolume = 0;
    double dNetVolume = 0;
    double dTradedAmount = 0;
    double dNetAmountShare = 0;  // dNetAmount * 100 / dTradedAmount, as a block's
    double dChangeSum = 0;       // over the distinct stocks whose dChange is not 0
    long long nChangeCount = 0;
};

// Sums the first entry of every distinct stock among `entries` (one entry
// per block membership); null entries are skipped. Codes compare by their
// bytes up to the terminating zero within the field.
MarketTotals SumDistinctStocks(const std::vector<StockFlowItem*>& entries);
