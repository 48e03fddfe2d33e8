// How a handle drag changes the items in view: at most one item per mouse
// message, comparing the pointer with the handle as last painted.
#pragma once

#include "engine/item_range.h"

namespace chart {

// The items in view (see engine/item_range.h).
using ChartRange = ItemRange;
using ::ClampRange;

enum class DragHandle { Left, Right };

// Every item may have the widest slot; no narrower view is useful.
constexpr double kFullSlotWidth = 50.0;

// One mouse message of a drag. `handleX` is the held handle's x as last
// painted, `pitch` the range pitch and `chartWidth` the plot width of that
// paint.
// Left handle: pointer left of it, one more item at the left (while first > 0);
// more than one pitch right of it, one item less at the left (while
// chartWidth / count is below 50).
// Right handle: pointer left of it, one item less at the right (same limit);
// more than one pitch right of it, one more item at the right (while the last
// item is not in view).
// The range never drops below one item and always stays within the list.
ChartRange DragStep(ChartRange range, DragHandle handle, int handleX, double pitch, int chartWidth,
                    int pointerX);

}  // namespace chart
