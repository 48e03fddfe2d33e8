// The range bar under the names: the thumb over the items in view, its two
// handles, and the areas where the mouse takes hold of them.
#pragma once

#include "chart/chart_palette.h"
#include "chart/chart_primitives.h"
#include "chart/chart_types.h"

namespace chart {

struct RangeBar {
    int leftX = 0;         // xL = A.left + 10 + trunc(first * pitch)
    int rightX = 0;        // xR = xL + trunc(count * pitch)
    Rect leftHandleLine;   // {xL, A.top, xL, A.bottom}: kept for presses
    Rect rightHandleLine;  // {xR, A.top, xR, A.bottom}: kept for presses
    Rect track;            // {A.left, A.bottom - 20, A.right, A.bottom}: kept for presses
    Gradient thumbUpper;   // painted first
    Gradient thumbLower;
    Arrow rightHandle;  // painted before the left handle
    Arrow leftHandle;
};

// `pitch` is the range pitch of this layout.
RangeBar RangeBarGeometry(const Rect& band, double pitch, int first, int count,
                          const ChartPalette& palette);

// Where a press takes hold of a handle, from the handle lines of the last
// paint: {xL - 9, yB - 17, xL + 1, yB - 3} and {xR - 1, yB - 17, xR + 9, yB - 3}.
Rect LeftHandleHitArea(const Rect& leftHandleLine);
Rect RightHandleHitArea(const Rect& rightHandleLine);

// What a press at a point of the range bar as last painted takes hold of:
// a handle (its hit area; where both overlap, the one on the pointer's side,
// the left between them), the thumb as drawn (from xL - 10 to xR + 10), or
// the track before or after the thumb. None outside the track.
enum class RangeBarPart { None, LeftHandle, RightHandle, Thumb, TrackBefore, TrackAfter };
RangeBarPart RangeBarPartAt(const Rect& leftHandleLine, const Rect& rightHandleLine,
                            const Rect& track, Point p);

// A drag goes on only while the mouse stays within the display area less a
// margin of 2 pixels.
Rect DragZone(const Rect& display);

}  // namespace chart
