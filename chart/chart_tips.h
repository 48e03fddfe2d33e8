// The hover tip: its text and the white box it sits in at the mouse position.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "chart/chart_types.h"
#include "chart/chart_units.h"

namespace chart {

// The list entry a hover index refers to: first + hoverIndex, or -1 when the
// index is not in view ([0, count)) or the entry is not in the list.
int TipItemIndex(int hoverIndex, int count, int first, int listSize);

// The tip's figure: the stored value in `unit` with two decimals and the
// unit's label ("1.23亿元", "-456.70万股", "0.77%"); empty without an
// indicator.
std::string TipFigure(int indicator, const ShownUnit& unit, double stored);

// " <name>  <statistic> <figure>  双击进入个股" for a block and
// " <name> <code>  <statistic> <figure>  双击进入分析图" for a stock, the name
// and code read from their record fields without passing their ends; without
// a statistic (no indicator) the name is followed by the action alone.
std::string BlockTipText(const char* nameField, size_t nameSize, const std::string& statistic,
                         const std::string& figure);
std::string StockTipText(const char* nameField, size_t nameSize, const char* codeField,
                         size_t codeSize, const std::string& statistic, const std::string& figure);

template <size_t N>
std::string BlockTipText(const char (&name)[N], const std::string& statistic,
                         const std::string& figure) {
    return BlockTipText(name, N, statistic, figure);
}
template <size_t N, size_t M>
std::string StockTipText(const char (&name)[N], const char (&code)[M], const std::string& statistic,
                         const std::string& figure) {
    return StockTipText(name, N, code, M, statistic, figure);
}

constexpr int kTipHeight = 20;

// The tip box for a text `textWidth` pixels wide (in ChartFont): w = textWidth
// + 2, {x, y - 20, x + w, y} with its bottom-left at the mouse, or
// {x - w, y - 20, x, y} when x + w would pass the display area's right edge.
// The painter fills it white and writes the text DT_SINGLELINE | DT_VCENTER
// in BackColor.
Rect TipBox(Point mouse, int textWidth, const Rect& display);

struct Tip {
    std::string text;
    Rect box;
};

inline Tip LayoutTip(std::string text, Point mouse, const Rect& display,
                     const TextWidthFn& textWidth) {
    const int w = textWidth(text);
    return Tip{std::move(text), TipBox(mouse, w, display)};
}

}  // namespace chart
