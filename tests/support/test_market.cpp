/*
 * Builds repeatable markets by arithmetic on a seed, so the same arguments give the same figures.
 * MakeTestStock makes one stock with its records, and both market builders call it with a new seed
 * per stock. Blocks then refer to stocks by position, and Reindex comes last.
 */
#include "tests/support/test_market.h"

#include <windows.h>

#include "engine/local_time.h"

namespace {
// The reliability tests' stocks: prices and floating shares in short cycles,
// inflows stepping seven times faster with the seed.
constexpr TestStockShape kHardenShape{0.1f, 1.0e2f, 31, 29, 1, 7, 5.0f, 13, 7};
}  // namespace

MarketStock MakeTestStock(int market, const char* code, const char* name, int endYmd, int seed,
                          const TestStockShape& shape) {
    MarketStock stock;
    stock.market = market;
    stock.code = code;
    stock.name = name;
    // A cycle of 0 means no wrap. With kHardenShape, seed 20 gives 20 % 13 = 7, so price 12, and
    // 20 % 7 = 6, so 7e7 floating shares.
    const int priceSteps = shape.priceCycle ? seed % shape.priceCycle : seed;
    const int floatSteps = shape.floatCycle ? seed % shape.floatCycle : seed;
    stock.price = shape.basePrice + static_cast<float>(priceSteps);
    stock.floatShares = 1.0e7f * static_cast<float>(floatSteps + 1);
    const CTime end = CTime::FromHostDate(DateToHostTime(endYmd));
    // Oldest day first; both ends count, so there are 401 day and flow records.
    for (int back = 400; back >= 0; --back) {
        const int ymd = (end - static_cast<int64_t>(back) * CTime::kSecondsPerDay).ToYmd();
        const float wave = static_cast<float>((back * (seed + 3)) % 17) * 0.05f;
        MarketDay day;
        day.date = ymd;
        day.open = stock.price + wave;
        // seed % 3 puts the close one step below, level with or one step above the open; at step
        // 0.1 the 0.3 margins keep high and low outside both.
        day.close =
            stock.price + wave + shape.closeStep * static_cast<float>(seed % 3) - shape.closeStep;
        day.high = day.close + 0.3f;
        day.low = day.open - 0.3f;
        day.volume = 1.0e5f + 1.0e3f * static_cast<float>(back % 23 + seed);
        day.amount = day.volume * day.close;
        stock.days.push_back(day);
        MarketFlow flow;
        flow.date = ymd;
        // Unlike the cycles, neither period may be 0, as the remainder is taken unconditionally.
        flow.inVolume =
            2.0e4f + shape.flowStep *
                         static_cast<float>((back + seed * shape.inSeedFactor) % shape.inPeriod);
        flow.outVolume =
            2.0e4f + shape.flowStep * static_cast<float>((back * 2 + seed * shape.outSeedFactor) %
                                                         shape.outPeriod);
        stock.flows.push_back(flow);
    }
    return stock;
}

Market MakeSmallMarket(int endYmd) {
    Market m;
    m.stocks.push_back(MakeTestStock(1, "600001", "浦发银行", endYmd, 1));
    m.stocks.push_back(MakeTestStock(1, "600002", "齐鲁石化", endYmd, 2));
    m.stocks.push_back(MakeTestStock(0, "000001", "深发展A", endYmd, 3));
    m.stocks.push_back(MakeTestStock(0, "000002", "万科A", endYmd, 4));
    m.stocks.push_back(MakeTestStock(1, "600003", "东北高速", endYmd, 5));
    m.stocks.push_back(MakeTestStock(0, "000003", "金田A", endYmd, 6));
    m.blocks.push_back(MarketBlock{"银行", {0, 2, 3}});
    m.blocks.push_back(MarketBlock{"石化", {1, 4}});
    m.blocks.push_back(MarketBlock{"地产", {3, 5, 0, 2}});
    m.Reindex();
    return m;
}

Market MakeHardenMarket(int endYmd, int blocks, int members, int stocks) {
    Market m;
    for (int i = 0; i < stocks; ++i) {
        char code[8];
        wsprintfA(code, "%06d", 600000 + i);
        char name[9];
        // i % 100 keeps to two digits: at three bytes a character, 6 + 2 and the null just fit the
        // 9 bytes.
        wsprintfA(name, "股票%02d", i % 100);
        m.stocks.push_back(MakeTestStock(i % 2, code, name, endYmd, i, kHardenShape));
    }
    for (int b = 0; b < blocks; ++b) {
        MarketBlock block;
        char name[20];
        wsprintfA(name, "板块%02d", b);
        block.name = name;
        // Blocks start three stocks apart and wrap: with 10 stocks, block 3 holds 9, 0, 1 and so
        // on. More members than stocks would repeat a stock within a block.
        for (int k = 0; k < members; ++k) block.members.push_back((b * 3 + k) % stocks);
        m.blocks.push_back(block);
    }
    m.Reindex();
    return m;
}
