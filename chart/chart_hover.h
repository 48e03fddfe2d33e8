// Which bar the mouse is over, and how hovering changes the tip state.
#pragma once

#include <vector>

#include "chart/chart_types.h"

namespace chart {

// The position in view of the first bar that contains `p` (PtInRect), looking
// at k < count and k < bars.size(); -1 when none does.
int HitBar(const std::vector<Rect>& bars, int count, Point p);

// The hover state of one level: position in view of the bar whose tip shows
// (-1 for none) and that bar's rectangle ({0,0,0,0} for none).
struct HoverState {
    int index = -1;
    Rect bar;
    friend bool operator==(const HoverState& a, const HoverState& b) {
        return a.index == b.index && a.bar == b.bar;
    }
};

struct HoverUpdate {
    HoverState state;
    bool repaint = false;  // invalidate the display area (the tip changes)
};

// One hover-tracking step of a mouse move over the display area, given the
// level's bar rectangles of the last paint and its count. Moving within the
// hovered bar changes nothing; leaving it, or entering another bar, asks for
// a repaint. No bars (none painted since the last reset): nothing changes.
HoverUpdate TrackHover(const HoverState& current, const std::vector<Rect>& bars, int count,
                       Point p);

}  // namespace chart
