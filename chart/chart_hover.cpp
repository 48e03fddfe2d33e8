#include "chart/chart_hover.h"

namespace chart {

int HitBar(const std::vector<Rect>& bars, int count, Point p) {
    for (int k = 0; k < count && k < static_cast<int>(bars.size()); ++k)
        if (Contains(bars[k], p)) return k;
    return -1;
}

HoverUpdate TrackHover(const HoverState& current, const std::vector<Rect>& bars, int count,
                       Point p) {
    HoverUpdate u{current, false};
    if (bars.empty()) return u;
    if (u.state.index >= 0 && !Contains(u.state.bar, p)) {
        u.repaint = true;  // removes the tip
        u.state = HoverState{};
    }
    if (Contains(u.state.bar, p)) return u;
    const int k = HitBar(bars, count, p);
    u.state.index = k;
    if (k >= 0) {
        u.state.bar = bars[k];
        u.repaint = true;
    }
    return u;
}

}  // namespace chart
