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

// A drag goes on only while the mouse stays within the display area less a
// margin of 2 pixels.
Rect DragZone(const Rect& display);

}  // namespace chart
