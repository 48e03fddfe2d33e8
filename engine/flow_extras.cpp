#include "engine/flow_extras.h"

#include "engine/prefetch.h"

namespace {

int SignOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The figure a block's series holds for a day: its members' nets summed in
// double, in member order, then stored as the series stores it.
using SeriesFigure = decltype(DailyFlow{}.netAmount);

}  // namespace

double NetAmountShare(double netAmount, double tradedAmount) {
    return tradedAmount > 0 ? netAmount * 100 / tradedAmount : 0.0;
}

int SeriesStreak(const DailySeries* series) {
    if (!series || series->empty()) return 0;
    const int sign = SignOf(series->back().netAmount);
    int days = 0;
    for (size_t k = series->size(); k > 0 && SignOf((*series)[k - 1].netAmount) == sign; --k)
        ++days;
    return sign * days;
}

int StockStreak(const StockDays* days) {
    if (!days || days->empty()) return 0;
    const int sign = SignOf(days->NetAmountAt(days->size() - 1));
    int count = 0;
    for (size_t k = days->size(); k > 0 && SignOf(days->NetAmountAt(k - 1)) == sign; --k) ++count;
    return sign * count;
}

int BlockStreak(const BlockFlowItem& block, StreakScratch& scratch) {
    // One cursor per member entry with days, just past the days not yet
    // summed. Each step sums the latest date any of them still has, and
    // finds the next latest in the same pass.
    std::vector<const StockDays*>& members = scratch.members;
    std::vector<size_t>& left = scratch.left;
    members.clear();
    left.clear();
    // The members' days were kept long before and are in no cache any
    // more: the lines of their headers, and of the last days just before
    // them (see StockDailyBuilder::Finish), are asked for all at once
    // rather than missed one member after another.
    for (const StockFlowItem* s : block.arrStocks) {
        if (s && s->daily) {
            PrefetchAt(s->daily.get(), 0, false);
            PrefetchAt(s->daily.get(), -64, false);
        }
    }
    bool any = false;
    int32_t date = 0;
    for (const StockFlowItem* s : block.arrStocks) {
        if (s && s->daily && !s->daily->empty()) {
            members.push_back(s->daily.get());
            left.push_back(s->daily->size());
            const int32_t last = s->daily->DateAt(s->daily->size() - 1);
            if (!any || last > date) date = last;
            any = true;
        }
    }
    int sign = 0, count = 0;
    while (any) {
        double sum = 0.0;
        bool more = false;
        int32_t next = 0;
        for (size_t m = 0; m < members.size(); ++m) {
            const StockDays& days = *members[m];
            size_t from = left[m];
            while (from > 0 && days.DateAt(from - 1) == date) --from;
            // Forward within the member, as the series adds its days.
            for (size_t k = from; k < left[m]; ++k) sum += days.NetAmountAt(k);
            left[m] = from;
            if (from > 0 && (!more || days.DateAt(from - 1) > next)) {
                next = days.DateAt(from - 1);
                more = true;
            }
        }
        const int daySign = SignOf(static_cast<SeriesFigure>(sum));
        if (count == 0) {
            sign = daySign;
            if (sign == 0) return 0;
        } else if (daySign != sign) {
            break;
        }
        ++count;
        any = more;
        date = next;
    }
    return sign * count;
}

void CompleteStockExtras(StockFlowItem& stock) {
    stock.dNetAmountShare = NetAmountShare(stock.dNetAmount, stock.dTradedAmount);
    stock.nStreak = StockStreak(stock.daily.get());
}

void AddMemberExtras(BlockFlowItem& block, const StockFlowItem& stock) {
    block.dTradedAmount += stock.dTradedAmount;
    // Strictly greater: the first of equal members stays.
    if (!block.pTopChange || stock.dChange > block.pTopChange->dChange) block.pTopChange = &stock;
    if (!block.pTopNet || stock.dNetAmount > block.pTopNet->dNetAmount) block.pTopNet = &stock;
}

void CompleteBlockExtras(BlockFlowItem& block, StreakScratch& scratch) {
    block.dNetAmountShare = NetAmountShare(block.dNetAmount, block.dTradedAmount);
    block.nStreak = BlockStreak(block, scratch);
}
