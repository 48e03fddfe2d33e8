// How a handle drag changes the items in view: at most one item per mouse
// message, comparing the pointer with the handle as last painted.
#pragma once

namespace chart {

// The items in view: list entries first .. first + count - 1 of total.
struct ChartRange {
    int first = 0;
    int count = 0;
    int total = 0;
    friend bool operator==(const ChartRange& a, const ChartRange& b) {
        return a.first == b.first && a.count == b.count && a.total == b.total;
    }
};

// The range made sound: 0 <= first, 1 <= count, first + count <= total (an
// empty list gives first 0 and count 0). The paint reads the first and the
// last item in view, so it clamps with this before it indexes the list.
ChartRange ClampRange(ChartRange range);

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
