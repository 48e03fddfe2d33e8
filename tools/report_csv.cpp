/*
 * Turns one query's statistics into CSV text in which a field is known only by its position under
 * the header. Block rows come first, and on the way each block's members are noted in a map, so
 * that the stock rows after them can name their block. Both kinds of row fill all thirty columns
 * and leave empty those that do not apply. The two number helpers give the shortest digits that
 * read back as the same value.
 */
#include "tools/report_csv.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include "host/csv_reader.h"
#include "host/text_codec.h"
#include "tools/csv_row.h"

const char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

const char kReportHeader[] =
    "kind,index,block,name,code,market,stock_count,up_count,down_count,price,change,volume,"
    "turnover,in_volume,in_amount,out_volume,out_amount,net_volume,net_volume_ratio,net_amount,"
    "net_amount_ratio,float_shares,float_value,traded_amount,net_amount_share,streak,top_change_"
    "code,"
    "top_change_market,top_net_code,top_net_market";

std::string ShortestDouble(double v) {
    // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308,
    // so 32 hold it and no error test is needed. to_chars writes no ending zero, hence the length
    // taken from r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ShortestHostFloat(double v) {
    // Only a value that is exactly a float gets the float form: any other
    // would read back as a different number. The range test comes first, as
    // narrowing a double beyond the float range is undefined.
    if (!(std::fabs(v) <= FLT_MAX) || static_cast<double>(static_cast<float>(v)) != v) {
        // NaN and the infinities come here too: a comparison with NaN is false, and the negation
        // makes it true. So does a computed 0.1, as the nearest float widens to
        // 0.10000000149011612.
        return ShortestDouble(v);
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, r.ptr);
}

namespace {

// A leading member's code and market, both empty for none.
void AddLeader(CsvRow& row, const StockFlowItem* s) {
    // Both branches must write exactly two fields, or the columns after them would shift.
    if (s)
        row.Text(FieldText(s->szCode, 6)).Int(s->nMarket);
    else
        row.Empty().Empty();
}

}  // namespace

std::string FormatReport(const CFlowStatistics& statistics, RatioUnit ratios) {
    // The records hold parts per ten thousand: a stored 250 is written as 2.5 in per cent, else as
    // 250.
    const double ratioScale = ratios == RatioUnit::kPercent ? 100.0 : 1.0;
    std::string out = kReportHeader;
    out += '\n';
    std::map<const StockFlowItem*, std::string> blockOf;
    for (size_t i = 0; i < statistics.m_arrBlocks.size(); ++i) {
        const BlockFlowItem* b = statistics.m_arrBlocks[i];
        // The index column is the position in m_arrBlocks, so a skipped null leaves a gap in it.
        if (!b) continue;
        const std::string name = FieldText(b->szName, sizeof b->szName);
        // emplace keeps the first name for a pointer: an entry listed by two blocks is named after
        // the earlier one.
        for (const StockFlowItem* s : b->arrStocks) blockOf.emplace(s, name);
        CsvRow row(out);
        row.Text("block")
            .Int(static_cast<long long>(i))
            .Text(name)
            .Empty()
            .Empty()
            .Empty()
            .Int(b->nStockCount)
            .Int(b->nUpCount)
            .Int(b->nDownCount)
            .Empty()
            .Num(b->dChange)
            .Num(b->dVolume)
            .Num(b->dTurnover)
            .Num(b->dInVolume)
            .Num(b->dInAmount)
            .Num(b->dOutVolume)
            .Num(b->dOutAmount)
            .Num(b->dNetVolume)
            .Num(b->dNetVolumeRatio / ratioScale)
            .Num(b->dNetAmount)
            .Num(b->dNetAmountRatio / ratioScale)
            .Num(b->dFloatShares)
            .Num(b->dFloatValue)
            .Num(b->dTradedAmount)
            .Num(b->dNetAmountShare)
            .Int(b->nStreak);
        AddLeader(row, b->pTopChange);
        AddLeader(row, b->pTopNet);
    }
    for (size_t j = 0; j < statistics.m_arrStocks.size(); ++j) {
        const StockFlowItem* s = statistics.m_arrStocks[j];
        if (!s) continue;
        // Entries are matched by address, not by code; one that no block lists gets an empty block
        // name.
        auto block = blockOf.find(s);
        CsvRow(out)
            .Text("stock")
            .Int(static_cast<long long>(j))
            .Text(block == blockOf.end() ? std::string() : block->second)
            .Text(FieldText(s->szName, 8))
            .Text(FieldText(s->szCode, 6))
            .Int(s->nMarket)
            .Empty()
            .Empty()
            .Empty()
            .HostFloat(s->dPrice)
            .Num(s->dChange)
            .Num(s->dVolume)
            .Num(s->dTurnover)
            .Num(s->dInVolume)
            .Num(s->dInAmount)
            .Num(s->dOutVolume)
            .Num(s->dOutAmount)
            .Num(s->dNetVolume)
            .Num(s->dNetVolumeRatio / ratioScale)
            .Num(s->dNetAmount)
            .Num(s->dNetAmountRatio / ratioScale)
            .HostFloat(s->dFloatShares)
            .Empty()
            .Num(s->dTradedAmount)
            .Num(s->dNetAmountShare)
            .Int(s->nStreak)
            .Empty()
            .Empty()
            .Empty()
            .Empty();
    }
    return out;
}
