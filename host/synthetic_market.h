// A deterministic synthetic market: the same seed and end date give the same
// market byte for byte, on every platform.
#pragma once

#include <cstdint>

#include "host/market.h"

constexpr uint32_t kDefaultSyntheticSeed = 20101;

// How large a synthetic market is. The default is the market the terminal
// and the report tool serve.
struct SyntheticSize {
    // Stocks and memberships are this many times the default's; beyond the
    // default's sectors come concept blocks, up to the host's 100 blocks.
    int scale = 1;
    // Years of trading days up to the end date.
    int years = 3;
};

constexpr int kMaxSyntheticScale = 20;
constexpr int kMaxSyntheticYears = 20;

// `size.years` years of trading days up to endYmd (YYYYMMDD; weekdays less a
// few holidays); at the default size at least 30 blocks, 1500 stocks and 4000
// memberships. A scale or a number of years outside 1 to its maximum, like an
// invalid end date, gives an empty market.
Market MakeSyntheticMarket(uint32_t seed, int endYmd, const SyntheticSize& size = SyntheticSize{});
