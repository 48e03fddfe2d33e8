// One chart paint as a whole: everything the chart branch of the paint
// handler draws, in drawing order, and the members it keeps for the mouse
// handlers (pitch, chart width, bar rectangles, handle lines).
#pragma once

#include <string>
#include <vector>

#include "chart/chart_bars.h"
#include "chart/chart_geometry.h"
#include "chart/range_bar.h"
#include "chart/range_rules.h"

namespace chart {

struct ChartSceneInput {
    Rect display;        // D
    int indicator = -1;  // combo selection; -1 for none
    bool blockLevel = true;
    ChartRange range;  // sound (ClampRange), with total > 0
    // Of the items in view, entry k for list entry range.first + k:
    std::vector<double> values;               // v; 0 without an indicator
    std::vector<BlockBarCounts> blockCounts;  // block level only
    std::vector<std::string> names;           // vertical name texts
    TextWidthFn labelTextWidth;               // measures in ChartFont
    Size outflowTextSize;                     // "流出" in ListFont
    ChartPalette palette;
};

struct NameLabel {
    std::string text;  // one character a line, DT_CENTER | DT_WORDBREAK
    Rect rect;
};

struct ChartScene {
    double scale = 0.0;            // S
    ChartFrame frame;              // drawn first
    Rect nameBand;                 // A
    double pitch = 0.0;            // kept as m_dBarPitch
    int chartWidth = 0;            // kept as m_nChartWidth
    std::vector<NameLabel> names;  // NameColor; none when slots are below 15 px
    // Empty when S <= 0: no bars are drawn and the kept rectangles stay.
    std::vector<BarPaint> bars;
    RangeBar rangeBar;  // its handle lines are kept as m_rcLeftHandle, m_rcRightHandle
};

ChartScene ComposeChartScene(const ChartSceneInput& input);

// The values of the items in view of a list of record pointers; a null entry
// counts as 0. `range` must be sound for `list` (ClampRange with its size).
template <class Item, class ValueOf>
std::vector<double> ValuesInView(const std::vector<Item*>& list, const ChartRange& range,
                                 ValueOf valueOf) {
    std::vector<double> values;
    for (int i = range.first; i < range.first + range.count && i < static_cast<int>(list.size());
         ++i)
        values.push_back(list[static_cast<size_t>(i)] ? valueOf(*list[static_cast<size_t>(i)])
                                                      : 0.0);
    return values;
}

}  // namespace chart
