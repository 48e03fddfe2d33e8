#include "listview/grid_heads.h"

#include "engine/flow_items.h"
#include "hostapi/host_types.h"

namespace {

const char* const kDescendingMark = " ↓";
const char* const kAscendingMark = " ↑";

// The row-number column shows up to four digits; the figure columns the
// widest figures two decimals and a sign give at 亿 ("-419634.39" for a
// year's inflow of a whole market), with room to spare in the fonts of
// both locales.
constexpr int16_t kRowNumberWidth = 40;
constexpr int16_t kNameWidth = 90;
constexpr int16_t kCodeWidth = 70;
constexpr int16_t kFigureWidth = 100;

std::string InUnit(const char* text, const std::string& unit) { return text + ("(" + unit + ")"); }

// Columns in, out and net: "净额" under the amount indicators, "净量" under
// the volume ones, each with its unit (per cent under the ratios); no suffix
// without an indicator.
void FlowHeads(std::vector<GridHead>& heads, const FigureColumns& c, int indicator,
               const GridUnits& units) {
    const bool amounts = indicator == kIndicatorNetAmount ||
                         indicator == kIndicatorNetAmountRatio ||
                         indicator == kIndicatorNetAmountShare;
    const char* const net = amounts ? "净额" : "净量";
    switch (indicator) {
        case kIndicatorNetAmount:
        case kIndicatorNetVolume:
            heads[c.in].text = InUnit("流入", units.flows[0].label);
            heads[c.out].text = InUnit("流出", units.flows[1].label);
            heads[c.net].text = InUnit(net, units.flows[2].label);
            break;
        case kIndicatorNetAmountRatio:
        case kIndicatorNetVolumeRatio:
        case kIndicatorNetAmountShare:
            heads[c.in].text = InUnit("流入", "%");
            heads[c.out].text = InUnit("流出", "%");
            heads[c.net].text = InUnit(net, "%");
            break;
        default:
            heads[c.in].text = "流入";
            heads[c.out].text = "流出";
            heads[c.net].text = "净量";
            break;
    }
}

}  // namespace

std::vector<GridHead> BuildGridHeads(ListGrid grid, int indicator, const GridUnits& units) {
    const int count = ColumnCount(grid);
    std::vector<GridHead> heads(static_cast<size_t>(count));
    // Defaults for a figure column; the lines after the loop must follow it, or these values would
    // overwrite theirs. The row-number head gets no text at all.
    for (int k = 0; k < count; ++k) {
        GridHead& head = heads[static_cast<size_t>(k)];
        head.nWidth = kFigureWidth;
        head.nSetting = 2;
        head.bSwitchA = k > kNameColumn ? 1 : 0;
        head.bSwitchB = k > kNameColumn ? 1 : 0;
        head.nKind = kColumnNumber;
        head.nSetting2 = 0;
    }
    heads[kRowNumberColumn].nWidth = kRowNumberWidth;
    heads[kRowNumberColumn].nKind = kColumnRowNumber;
    heads[kNameColumn].nWidth = kNameWidth;
    heads[kNameColumn].nKind = kColumnText;
    if (grid == ListGrid::Block) {
        heads[kNameColumn].text = "分类";
        heads[kCountColumn].text = "增仓/总计";
        // Shown as text because it holds two numbers in one cell; it keeps the figure width.
        heads[kCountColumn].nKind = kColumnText;
    } else {
        heads[kNameColumn].text = "名称";
        heads[kCodeColumn].text = "代码";
        heads[kCodeColumn].nKind = kColumnText;
        heads[kCodeColumn].nWidth = kCodeWidth;
        heads[kPriceColumn].text = "最新";
    }
    // The same field lands in different places: change is column 3 in the block grid and 4 in the
    // stock grid.
    const FigureColumns& c = FiguresOf(grid);
    heads[c.change].text = "涨幅(%)";
    heads[c.volume].text = InUnit("成交量", units.volume.label);
    heads[c.turnover].text = "换手率(%)";
    FlowHeads(heads, c, indicator, units);
    heads[c.netVolumeRatio].text = "占流通盘比例(%)";
    return heads;
}

std::vector<GridHead> BuildGridHeads(ListGrid grid, int indicator) {
    // Empty magnitudes stand in for the figures, as there are no rows to measure.
    return BuildGridHeads(grid, indicator, ChooseUnits(ColumnMagnitudes{}, indicator));
}

bool IsSortableColumn(ListGrid grid, int column) {
    // Columns 1 to 9 in the block grid, 1 to 10 in the stock grid.
    return column > kRowNumberColumn && column < ColumnCount(grid);
}

SortedHead SortedHeadOf(ListGrid grid, int indicator, const GridSort& sort) {
    if (IsSortableColumn(grid, sort.column)) return SortedHead{sort.column, sort.ascending};
    if (!IsIndicator(indicator)) return SortedHead{};
    return SortedHead{FiguresOf(grid).net, false};
}

void MarkSortedHead(std::vector<GridHead>& heads, const SortedHead& sorted) {
    if (sorted.column < 0 || static_cast<size_t>(sorted.column) >= heads.size()) return;
    heads[static_cast<size_t>(sorted.column)].text +=
        sorted.ascending ? kAscendingMark : kDescendingMark;
}

std::string HeadTextWithoutMark(const std::string& text) {
    for (const char* mark : {kDescendingMark, kAscendingMark}) {
        const size_t n = std::char_traits<char>::length(mark);
        // Only the end is compared and the length is tested first, so shorter texts pass through
        // unchanged. "最新 ▼" gives "最新"; one mark is removed at most.
        if (text.size() >= n && text.compare(text.size() - n, n, mark) == 0)
            return text.substr(0, text.size() - n);
    }
    return text;
}
