// A deterministic synthetic market: the same seed and end date give the same
// market byte for byte, on every platform.
#pragma once

#include <cstdint>

#include "host/market.h"

constexpr uint32_t kDefaultSyntheticSeed = 20101;

// Three years of trading days up to endYmd (YYYYMMDD; weekdays less a few
// holidays), at least 30 blocks, 1500 stocks and 4000 memberships.
Market MakeSyntheticMarket(uint32_t seed, int endYmd);
