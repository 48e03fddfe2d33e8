#include "listview/grid_rows.h"

#include <charconv>
#include <cstring>

#include "listview/sign_rule.h"

const char* const kTotalsRowName = "全部股票";

namespace {

// Money and volume are shown in units of 10 000.
constexpr double kTenThousandth = 0.0001;
constexpr double kRatioScale = 10000.0;

GridCell PassSigned(ReusedCellRecord& record, double value,
                    NeutralBand band = NeutralBand::Closed) {
    const SignedFigure figure = ApplySignRule(value, band);
    return record.PassDouble(figure.dShown, figure.slot);
}

// Columns 6 to 8: inflow, outflow, net. When the indicator's ratio cannot be
// formed the three cells show 0, still in their usual colours.
void PassFlowColumns(GridRow& row, ReusedCellRecord& record, bool formed, double in, double out,
                     double net) {
    if (!formed) in = out = net = 0;
    row.cells[6] = record.PassDouble(in, UpColor);
    row.cells[7] = record.PassDouble(out, DownTextColor);
    row.cells[8] = PassSigned(record, net);
}

// Indicators 2 and 3: the three figures per ten thousand of `denominator`, or
// the three zeros when the denominator failed the test of its row kind.
void PassRatioColumns(GridRow& row, ReusedCellRecord& record, bool formed, double denominator,
                      double in, double out, double net) {
    const auto ratio = [&](double value) { return formed ? value * kRatioScale / denominator : 0; };
    PassFlowColumns(row, record, formed, ratio(in), ratio(out), ratio(net));
}

// Indicators 0 and 1: the money or the volume figures in units of 10 000,
// alike for the totals, block and stock rows.
template <typename Figures>
void PassUnitColumns(GridRow& row, ReusedCellRecord& record, bool money, const Figures& f) {
    if (money) {
        PassFlowColumns(row, record, true, f.dInAmount * kTenThousandth,
                        f.dOutAmount * kTenThousandth, f.dNetAmount * kTenThousandth);
    } else {
        PassFlowColumns(row, record, true, f.dInVolume * kTenThousandth,
                        f.dOutVolume * kTenThousandth, f.dNetVolume * kTenThousandth);
    }
}

// "%lld/%lld", without the formatted-output machinery: every paint of the
// list writes one per block.
std::string CountText(long long up, long long total) {
    char text[48];
    char* end = std::to_chars(text, text + 20, up).ptr;
    *end++ = '/';
    end = std::to_chars(end, text + sizeof text, total).ptr;
    return std::string(text, end);
}

}  // namespace

std::string RecordName(const char* field, size_t fieldSize) {
    const void* end = std::memchr(field, 0, fieldSize);
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : fieldSize;
    return std::string(field, n);
}

BlockTotals SumBlocks(const std::vector<BlockFlowItem*>& blocks, size_t stockEntries) {
    BlockTotals t;
    t.nStockEntries = static_cast<long long>(stockEntries);
    for (const BlockFlowItem* b : blocks) {
        if (!b) continue;
        t.nUpCount += b->nUpCount;
        t.dVolume += b->dVolume;
        t.dFloatShares += b->dFloatShares;
        t.dFloatValue += b->dFloatValue;
        t.dInAmount += b->dInAmount;
        t.dOutAmount += b->dOutAmount;
        t.dNetAmount += b->dNetAmount;
        t.dInVolume += b->dInVolume;
        t.dOutVolume += b->dOutVolume;
        t.dNetVolume += b->dNetVolume;
        if (b->dChange != 0) {
            t.dChangeSum += b->dChange;
            ++t.nChangeCount;
        }
    }
    return t;
}

GridRow BuildTotalsRow(const BlockTotals& t, int indicator, ReusedCellRecord& record) {
    GridRow row;
    row.nDataRow = 0;
    row.cells[0] = record.PassInteger(0, TextColor);
    row.cells[1] = record.PassText(kTotalsRowName, NameColor);
    row.cells[2] = record.PassText(CountText(t.nUpCount, t.nStockEntries), NameColor);
    row.cells[3] = t.nChangeCount > 0 ? PassSigned(record, t.dChangeSum / t.nChangeCount)
                                      : record.PassDouble(0, LevelColor);
    row.cells[4] = record.PassDouble(t.dVolume * kTenThousandth, VolumeColor);
    row.cells[5] =
        record.PassDouble(t.dFloatShares != 0 ? t.dVolume * 100 / t.dFloatShares : 0, TextColor);
    switch (indicator) {
        case 0:
        case 1:
            PassUnitColumns(row, record, indicator == 0, t);
            break;
        case 2:
            PassRatioColumns(row, record, t.dFloatValue > 0, t.dFloatValue, t.dInAmount,
                             t.dOutAmount, t.dNetAmount);
            break;
        case 3:
            PassRatioColumns(row, record, t.dFloatShares > 0, t.dFloatShares, t.dInVolume,
                             t.dOutVolume, t.dNetVolume);
            break;
        default:
            break;  // no statistic selected: columns 6 to 8 stay unset
    }
    row.cells[9] = t.dFloatShares > 0
                       ? PassSigned(record, t.dNetVolume * kRatioScale / t.dFloatShares)
                       : record.PassDouble(0, LevelColor);
    return row;
}

GridRow BuildBlockRow(const BlockFlowItem& b, int dataRow, int indicator,
                      ReusedCellRecord& record) {
    GridRow row;
    row.nDataRow = dataRow;
    row.cells[0] = record.PassInteger(dataRow, TextColor);
    row.cells[1] = record.PassText(RecordName(b.szName, sizeof b.szName), NameColor);
    // The colour stays the name column's NameColor.
    row.cells[2] = record.PassText(CountText(b.nUpCount, b.nStockCount));
    row.cells[3] = PassSigned(record, b.dChange);
    row.cells[4] = record.PassDouble(b.dVolume * kTenThousandth, VolumeColor);
    row.cells[5] = record.PassDouble(b.dTurnover, TextColor);
    switch (indicator) {
        case 0:
        case 1:
            PassUnitColumns(row, record, indicator == 0, b);
            break;
        case 2: {
            const double m = b.dFloatValue;
            const bool formed = m > 0;
            PassFlowColumns(row, record, formed, formed ? b.dInAmount * kRatioScale / m : 0,
                            formed ? b.dOutAmount * kRatioScale / m : 0, b.dNetAmountRatio);
            break;
        }
        case 3:
            PassRatioColumns(row, record, b.dFloatShares != 0, b.dFloatShares, b.dInVolume,
                             b.dOutVolume, b.dNetVolume);
            break;
        default:
            break;
    }
    // Block rows count exactly +0.005 as above the neutral band in this column.
    row.cells[9] = PassSigned(record, b.dNetVolumeRatio, NeutralBand::UpperOpen);
    return row;
}

std::vector<GridRow> BuildBlockGridRows(const std::vector<BlockFlowItem*>& blocks,
                                        size_t stockEntries, int indicator,
                                        const ColorScheme& scheme) {
    std::vector<GridRow> rows;
    rows.reserve(blocks.size() + 1);
    ReusedCellRecord record(scheme);
    rows.push_back(BuildTotalsRow(SumBlocks(blocks, stockEntries), indicator, record));
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i]) continue;
        rows.push_back(BuildBlockRow(*blocks[i], static_cast<int>(i + 1), indicator, record));
    }
    return rows;
}

GridRow BuildStockRow(const StockFlowItem& s, int dataRow, int indicator,
                      const ColorScheme& scheme) {
    ReusedCellRecord record(scheme);
    GridRow row;
    row.nDataRow = dataRow;
    row.cells[0] = record.PassInteger(dataRow + 1, TextColor);
    row.cells[1] = record.PassText(RecordName(s.szName, sizeof s.szName), NameColor);
    // The price itself is never neutralised; only its colour follows the change.
    row.cells[2] = record.PassDouble(s.dPrice, ApplySignRule(s.dChange).slot);
    row.cells[3] = PassSigned(record, s.dChange);
    row.cells[4] = record.PassDouble(s.dVolume * kTenThousandth, VolumeColor);
    row.cells[5] = record.PassDouble(s.dTurnover, TextColor);
    switch (indicator) {
        case 0:
        case 1:
            PassUnitColumns(row, record, indicator == 0, s);
            break;
        case 2: {
            // Both factors positive; the product is tested as well so that an
            // underflow to 0 cannot turn into a division by zero.
            const double value = s.dFloatShares * s.dPrice;
            PassRatioColumns(row, record, s.dFloatShares > 0 && s.dPrice > 0 && value > 0, value,
                             s.dInAmount, s.dOutAmount, s.dNetAmount);
            break;
        }
        case 3:
            PassRatioColumns(row, record, s.dFloatShares > 0, s.dFloatShares, s.dInVolume,
                             s.dOutVolume, s.dNetVolume);
            break;
        default:
            break;
    }
    row.cells[9] = PassSigned(record, s.dNetVolumeRatio);
    return row;
}

std::vector<GridRow> BuildStockGridRows(const std::vector<StockFlowItem*>& stocks, int indicator,
                                        const ColorScheme& scheme) {
    std::vector<GridRow> rows;
    rows.reserve(stocks.size());
    for (size_t i = 0; i < stocks.size(); ++i) {
        if (!stocks[i]) continue;
        rows.push_back(BuildStockRow(*stocks[i], static_cast<int>(i), indicator, scheme));
    }
    return rows;
}
