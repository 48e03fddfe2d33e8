#include "chart/chart_tips.h"

#include "chart/bar_names.h"
#include "chart/chart_format.h"

namespace chart {

int TipItemIndex(int hoverIndex, int count, int first, int listSize) {
    if (hoverIndex < 0 || hoverIndex >= count || first < 0) return -1;
    // 64 bits: first + hoverIndex cannot overflow.
    const long long item = static_cast<long long>(first) + hoverIndex;
    if (item >= listSize) return -1;
    return static_cast<int>(item);
}

double TipValue(int indicator, double value) {
    if (indicator == 0 || indicator == 1) return value * 0.0001;
    if (indicator == 2 || indicator == 3) return value;
    return 0.0;
}

std::string BlockTipText(const char* nameField, size_t fieldSize, double tipValue) {
    const std::string name = NameOfField(nameField, fieldSize);
    return Format(" %s(%.2lf)双击进入个股", name.c_str(), tipValue);
}

std::string StockTipText(const char* nameField, size_t fieldSize, double tipValue) {
    const std::string name = NameOfField(nameField, fieldSize);
    return Format(" %s(%.2lf)双击进入分析图", name.c_str(), tipValue);
}

Rect TipBox(Point mouse, int textWidth, const Rect& display) {
    const int w = textWidth + 2;
    if (mouse.x + w > display.right)
        return Rect{mouse.x - w, mouse.y - kTipHeight, mouse.x, mouse.y};
    return Rect{mouse.x, mouse.y - kTipHeight, mouse.x + w, mouse.y};
}

}  // namespace chart
