/*
 * Turns mouse presses and moves on the range bar into new item ranges. Place stores the geometry
 * that Press tests against; Press records what is held, the pointer's x and the range, and Drag
 * computes from that record until Release.
 */
#include "chart/range_grip.h"

namespace chart {

// A hold survives a new layout, since the held part, press position and range at press stay
// untouched.
void RangeGrip::Place(const RangeBar& bar, double pitch, int plotWidth) {
    m_leftHandle = bar.leftHandleLine;
    m_rightHandle = bar.rightHandleLine;
    m_track = bar.track;
    m_pitch = pitch;
    m_plotWidth = plotWidth;
}

void RangeGrip::Clear() {
    m_leftHandle = m_rightHandle = m_track = Rect{};
    m_pitch = 0.0;
    m_plotWidth = 0;
}

ItemRange RangeGrip::Press(const ItemRange& range, Point p) {
    m_buttonDown = true;
    m_held = Held::None;
    switch (RangeBarPartAt(m_leftHandle, m_rightHandle, m_track, p)) {
        case RangeBarPart::LeftHandle:
            m_held = Held::Left;
            break;
        case RangeBarPart::RightHandle:
            m_held = Held::Right;
            break;
        case RangeBarPart::Thumb:
            m_held = Held::Thumb;
            break;
        case RangeBarPart::TrackBefore:
            // Paging leaves nothing held, so later moves return their range unchanged until
            // another press.
            return MovedByPages(range, -1);
        case RangeBarPart::TrackAfter:
            return MovedByPages(range, 1);
        case RangeBarPart::None:
            break;
    }
    m_pressX = p.x;
    m_rangeAtPress = range;
    return range;
}

ItemRange RangeGrip::Drag(const ItemRange& range, Point p, const Rect& display) {
    // Letting go here is final: coming back inside does not resume the drag.
    if (Dragging() && !Contains(DragZone(display), p)) Release();
    if (!Dragging()) return range;
    // From the press, with the pitch of the layout: the grip stays under the
    // pointer, and the items it passed in one move count.
    const int items = ItemsMoved(p.x - m_pressX, m_pitch);
    if (m_held == Held::Thumb) return DragThumbBy(m_rangeAtPress, items);
    const DragHandle handle = m_held == Held::Left ? DragHandle::Left : DragHandle::Right;
    return DragHandleBy(m_rangeAtPress, handle, items, m_plotWidth);
}

void RangeGrip::Release() {
    m_buttonDown = false;
    m_held = Held::None;
}

bool RangeGrip::OnRangeBar(Point p) const {
    return Width(m_track) > 0 && Height(m_track) > 0 && Contains(m_track, p);
}

}  // namespace chart
