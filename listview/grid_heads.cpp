#include "listview/grid_heads.h"

namespace {

const char* const kBlockHeadTexts[kGridColumns] = {
    "",          "分类", "增仓/总计", "涨幅(%)", "成交量(万)",
    "换手率(%)", "流入", "流出",      "净量",    "占流通盘比例(%)"};
const char* const kStockHeadTexts[kGridColumns] = {
    "",          "名称", "最新", "涨幅(%)", "成交量(万)",
    "换手率(%)", "流入", "流出", "净量",    "占流通盘比例(%)"};

}  // namespace

std::string FlowHeadSuffix(int indicator) {
    switch (indicator) {
        case 0:
        case 1:
            return "(万)";
        case 2:
        case 3:
            return "(%)";
        default:
            return "";
    }
}

std::array<GridHead, kGridColumns> BuildGridHeads(ListGrid grid, int indicator) {
    const char* const* texts = grid == ListGrid::Block ? kBlockHeadTexts : kStockHeadTexts;
    std::array<GridHead, kGridColumns> heads;
    for (int k = 0; k < kGridColumns; ++k) {
        GridHead& head = heads[k];
        head.text = texts[k];
        if (k >= 6 && k <= 8) head.text += FlowHeadSuffix(indicator);
        head.nWidth = k == 0 ? 40 : (k == 1 ? 90 : 100);
        head.nSetting = 2;
        head.bSwitchA = k > 1 ? 1 : 0;
        head.bSwitchB = k > 1 ? 1 : 0;
        if (k == 0) {
            head.nKind = kColumnRowNumber;
        } else if (k == 1 || (k == 2 && grid == ListGrid::Block)) {
            head.nKind = kColumnText;  // names, and the "增仓/总计" text
        } else {
            head.nKind = kColumnNumber;
        }
        head.nSetting2 = 0;
    }
    return heads;
}
