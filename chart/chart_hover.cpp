/*
 * Splits the plot into one hit area per item in view and turns pointer moves into hover changes
 * and repaint requests. TrackHover and LeaveHover compute the next state from the one passed in;
 * HoverTracker keeps just the hovered area between calls, while its caller holds the index and
 * passes it back. A keyboard highlight stores its slot the same way, so a pointer move inside that
 * slot leaves it in place.
 */
#include "chart/chart_hover.h"

#include <algorithm>

#include "chart/chart_geometry.h"

namespace chart {

std::vector<Rect> ItemHitAreas(const Rect& plot, const Rect& display, int count) {
    std::vector<Rect> areas;
    const double s = SlotWidth(Width(plot), count);
    if (s <= 0.0) return areas;
    areas.reserve(static_cast<size_t>(count));
    const int bottom = display.bottom - kRangeBarHeight;
    // Neighbours truncate the same product for their shared edge, so no column is lost or doubled:
    // 8 items on 100 columns start at 0, 12, 25, 37.
    for (int k = 0; k < count; ++k)
        areas.push_back(
            Rect{plot.left + Trunc(k * s), plot.top, plot.left + Trunc((k + 1) * s), bottom});
    return areas;
}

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
    // With no hover the area must be empty here; a leftover one would end the step before the
    // search.
    if (Contains(u.state.bar, p)) return u;
    const int k = HitBar(bars, count, p);
    u.state.index = k;
    if (k >= 0) {
        u.state.bar = bars[k];
        u.repaint = true;
    }
    return u;
}

HoverUpdate LeaveHover(const HoverState& current) {
    return HoverUpdate{HoverState{}, current.index >= 0};
}

Point HighlightAnchor(const Rect& slot, const Rect* bar) {
    // The lower bound wins: in a slot from 100 to 500, a bar top at 105 gives 120, and no bar
    // gives 300.
    const int y = bar ? bar->top : (slot.top + slot.bottom) / 2;
    return Point{(slot.left + slot.right) / 2,
                 std::max(slot.top + kTipAnchorRise, std::min(y, slot.bottom))};
}

HoverUpdate HoverTracker::Track(int hover, const std::vector<Rect>& slots, int count, Point p) {
    // A hover the view has dropped (its item left the view) has no area: the
    // pointer over that place again is a new hover.
    const Rect hovered = hover < 0 ? Rect{} : m_area;
    const HoverUpdate update = TrackHover(HoverState{hover, hovered}, slots, count, p);
    m_area = update.state.bar;
    return update;
}

HoverUpdate HoverTracker::Leave(int hover) {
    const HoverUpdate update = LeaveHover(HoverState{hover, m_area});
    m_area = update.state.bar;
    return update;
}

Point HoverTracker::Highlight(int hover, const std::vector<Rect>& slots, const Rect* bar) {
    if (hover < 0 || hover >= static_cast<int>(slots.size())) {
        m_area = Rect{};
        return Point{};
    }
    m_area = slots[static_cast<size_t>(hover)];
    return HighlightAnchor(m_area, bar);
}

}  // namespace chart
