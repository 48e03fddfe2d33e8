/*
 * Matches the bars in view against the picked names and gives each match a strip at the plot's
 * top, coloured by its place among the picks.
 */
#include "chart/compare_marks.h"

#include <algorithm>

#include "chart/daily_layout.h"

namespace chart {

std::vector<CompareMark> CompareMarks(const Rect& plot, const std::vector<Rect>& bars,
                                      const std::vector<std::string>& names,
                                      const std::vector<std::string>& picked) {
    std::vector<CompareMark> marks;
    if (picked.empty()) return marks;
    for (size_t k = 0; k < bars.size() && k < names.size(); ++k) {
        const auto at = std::find(picked.begin(), picked.end(), names[k]);
        if (at == picked.end()) continue;
        // The lower edge stops at plot.bottom when the plot is shorter than a mark.
        const Rect strip{bars[k].left, plot.top, bars[k].right,
                         std::min(plot.top + kCompareMarkHeight, plot.bottom)};
        marks.push_back(CompareMark{strip, CompareColor(static_cast<int>(at - picked.begin()))});
    }
    return marks;
}

}  // namespace chart
