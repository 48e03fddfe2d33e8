// The records of one query: one per block of the host's list, one per block
// membership of a stock. Values keep the host's units.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/daily_series.h"
#include "engine/stock_days.h"

struct StockFlowItem {
    char szName[9];    // the 8 name bytes of the block-list entry, then NUL
    char szCode[7];    // six code characters, then NUL
    int16_t nMarket;   // market code from the block list
    double dPrice;     // latest price (quote record)
    double dChange;    // price change over the period, percent
    double dVolume;    // volume traded in the period
    double dTurnover;  // dVolume * 100 / dFloatShares when dFloatShares > 0
    double dInVolume;
    double dInAmount;
    double dOutVolume;
    double dOutAmount;
    double dNetVolume;       // dInVolume - dOutVolume
    double dNetVolumeRatio;  // dNetVolume * 10000 / dFloatShares when dFloatShares > 0
    double dNetAmount;       // dInAmount - dOutAmount
    double dNetAmountRatio;  // dNetAmount * 10000 / (dPrice * dFloatShares) when both > 0
    double dFloatShares;     // capital record
    // Sum over the days whose flows the period counts of the day's price
    // (as its flow amounts take it) times the day's volume, and dNetAmount
    // in per cent of it (0 when it is not positive).
    double dTradedAmount;
    double dNetAmountShare;
    // Consecutive days up to the series' last on which the net amount had
    // the last day's sign: > 0 inflow, < 0 outflow, 0 for a zero last day
    // or no days.
    int nStreak;
    // The stock's days, null when it has none; the entries of one stock in
    // several blocks share them.
    std::shared_ptr<const StockDays> daily;
};

struct BlockFlowItem {
    char szName[20];  // GBK, NUL-terminated
    int16_t nStockCount;
    int16_t nUpCount;    // members with dNetVolume > 0
    int16_t nDownCount;  // members with dNetVolume < 0
    double dChange;      // mean of the members' nonzero dChange
    double dVolume;
    double dTurnover;
    double dInVolume;
    double dOutVolume;
    double dNetVolume;
    double dNetVolumeRatio;
    double dFloatValue;  // sum of dPrice * dFloatShares
    double dFloatShares;
    double dNetAmount;
    double dInAmount;
    double dOutAmount;
    double dNetAmountRatio;
    double dTradedAmount;    // sum of the members'
    double dNetAmountShare;  // dNetAmount * 100 / dTradedAmount when that is > 0
    int nStreak;             // from the block's own daily series
    // 领涨股, the member with the highest dChange, and 最大净流入股, the one
    // with the largest dNetAmount (the first in host order on a tie); null
    // for a block without members. They point into arrStocks' records.
    const StockFlowItem* pTopChange;
    const StockFlowItem* pTopNet;
    std::vector<StockFlowItem*> arrStocks;  // the block's entries of m_arrStocks, host order
    // The per-day sums over the member entries, a cache filled on the first
    // request (CFlowStatistics::BlockDaily).
    mutable DailySeries daily;
    mutable bool dailySummed = false;
};

// The field an indicator names, or 0 for a number that is no indicator.
double IndicatorValue(const BlockFlowItem& block, int indicator);
double IndicatorValue(const StockFlowItem& stock, int indicator);
bool IsIndicator(int indicator);
