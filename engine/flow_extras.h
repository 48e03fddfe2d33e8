// The figures that set a record beside its peers' views: the traded amount
// and the net amount's share of it (净占比), the streak of days with the
// same flow direction, and a block's leading members. Worked out from what
// a run already has, after the period sums.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/daily_series.h"
#include "engine/flow_items.h"
#include "engine/stock_days.h"

// net * 100 / traded in per cent; 0 when traded is not positive.
double NetAmountShare(double netAmount, double tradedAmount);

// The streak of a series: the count of consecutive days up to its last whose
// net amount has the last day's sign, positive for inflow, negative for
// outflow; 0 when the last day's net is 0 or there is no day. Days the
// series lacks (a suspension, a weekend) neither count nor break it.
int SeriesStreak(const DailySeries* series);
int StockStreak(const StockDays* days);
// Room a run's blocks reuse while their streaks are counted.
struct StreakScratch {
    std::vector<const StockDays*> members;
    std::vector<size_t> left;
};
// A block's from its own series (each day the sum over the member entries
// that have it), walked back from its last day without summing the rest.
int BlockStreak(const BlockFlowItem& block, StreakScratch& scratch);

// The stock's share and streak, once its period sums and days are in.
void CompleteStockExtras(StockFlowItem& stock);
// One member entry into its block's traded amount and leaders, in host order.
void AddMemberExtras(BlockFlowItem& block, const StockFlowItem& stock);
// The block's share and streak, once every member is in.
void CompleteBlockExtras(BlockFlowItem& block, StreakScratch& scratch);
