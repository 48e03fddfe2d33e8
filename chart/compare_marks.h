// The marks of the blocks picked for the 逐日 comparison in the ranking
// chart: a strip along the top of the plot over each picked block's bar, in
// the colour its line has in the comparison, so the chart shows what is
// picked before the 逐日 display is opened.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_types.h"

namespace chart {

struct CompareMark {
    Rect rect;
    Color fill = 0;
};

// The rows of a mark's strip.
constexpr int kCompareMarkHeight = 5;

// One mark for every bar k (`bars[k]`, of the item named `names[k]`) whose
// name is at position i of `picked`: the bar's columns, the top
// kCompareMarkHeight rows of `plot`, CompareColor(i).
std::vector<CompareMark> CompareMarks(const Rect& plot, const std::vector<Rect>& bars,
                                      const std::vector<std::string>& names,
                                      const std::vector<std::string>& picked);

}  // namespace chart
