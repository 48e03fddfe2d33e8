#include "tools/report_daily.h"

#include "host/civil_date.h"
#include "tools/csv_row.h"

const char kDailyHeader[] =
    "kind,block,name,code,market,date,close,change,volume,in_volume,in_amount,out_volume,"
    "out_amount,net_volume,net_amount";

namespace {

// The figures of one day after the name fields; a block has no close. The
// close is the host's float, written as such; every other figure is a
// double (a stock's volumes are the host's floats widened), written as the
// period figures are, so a one-day period's row and its day agree.
void AddDay(CsvRow& row, const DailyFlow& d, bool withClose) {
    row.Text(FormatIsoDate(d.date));
    if (withClose)
        row.HostFloat(d.close);
    else
        row.Empty();
    row.Num(d.changePercent)
        .Num(d.volume)
        .Num(d.inVolume)
        .Num(d.inAmount)
        .Num(d.outVolume)
        .Num(d.outAmount)
        .Num(d.netVolume)
        .Num(d.netAmount);
}

void AddBlockDays(std::string& out, const CFlowStatistics& statistics, const BlockFlowItem& b) {
    const std::string blockName = FieldText(b.szName, sizeof b.szName);
    // A block without a series of its own still has the rows of its stocks written below.
    if (const DailySeries* days = statistics.BlockDaily(b)) {
        for (const DailyFlow& d : *days) {
            // A named row, so that AddDay can continue it; the line ends when `row` goes out of
            // scope, and `out` must not be appended to before that.
            CsvRow row(out);
            row.Text("day").Text(blockName).Empty().Empty().Empty();
            AddDay(row, d, false);
        }
    }
    for (const StockFlowItem* s : b.arrStocks) {
        // A null entry and a stock without a series are both passed over.
        const DailySeries* days = s ? statistics.StockDaily(*s) : nullptr;
        if (!days) continue;
        const std::string name = FieldText(s->szName, 8), code = FieldText(s->szCode, 6);
        for (const DailyFlow& d : *days) {
            CsvRow row(out);
            row.Text("day").Text(blockName).Text(name).Text(code).Int(s->nMarket);
            AddDay(row, d, true);
        }
    }
}

}  // namespace

// Compares the converted name itself, not FieldText, whose result has also been through CsvField
// for output.
const BlockFlowItem* FindBlockByUtf8Name(const CFlowStatistics& statistics,
                                         const std::string& name) {
    for (const BlockFlowItem* b : statistics.m_arrBlocks) {
        if (b &&
            GbkToUtf8Lossy(std::string(b->szName, strnlen(b->szName, sizeof b->szName))) == name)
            return b;
    }
    return nullptr;
}

std::string FormatDailyRows(const CFlowStatistics& statistics, const BlockFlowItem* only) {
    std::string out = kDailyHeader;
    out += '\n';
    for (const BlockFlowItem* b : statistics.m_arrBlocks) {
        // `only` is matched by address, so it has to come from these same statistics; a pointer
        // from another object would leave just the header.
        if (b && (only == nullptr || b == only)) AddBlockDays(out, statistics, *b);
    }
    return out;
}
