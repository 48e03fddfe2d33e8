#include "chart/range_rules.h"

namespace chart {

namespace {

// The shrinking rules stop once every item has the widest slot, and at one
// item in any case.
bool MayShrink(const ChartRange& r, int chartWidth) {
    return r.count > 1 && static_cast<double>(chartWidth) / r.count < kFullSlotWidth;
}

}  // namespace

ChartRange DragStep(ChartRange range, DragHandle handle, int handleX, double pitch, int chartWidth,
                    int pointerX) {
    ChartRange r = ClampRange(range);
    if (r.total == 0) return r;
    const bool leftOfHandle = pointerX < handleX;
    const bool pastPitch = static_cast<double>(pointerX) > handleX + pitch;
    if (handle == DragHandle::Left) {
        if (leftOfHandle) {
            if (r.first > 0) {
                --r.first;
                ++r.count;
            }
        } else if (pastPitch && MayShrink(r, chartWidth)) {
            ++r.first;
            --r.count;
        }
    } else {
        if (leftOfHandle) {
            if (MayShrink(r, chartWidth)) --r.count;
        } else if (pastPitch && r.first + r.count < r.total) {
            ++r.count;
        }
    }
    return r;
}

}  // namespace chart
