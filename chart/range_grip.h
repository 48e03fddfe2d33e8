// The range bar under the mouse, the same for the ranking chart's items and
// the 逐日 display's days: where its handles and track stand as last laid
// out, what a press takes hold of, and how a held handle or the held thumb
// follows the pointer. Portable.
#pragma once

#include "chart/chart_types.h"
#include "chart/range_bar.h"
#include "chart/range_rules.h"

namespace chart {

class RangeGrip {
public:
    // The range bar of a layout: its handle lines and track, and the pitch
    // and plot width that turn a drag into a range.
    void Place(const RangeBar& bar, double pitch, int plotWidth);
    // No range bar laid out: a press takes hold of nothing.
    void Clear();

    // A press: on a handle or the thumb it takes hold of it; in the track
    // beside the thumb it returns `range` moved by a page toward the press;
    // otherwise `range` itself.
    ItemRange Press(const ItemRange& range, Point p);
    // One drag step of a move to `p` inside `display`: the held handle or
    // thumb follows the pointer from where it was pressed, however far it
    // moved in one message. Leaving the display area less 2 pixels lets go.
    // `range` itself when nothing is held.
    ItemRange Drag(const ItemRange& range, Point p, const Rect& display);
    void Release();

    bool Dragging() const { return m_held != Held::None; }
    bool DraggingLeft() const { return m_held == Held::Left; }
    bool DraggingRight() const { return m_held == Held::Right; }
    bool DraggingThumb() const { return m_held == Held::Thumb; }
    // A press on the chart has not been released yet: no hover meanwhile.
    bool ButtonDown() const { return m_buttonDown; }
    // `p` lies on the track.
    bool OnRangeBar(Point p) const;

    const Rect& LeftHandle() const { return m_leftHandle; }
    const Rect& RightHandle() const { return m_rightHandle; }
    const Rect& Track() const { return m_track; }
    double Pitch() const { return m_pitch; }
    int PlotWidth() const { return m_plotWidth; }

private:
    enum class Held { None, Left, Right, Thumb };
    Rect m_leftHandle;
    Rect m_rightHandle;
    Rect m_track;
    double m_pitch = 0.0;
    int m_plotWidth = 0;
    Held m_held = Held::None;
    bool m_buttonDown = false;
    // Where the held part was pressed, and the view then.
    int m_pressX = 0;
    ItemRange m_rangeAtPress;
};

}  // namespace chart
