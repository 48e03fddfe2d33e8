// Records and a colour scheme for the list display's tests.
#pragma once

#include <cstring>
#include <string>

#include "engine/flow_items.h"
#include "hostapi/scheme.h"

// Every slot a different colour, so a wrong slot shows as a wrong colour.
inline ColorScheme DistinctScheme() {
    ColorScheme scheme{};
    for (int i = 0; i < kColorSlots; ++i) {
        scheme.colors[i] = 0x00102030u + static_cast<uint32_t>(i) * 0x00010203u;
    }
    return scheme;
}

inline BlockFlowItem MakeBlock(const char* name) {
    BlockFlowItem b{};
    std::strncpy(b.szName, name, sizeof b.szName - 1);
    return b;
}

inline StockFlowItem MakeStock(const char* name, const char* code = "000001", int16_t market = 0) {
    StockFlowItem s{};
    std::strncpy(s.szName, name, sizeof s.szName - 1);
    std::strncpy(s.szCode, code, sizeof s.szCode - 1);
    s.nMarket = market;
    return s;
}

// A block whose every indicator gives different, hand-checkable figures.
inline BlockFlowItem SampleBlock() {
    BlockFlowItem b = MakeBlock("电子");
    b.nStockCount = 5;
    b.nUpCount = 3;
    b.nDownCount = 2;
    b.dChange = 1.25;
    b.dVolume = 2000000;
    b.dTurnover = 4.0;
    b.dInVolume = 600000;
    b.dOutVolume = 400000;
    b.dNetVolume = 200000;
    b.dNetVolumeRatio = 40;  // per ten thousand: shown as 0.4 %
    b.dFloatValue = 50000000;
    b.dFloatShares = 5000000;
    b.dInAmount = 3000000;
    b.dOutAmount = 4000000;
    b.dNetAmount = -1000000;
    b.dNetAmountRatio = -750;  // deliberately not what the sums give: shown as stored, in %
    b.dTradedAmount = 20000000;
    b.dNetAmountShare = -4;  // per cent, not what the sums give (-5): shown as stored
    return b;
}

inline StockFlowItem SampleStock() {
    StockFlowItem s = MakeStock("浦发银行", "600000", 1);
    s.dPrice = 10.5;
    s.dChange = -2.5;
    s.dVolume = 1000000;
    s.dTurnover = 2.0;
    s.dInVolume = 400000;
    s.dOutVolume = 100000;
    s.dNetVolume = 300000;
    s.dNetVolumeRatio = 60;  // per ten thousand: shown as 0.6 %
    s.dInAmount = 3150000;
    s.dOutAmount = 1050000;
    s.dNetAmount = 2100000;
    s.dFloatShares = 50000000;
    s.dTradedAmount = 10500000;
    s.dNetAmountShare = 20;  // per cent of the traded amount
    return s;
}
