// Markets for the Windows tests: stocks with day and flow records whose
// figures vary with a seed, the small three-block market of the dialog tests
// and the reliability tests' markets of any size.
#pragma once

#include "host/market.h"

// How a test stock's figures vary with its seed: the step of the close from
// the open, the step and periods of the inflow and outflow volumes, and the
// price and floating shares.
struct TestStockShape {
    float closeStep;
    float flowStep;
    int inPeriod;
    int outPeriod;
    int outSeedFactor;
    int inSeedFactor = 1;
    float basePrice = 10.0f;  // the price is basePrice + seed (% priceCycle when not 0)
    int priceCycle = 0;
    int floatCycle = 0;  // floating shares 1e7 * (seed (% floatCycle when not 0) + 1)
};
constexpr TestStockShape kSmallMarketShape{0.1f, 1.0e2f, 31, 29, 1};

// A stock with day and flow records over the 400 calendar days up to endYmd;
// `seed` varies its figures as `shape` says.
MarketStock MakeTestStock(int market, const char* code, const char* name, int endYmd, int seed,
                          const TestStockShape& shape = kSmallMarketShape);

// A few blocks (members 3, 2, 4 of six stocks) with daily records over the
// 400 calendar days up to endYmd.
Market MakeSmallMarket(int endYmd);

// A small, well-formed market: `blocks` blocks of `members` members each,
// over `stocks` stocks with 400 days of records up to endYmd.
Market MakeHardenMarket(int endYmd, int blocks, int members, int stocks);
