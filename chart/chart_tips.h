// The hover tip: its text and the white box it sits in at the mouse position.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "chart/chart_types.h"

namespace chart {

// The list entry a hover index refers to: first + hoverIndex, or -1 when the
// index is not in view ([0, count)) or the entry is not in the list.
int TipItemIndex(int hoverIndex, int count, int first, int listSize);

// The value a tip shows: in units of 10 000 for indicators 0 and 1, as stored
// for 2 and 3, 0 without an indicator.
double TipValue(int indicator, double value);

// " %s(%.2lf)双击进入个股" for a block, " %s(%.2lf)双击进入分析图" for a
// stock, the name read from its record field without passing its end.
std::string BlockTipText(const char* nameField, size_t fieldSize, double tipValue);
std::string StockTipText(const char* nameField, size_t fieldSize, double tipValue);

template <size_t N>
std::string BlockTipText(const char (&name)[N], double tipValue) {
    return BlockTipText(name, N, tipValue);
}
template <size_t N>
std::string StockTipText(const char (&name)[N], double tipValue) {
    return StockTipText(name, N, tipValue);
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
