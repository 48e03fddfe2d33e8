/*
 * Computes whole runs the plain way, as results to hold the engine's against. Both run functions
 * read the block list once, make a new record for each member entry and put the same pointer into
 * the run's flat stock array and into its block. Once a block has all its members, SumBlock turns
 * them into the block's figures and, through ReferenceDailySum, its daily series. The runs differ
 * in their stock records: one has ComputeStock make them for fixed dates, the other fetches
 * everything first, because its period follows from the dates found.
 */
#include "tests/native/generate_reference.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/block_list_reader.h"
#include "tests/native/flow_reference.h"

DailySeries ReferenceDailySum(const std::vector<const DailySeries*>& series) {
    struct Sums {
        double volume = 0, inVolume = 0, outVolume = 0, inAmount = 0, outAmount = 0, netVolume = 0,
               netAmount = 0, changeSum = 0;
        int changeCount = 0;
    };
    // The map merges series that cover different days and hands the days back in ascending date
    // order, with no need for the inputs to line up.
    std::map<int32_t, Sums> byDate;
    for (const DailySeries* one : series) {
        if (!one) continue;
        for (const DailyFlow& d : *one) {
            Sums& t = byDate[d.date];
            t.volume += d.volume;
            t.inVolume += d.inVolume;
            t.outVolume += d.outVolume;
            t.inAmount += d.inAmount;
            t.outAmount += d.outAmount;
            t.netVolume += d.netVolume;
            t.netAmount += d.netAmount;
            // Only the change depends on a price. With changes of 2 and 4 on priced days and a
            // third series whose close is 0, the mean is 6 / 2 = 3, while the third one's volumes
            // and amounts still count.
            if (d.close > 0) {
                t.changeSum += d.changePercent;
                ++t.changeCount;
            }
        }
    }
    DailySeries out;
    for (const auto& [date, t] : byDate) {
        DailyFlow d;
        d.date = date;
        d.changePercent = t.changeCount > 0 ? t.changeSum / t.changeCount : 0;
        d.volume = t.volume;
        d.inVolume = t.inVolume;
        d.outVolume = t.outVolume;
        d.inAmount = t.inAmount;
        d.outAmount = t.outAmount;
        d.netVolume = t.netVolume;
        d.netAmount = t.netAmount;
        out.push_back(d);
    }
    return out;
}

namespace {

// The first member whose `field` is the members' highest, or null.
const StockFlowItem* FirstWithHighest(const std::vector<StockFlowItem*>& members,
                                      double StockFlowItem::*field) {
    if (members.empty()) return nullptr;
    double highest = members.front()->*field;
    // std::max keeps its first argument when a comparison fails, so a NaN in a later member is
    // passed over, but one in the first member stays and leads to the fallback below. On a tie the
    // second loop picks the earliest member.
    for (const StockFlowItem* s : members) highest = std::max(highest, s->*field);
    for (const StockFlowItem* s : members)
        if (s->*field == highest) return s;
    return members.front();  // no number compares equal to itself
}

// Sums the block's members, in list order, into its figures and series.
void SumBlock(BlockFlowItem* block) {
    // The totals below are added onto the block's fields, so the block must be newly made and its
    // member list complete, without null entries.
    double floatShares = 0, changeSum = 0;
    int changeCount = 0;
    // Floating-point sums depend on the order of addition, so list order matters where results are
    // compared bit for bit. A stock listed twice in the block counts twice.
    for (const StockFlowItem* s : block->arrStocks) {
        block->dVolume += s->dVolume;
        block->dInVolume += s->dInVolume;
        block->dOutVolume += s->dOutVolume;
        block->dNetAmount += s->dNetAmount;
        block->dInAmount += s->dInAmount;
        block->dOutAmount += s->dOutAmount;
        block->dFloatValue += s->dPrice * s->dFloatShares;
        block->dTradedAmount += s->dTradedAmount;
        // Up and down go by the sign of the net volume, not of the price change; a member at
        // exactly zero is in neither count.
        if (s->dNetVolume > 0)
            ++block->nUpCount;
        else if (s->dNetVolume < 0)
            ++block->nDownCount;
        floatShares += s->dFloatShares;
        // Members with no change are left out of the mean: changes of 3, 0 and 1 give 4 / 2 = 2.
        if (s->dChange != 0) {
            changeSum += s->dChange;
            ++changeCount;
        }
    }
    block->dNetVolume = block->dInVolume - block->dOutVolume;
    block->dFloatShares = floatShares;
    // Without float shares both ratios keep their initial values, which avoids a division by zero.
    // A volume of 500 over 10000 shares gives a turnover of 5.
    if (floatShares > 0) {
        block->dTurnover = block->dVolume * 100 / floatShares;
        block->dNetVolumeRatio = block->dNetVolume * 10000 / floatShares;
    }
    if (changeCount > 0) block->dChange = changeSum / changeCount;
    if (block->dFloatValue > 0)
        block->dNetAmountRatio = block->dNetAmount * 10000 / block->dFloatValue;
    if (block->dTradedAmount > 0)
        block->dNetAmountShare = block->dNetAmount * 100 / block->dTradedAmount;
    block->pTopChange = FirstWithHighest(block->arrStocks, &StockFlowItem::dChange);
    block->pTopNet = FirstWithHighest(block->arrStocks, &StockFlowItem::dNetAmount);
    std::vector<const DailySeries*> members;
    // A member without a daily series puts in a null, which ReferenceDailySum skips.
    for (const StockFlowItem* s : block->arrStocks)
        members.push_back(s->daily ? s->daily->Series() : nullptr);
    block->daily = ReferenceDailySum(members);
    block->dailySummed = true;
    // The streak is read from the block's summed series, so it has to follow the sum.
    block->nStreak = ReferenceStreak(&block->daily);
}

}  // namespace

std::unique_ptr<CFlowStatistics> ReferenceGenerateTradingDays(const HostTime& end,
                                                              const HostTime& dataEnd, int days,
                                                              int type, HostDataFunc data) {
    auto stats = std::make_unique<CFlowStatistics>(end, dataEnd);
    stats->SetDates(end, dataEnd, end);
    stats->SetTradingDays(days);
    const BlockList list = BlockList::Fetch(data, type);
    const int blocks = list.BlockCount();
    // Members are numbered through all blocks, so the last block's first index plus its count is
    // the total. An empty list has no last block to ask.
    const int members =
        blocks > 0 ? list.FirstMember(blocks - 1) + list.MemberCount(blocks - 1) : 0;
    // Far more records than the period needs, so that the market's dates do
    // not hang on how few the engine asks for.
    const int count = 4 * days + 40;
    // Every member's records are fetched before any stock is computed, since one member's dates
    // can change the period of all. Slot j belongs to list member j.
    std::vector<ReferenceRecords> records;
    std::set<int> dates;
    // Packed as year, month, day, so 18 June 2010 is 20100618 and comparing integers compares
    // dates.
    const int endYmd = end.year * 10000 + end.month * 100 + end.day;
    for (int j = 0; j < members; ++j) {
        const BlockListMember m = list.Member(j);
        records.push_back(ReferenceFetch(data, m.code, m.market, end, count));
        for (int date : ReferenceDayDates(records.back()))
            if (date <= endYmd) dates.insert(date);
    }
    // The set is sorted and free of duplicates, so the oldest dates are in front: with 45 dates
    // and 5 days, the first 40 go. If there are fewer dates than days, all stay.
    std::vector<int> period(dates.begin(), dates.end());
    if (period.size() > static_cast<size_t>(days))
        period.erase(period.begin(), period.end() - days);

    stats->m_arrBlocks.assign(static_cast<size_t>(blocks), nullptr);
    stats->m_arrStocks.assign(static_cast<size_t>(members), nullptr);
    for (int i = 0; i < blocks; ++i) {
        const int first = list.FirstMember(i);
        const int n = list.MemberCount(i);
        auto* block = new BlockFlowItem();
        stats->m_arrBlocks[static_cast<size_t>(i)] = block;
        list.CopyBlockName(i, block->szName);
        block->nStockCount = static_cast<int16_t>(n);
        for (int j = first; j < first + n; ++j) {
            const BlockListMember m = list.Member(j);
            auto* s = new StockFlowItem(ReferenceTradingStock(records[static_cast<size_t>(j)],
                                                              m.code, m.market, m.name, period));
            stats->m_arrStocks[static_cast<size_t>(j)] = s;
            block->arrStocks.push_back(s);
        }
        SumBlock(block);
    }
    return stats;
}

std::unique_ptr<CFlowStatistics> ReferenceGenerate(const HostTime& start, const HostTime& dataEnd,
                                                   const HostTime& end, int type, HostDataFunc data,
                                                   IGenerateProgress* progress) {
    auto stats = std::make_unique<CFlowStatistics>(start, dataEnd);
    stats->SetDates(start, dataEnd, end);
    const CTime startTime = CTime::FromHostDate(start);
    const CTime dataEndTime = CTime::FromHostDate(dataEnd);
    const CTime endTime = CTime::FromHostDate(end);

    const BlockList list = BlockList::Fetch(data, type);
    const int blocks = list.BlockCount();
    // Progress may be null. Tests compare the recorded calls as a list, so their texts and order
    // count as part of the result.
    if (progress) {
        progress->SetText("生成数据(0%)");
        progress->ShowBar(true);
        progress->SetRange(0, blocks);
    }
    stats->m_arrBlocks.assign(static_cast<size_t>(blocks), nullptr);
    for (int i = 0; i < blocks; ++i) {
        const int first = list.FirstMember(i);
        const int count = list.MemberCount(i);
        auto* block = new BlockFlowItem();
        stats->m_arrBlocks[static_cast<size_t>(i)] = block;
        list.CopyBlockName(i, block->szName);
        block->nStockCount = static_cast<int16_t>(count);
        block->arrStocks.assign(static_cast<size_t>(count), nullptr);
        // The stock array grows block by block, up to the end of the current block's members; j
        // indexes it directly, while the block's own list starts at zero.
        stats->m_arrStocks.resize(static_cast<size_t>(first + count), nullptr);

        for (int j = first; j < first + count; ++j) {
            const BlockListMember m = list.Member(j);
            // Called for repeated stocks too, so each entry gets its own record and its own
            // requests.
            StockFlowItem* s = stats->ComputeStock(data, m.code, m.market, m.name, startTime,
                                                   dataEndTime, endTime);
            stats->m_arrStocks[static_cast<size_t>(j)] = s;
            block->arrStocks[static_cast<size_t>(j - first)] = s;
            if (progress) progress->Pump();
        }
        SumBlock(block);

        if (progress) {
            char text[64];
            // Integer division rounds down: three blocks show 33, 66 and 100, while the position
            // passed on is the zero-based 0, 1 and 2.
            std::snprintf(text, sizeof text, "生成数据(%d%%).请稍候...", 100 * (i + 1) / blocks);
            progress->SetText(text);
            progress->SetPos(i);
        }
    }
    // Also reached when the list is empty, so the bar shown at the start is hidden again.
    if (progress) {
        progress->SetText("");
        progress->ShowBar(false);
    }
    return stats;
}
