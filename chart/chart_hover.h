// Which bar the mouse is over, and how hovering changes the tip state.
#pragma once

#include <vector>

#include "chart/chart_types.h"

namespace chart {

// The rows at the bottom of the display area that the range bar holds.
constexpr int kRangeBarHeight = 20;

// The area of item k in view that a hover or double-click hits: its whole
// slot, {P.left + trunc(k * s), P.top, P.left + trunc((k + 1) * s),
// D.bottom - 20}, from the top of the plot down through its name to the
// range bar, so that an item is reached however short its bar. Next slots
// touch, and each holds its bar and its name. Empty for no items.
std::vector<Rect> ItemHitAreas(const Rect& plot, const Rect& display, int count);

// The position in view of the first area that contains `p` (PtInRect),
// looking at k < count and k < areas.size(); -1 when none does.
int HitBar(const std::vector<Rect>& areas, int count, Point p);

// The hover state of one level: position in view of the item whose tip shows
// (-1 for none) and that item's hit area ({0,0,0,0} for none).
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
// level's hit areas of the last layout and its count. Moving within the
// hovered area changes nothing; leaving it, or entering another, asks for a
// repaint. No areas (none laid out since the last reset): nothing changes.
HoverUpdate TrackHover(const HoverState& current, const std::vector<Rect>& bars, int count,
                       Point p);

// The pointer has left the display area or the window: the tip goes.
HoverUpdate LeaveHover(const HoverState& current);

// The rows above a highlighted item's anchor that its tip takes.
constexpr int kTipAnchorRise = 20;

// Where the tip of an item highlighted by the keyboard stands: over the
// middle of its slot, at the top of its bar (`bar`, null where none is
// drawn; else the middle of the slot), kept low enough in the slot for the
// tip's box above it.
Point HighlightAnchor(const Rect& slot, const Rect* bar);

// The hover of one chart, the ranking chart's items or the 逐日 display's
// days alike: the hovered position itself belongs to the view state; this
// keeps the hit area it was found in, so moves within it change nothing.
class HoverTracker {
public:
    // One step of a pointer move over the display area, from the view's
    // hover `hover`, over the slots laid out last.
    HoverUpdate Track(int hover, const std::vector<Rect>& slots, int count, Point p);
    // The pointer has left the display area or the window.
    HoverUpdate Leave(int hover);
    // The keyboard's highlight at `hover` takes its slot's hit area, as a
    // hover by the pointer would; returns its tip's anchor, {0, 0} (and no
    // area) when no such slot is laid out.
    Point Highlight(int hover, const std::vector<Rect>& slots, const Rect* bar);
    void Forget() { m_area = Rect{}; }
    // The hit area of the hovered item; empty for none.
    const Rect& Area() const { return m_area; }

private:
    Rect m_area;
};

}  // namespace chart
