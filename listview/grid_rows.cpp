/*
 * Turns the flow statistics into heads and cells for the block grid and the stock grid. A fill
 * first gathers the magnitudes of its figures, chooses one set of units from them, then builds the
 * heads and the rows with those same units, so that a head and the figures under it agree. Each
 * row builder passes its cells through a ReusedCellRecord, which carries state from one cell to
 * the next, so the order of the Pass calls matters. The indicator decides what the in, out and net
 * columns show; the other columns are filled whatever it is.
 */
#include "listview/grid_rows.h"

#include <charconv>
#include <cstring>

#include "engine/display_units.h"
#include "hostapi/host_types.h"
#include "listview/sign_rule.h"

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be visible in this source file alone.
const char* const kTotalsRowName = "全部股票";

namespace {

constexpr double kRatioScale = 10000.0;  // stored ratios are per ten thousand

// The value must already be in the unit the cell shows, because the sign rule judges it as given.
// Figure and colour slot come from the same rule call, so they match.
GridCell PassSigned(ReusedCellRecord& record, double value,
                    NeutralBand band = NeutralBand::Closed) {
    const SignedFigure figure = ApplySignRule(value, band);
    return record.PassDouble(figure.dShown, figure.slot);
}

// A ratio in per cent: neutral only where its figure is written as zero.
GridCell PassRatio(ReusedCellRecord& record, double percent) {
    const SignedFigure figure = ApplyRatioSignRule(percent);
    return record.PassDouble(figure.dShown, figure.slot);
}

// The in, out and net columns. When the indicator's ratio cannot be formed
// the three cells show 0, still in their usual colours.
void PassFlowColumns(GridRow& row, const FigureColumns& c, ReusedCellRecord& record, bool formed,
                     double in, double out, double net, bool ratios = false) {
    // Clearing the net here matters for callers that pass a stored ratio or share, which would
    // otherwise stand beside two zeros.
    if (!formed) in = out = net = 0;
    // In and out keep their fixed colours whatever their values; the net alone takes its colour
    // from a sign rule.
    row.cells[c.in] = record.PassDouble(in, UpColor);
    row.cells[c.out] = record.PassDouble(out, DownTextColor);
    row.cells[c.net] = ratios ? PassRatio(record, net) : PassSigned(record, net);
}

// A ratio per ten thousand of `denominator`, in per cent.
double PercentOf(double value, double denominator) {
    // Scaling up first lets a computed ratio take the same conversion as a stored one: 5 of 200
    // gives 250 per ten thousand, shown as 2.5. The caller must have ruled out a zero denominator.
    return PercentOfPerTenThousand(value * kRatioScale / denominator);
}

// Indicators 2 and 3: the three figures in per cent of `denominator`, or the
// three zeros when the denominator failed the test of its row kind.
void PassRatioColumns(GridRow& row, const FigureColumns& c, ReusedCellRecord& record, bool formed,
                      double denominator, double in, double out, double net) {
    // The test sits inside the lambda because the arguments are evaluated before PassFlowColumns
    // can replace them, so the division must be skipped here.
    const auto ratio = [&](double value) { return formed ? PercentOf(value, denominator) : 0; };
    PassFlowColumns(row, c, record, formed, ratio(in), ratio(out), ratio(net), true);
}

// 净占比: the inflow and the outflow in per cent of the traded amount, and
// the net as its share, which the records hold in per cent already.
void PassShareColumns(GridRow& row, const FigureColumns& c, ReusedCellRecord& record, double traded,
                      double in, double out, double share) {
    const bool formed = traded > 0;
    // An inflow of 30 in a traded amount of 200 shows as 15. The share is passed on unscaled, and
    // becomes 0 with the others when nothing was traded.
    PassFlowColumns(row, c, record, formed, formed ? in * 100 / traded : 0,
                    formed ? out * 100 / traded : 0, share, true);
}

// Indicators 0 and 1: the money or the volume figures in the fill's units,
// alike for the totals, block and stock rows.
template <typename Figures>
void PassUnitColumns(GridRow& row, const FigureColumns& c, ReusedCellRecord& record, bool money,
                     const Figures& f, const GridUnits& u) {
    const double in = money ? f.dInAmount : f.dInVolume;
    const double out = money ? f.dOutAmount : f.dOutVolume;
    const double net = money ? f.dNetAmount : f.dNetVolume;
    // Each column has its own divisor, in the order in, out, net. With a divisor of 10000, an
    // inflow of 50000 shows as 5.
    PassFlowColumns(row, c, record, true, in / u.flows[0].divisor, out / u.flows[1].divisor,
                    net / u.flows[2].divisor);
}

// "%lld/%lld", without the formatted-output machinery: every paint of the
// list writes one per block.
std::string CountText(long long up, long long total) {
    // A long long takes at most 20 characters with its sign, so two of them and the slash need 41
    // of the 48. No terminator is written; the string is built from the two pointers.
    char text[48];
    char* end = std::to_chars(text, text + 20, up).ptr;
    *end++ = '/';
    end = std::to_chars(end, text + sizeof text, total).ptr;
    return std::string(text, end);
}

template <typename Row>
void AddMagnitudes(ColumnMagnitudes& m, const std::vector<Row*>& rows, int indicator) {
    // Null entries are passed over, as the fills do when they build rows, so a missing record
    // affects neither units nor rows.
    for (const Row* row : rows)
        if (row) m.Add(*row, indicator);
}

}  // namespace

std::string RecordName(const char* field, size_t fieldSize) {
    // The search is bounded by the field size, so a name that fills its field without a NUL is
    // taken whole. Callers pass sizeof the field, which holds only while the field is an array.
    const void* end = std::memchr(field, 0, fieldSize);
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize;
    return std::string(field, n);
}

GridRow BuildTotalsRow(const MarketTotals& t, int indicator, const GridUnits& units,
                       ReusedCellRecord& record) {
    const FigureColumns& c = kBlockFigures;
    GridRow row;
    row.dataRow = 0;
    row.cells[kRowNumberColumn] = record.PassInteger(0, TextColor);
    row.cells[kNameColumn] = record.PassText(kTotalsRowName, NameColor);
    row.cells[kCountColumn] = record.PassText(CountText(t.nUpCount, t.nStocks), NameColor);
    // The plain mean of the changes: a sum of 6 over a count of 4 shows 1.5. With nothing counted
    // the cell shows 0 in the level colour, and the division is avoided.
    row.cells[c.change] =
        t.nChangeCount > 0 ? PassSigned(record, t.dChangeSum / static_cast<double>(t.nChangeCount))
                           : record.PassDouble(0, LevelColor);
    row.cells[c.volume] = record.PassDouble(t.dVolume / units.volume.divisor, VolumeColor);
    // Turnover is the volume in per cent of the float shares: 50 of 2000 shows 2.5.
    row.cells[c.turnover] =
        record.PassDouble(t.dFloatShares != 0 ? t.dVolume * 100 / t.dFloatShares : 0, TextColor);
    switch (indicator) {
        case kIndicatorNetAmount:
        case kIndicatorNetVolume:
            PassUnitColumns(row, c, record, indicator == 0, t, units);
            break;
        case kIndicatorNetAmountRatio:
            PassRatioColumns(row, c, record, t.dFloatValue > 0, t.dFloatValue, t.dInAmount,
                             t.dOutAmount, t.dNetAmount);
            break;
        case kIndicatorNetVolumeRatio:
            PassRatioColumns(row, c, record, t.dFloatShares > 0, t.dFloatShares, t.dInVolume,
                             t.dOutVolume, t.dNetVolume);
            break;
        case kIndicatorNetAmountShare:
            PassShareColumns(row, c, record, t.dTradedAmount, t.dInAmount, t.dOutAmount,
                             t.dNetAmountShare);
            break;
        default:
            break;  // no statistic selected: the flow columns stay unset
    }
    // This column is filled for every indicator, and the totals work it out from their sums, where
    // block and stock rows convert a stored ratio.
    row.cells[c.netVolumeRatio] = t.dFloatShares > 0
                                      ? PassRatio(record, PercentOf(t.dNetVolume, t.dFloatShares))
                                      : record.PassDouble(0, LevelColor);
    return row;
}

GridRow BuildBlockRow(const BlockFlowItem& b, int dataRow, int indicator, const GridUnits& units,
                      ReusedCellRecord& record) {
    const FigureColumns& c = kBlockFigures;
    GridRow row;
    row.dataRow = dataRow;
    // The data row serves as the visible number, since row 0 is the totals row and the first block
    // is row 1.
    row.cells[kRowNumberColumn] = record.PassInteger(dataRow, TextColor);
    // The name must be passed just before the count, which names no colour and takes the one left
    // in the record.
    row.cells[kNameColumn] = record.PassText(RecordName(b.szName, sizeof b.szName), NameColor);
    // The colour stays the name column's NameColor.
    row.cells[kCountColumn] = record.PassText(CountText(b.nUpCount, b.nStockCount));
    row.cells[c.change] = PassSigned(record, b.dChange);
    row.cells[c.volume] = record.PassDouble(b.dVolume / units.volume.divisor, VolumeColor);
    row.cells[c.turnover] = record.PassDouble(b.dTurnover, TextColor);
    switch (indicator) {
        case kIndicatorNetAmount:
        case kIndicatorNetVolume:
            PassUnitColumns(row, c, record, indicator == 0, b, units);
            break;
        case kIndicatorNetAmountRatio: {
            // In and out are worked out from the float value, while the net comes from the stored
            // ratio. All three show 0 when the float value is not positive.
            const double m = b.dFloatValue;
            const bool formed = m > 0;
            PassFlowColumns(row, c, record, formed, formed ? PercentOf(b.dInAmount, m) : 0,
                            formed ? PercentOf(b.dOutAmount, m) : 0,
                            PercentOfPerTenThousand(b.dNetAmountRatio), true);
            break;
        }
        case kIndicatorNetVolumeRatio:
            PassRatioColumns(row, c, record, b.dFloatShares != 0, b.dFloatShares, b.dInVolume,
                             b.dOutVolume, b.dNetVolume);
            break;
        case kIndicatorNetAmountShare:
            PassShareColumns(row, c, record, b.dTradedAmount, b.dInAmount, b.dOutAmount,
                             b.dNetAmountShare);
            break;
        default:
            break;
    }
    row.cells[c.netVolumeRatio] = PassRatio(record, PercentOfPerTenThousand(b.dNetVolumeRatio));
    return row;
}

GridFill BuildBlockGrid(const std::vector<BlockFlowItem*>& blocks,
                        const std::vector<StockFlowItem*>& entries, int indicator,
                        const ColorScheme& scheme) {
    const MarketTotals totals = SumDistinctStocks(entries);
    ColumnMagnitudes magnitudes;
    // The totals take part in the choice of units, since their row shares the columns and heads
    // with the blocks.
    magnitudes.Add(totals, indicator);
    AddMagnitudes(magnitudes, blocks, indicator);
    const GridUnits units = ChooseUnits(magnitudes, indicator);

    GridFill fill;
    fill.heads = BuildGridHeads(ListGrid::Block, indicator, units);
    fill.rows.reserve(blocks.size() + 1);
    ReusedCellRecord record(scheme);
    fill.rows.push_back(BuildTotalsRow(totals, indicator, units, record));
    // The data row follows the position in the list, not the number of rows built: with the second
    // of three blocks null, the rows are 0, 1 and 3.
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i]) continue;
        fill.rows.push_back(
            BuildBlockRow(*blocks[i], static_cast<int>(i + 1), indicator, units, record));
    }
    return fill;
}

GridRow BuildStockRow(const StockFlowItem& s, int dataRow, int indicator, const GridUnits& units,
                      const ColorScheme& scheme) {
    const FigureColumns& c = kStockFigures;
    ReusedCellRecord record(scheme);
    GridRow row;
    row.dataRow = dataRow;
    // Stock rows have no totals row above them, so data row 0 shows the number 1.
    row.cells[kRowNumberColumn] = record.PassInteger(dataRow + 1, TextColor);
    row.cells[kNameColumn] = record.PassText(RecordName(s.szName, sizeof s.szName), NameColor);
    row.cells[kCodeColumn] = record.PassText(RecordName(s.szCode, sizeof s.szCode), TextColor);
    // The price itself is never neutralised; only its colour follows the change.
    row.cells[kPriceColumn] = record.PassDouble(s.dPrice, ApplySignRule(s.dChange).slot);
    row.cells[c.change] = PassSigned(record, s.dChange);
    row.cells[c.volume] = record.PassDouble(s.dVolume / units.volume.divisor, VolumeColor);
    row.cells[c.turnover] = record.PassDouble(s.dTurnover, TextColor);
    switch (indicator) {
        case kIndicatorNetAmount:
        case kIndicatorNetVolume:
            PassUnitColumns(row, c, record, indicator == 0, s, units);
            break;
        case kIndicatorNetAmountRatio: {
            // Both factors positive; the product is tested as well so that an
            // underflow to 0 cannot turn into a division by zero.
            const double value = s.dFloatShares * s.dPrice;
            // The float value is formed here from shares and price: 1000 shares at 5 give 5000,
            // and a net amount of 50 then shows as 1 per cent.
            PassRatioColumns(row, c, record, s.dFloatShares > 0 && s.dPrice > 0 && value > 0, value,
                             s.dInAmount, s.dOutAmount, s.dNetAmount);
            break;
        }
        case kIndicatorNetVolumeRatio:
            PassRatioColumns(row, c, record, s.dFloatShares > 0, s.dFloatShares, s.dInVolume,
                             s.dOutVolume, s.dNetVolume);
            break;
        case kIndicatorNetAmountShare:
            PassShareColumns(row, c, record, s.dTradedAmount, s.dInAmount, s.dOutAmount,
                             s.dNetAmountShare);
            break;
        default:
            break;
    }
    row.cells[c.netVolumeRatio] = PassRatio(record, PercentOfPerTenThousand(s.dNetVolumeRatio));
    return row;
}

GridFill BuildStockGrid(const std::vector<StockFlowItem*>& stocks, int indicator,
                        const ColorScheme& scheme) {
    ColumnMagnitudes magnitudes;
    AddMagnitudes(magnitudes, stocks, indicator);
    const GridUnits units = ChooseUnits(magnitudes, indicator);

    GridFill fill;
    fill.heads = BuildGridHeads(ListGrid::Stock, indicator, units);
    fill.rows.reserve(stocks.size());
    // As in the block grid, a skipped null leaves a gap, so a data row remains a valid index into
    // the stock list.
    for (size_t i = 0; i < stocks.size(); ++i) {
        if (!stocks[i]) continue;
        fill.rows.push_back(
            BuildStockRow(*stocks[i], static_cast<int>(i), indicator, units, scheme));
    }
    return fill;
}
