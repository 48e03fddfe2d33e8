/*
 * Turns a hover index into a checked list entry, formats that entry's value and text, and places
 * the box for it. The figure is made first and handed to the text functions, which leave it out
 * when the statistic has no name.
 */
#include "chart/chart_tips.h"

#include "chart/bar_names.h"
#include "chart/chart_format.h"
#include "engine/display_units.h"
#include "engine/flow_items.h"

namespace chart {

int TipItemIndex(int hoverIndex, int count, int first, int listSize) {
    if (hoverIndex < 0 || hoverIndex >= count || first < 0) return -1;
    // 64 bits: first + hoverIndex cannot overflow.
    const long long item = static_cast<long long>(first) + hoverIndex;
    // With first 40 and hoverIndex 3 the entry is 43, which a list of 43 entries no longer holds.
    if (item >= listSize) return -1;
    return static_cast<int>(item);
}

std::string TipFigure(int indicator, const ShownUnit& unit, double stored) {
    if (!IsIndicator(indicator)) return std::string();
    const double shown = ShownValue(unit, stored);
    return (unit.percent ? FormatPercentFigure(shown) : FormatFixed2(shown)) + unit.label;
}

namespace {

// "  <statistic> <figure>", or nothing without a statistic.
std::string StatisticPart(const std::string& statistic, const std::string& figure) {
    if (statistic.empty()) return std::string();
    return "  " + statistic + " " + figure;
}

}  // namespace

std::string BlockTipText(const char* nameField, size_t nameSize, const std::string& statistic,
                         const std::string& figure) {
    return " " + NameOfField(nameField, nameSize) + StatisticPart(statistic, figure) +
           "  双击进入个股";
}

std::string StockTipText(const char* nameField, size_t nameSize, const char* codeField,
                         size_t codeSize, const std::string& statistic, const std::string& figure) {
    return " " + NameOfField(nameField, nameSize) + " " + NameOfField(codeField, codeSize) +
           StatisticPart(statistic, figure) + "  双击进入分析图";
}

Rect TipBox(Point mouse, int textWidth, const Rect& display) {
    const int w = textWidth + 2;
    // Near the right edge the box flips to the mouse's left: a 60 pixel text gives w = 62, and at
    // x = 750 with the edge at 800 the box spans 688 to 750.
    if (mouse.x + w > display.right)
        return Rect{mouse.x - w, mouse.y - kTipHeight, mouse.x, mouse.y};
    return Rect{mouse.x, mouse.y - kTipHeight, mouse.x + w, mouse.y};
}

}  // namespace chart
