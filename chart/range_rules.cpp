#include "chart/range_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace chart {

int NarrowestCount(int chartWidth, int count) {
    const int filling = std::max(1, static_cast<int>(std::floor(chartWidth / kFullSlotWidth)));
    return std::max(1, std::min(count, filling));
}

int ZoomedCount(int chartWidth, int count, int steps) {
    int n = count;
    if (steps > 0) {
        const int fewest = NarrowestCount(chartWidth, count);
        for (int i = 0; i < steps; ++i) n = std::max(fewest, NarrowerCount(n));
    } else {
        for (int i = 0; i < -steps; ++i) n = WiderCount(n);
    }
    return n;
}

int ItemsMoved(int dx, double pitch) {
    // A plot too narrow for its track (20 pixels or less) draws the bar
    // with no pitch: the held end then moves one item per pixel, so it can
    // still be dragged.
    const double perItem = pitch > 0.0 ? pitch : 1.0;
    const double items = std::round(dx / perItem);
    // A pitch of a fraction of a pixel over a long drag: still an int.
    return static_cast<int>(
        std::clamp(items, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

ChartRange DragHandleBy(ChartRange atPress, DragHandle handle, int items, int chartWidth) {
    ChartRange r = ClampRange(atPress);
    if (r.total == 0) return r;
    const int fewest = NarrowestCount(chartWidth, r.count);
    const long long end = static_cast<long long>(r.first) + r.count;
    if (handle == DragHandle::Left) {
        const long long first =
            std::clamp<long long>(r.first + static_cast<long long>(items), 0, end - fewest);
        r.first = static_cast<int>(first);
        r.count = static_cast<int>(end - first);
    } else {
        const long long newEnd = std::clamp<long long>(end + items, r.first + fewest, r.total);
        r.count = static_cast<int>(newEnd - r.first);
    }
    return r;
}

ChartRange DragThumbBy(ChartRange atPress, int items) {
    const ChartRange r = ClampRange(atPress);
    const long long first = static_cast<long long>(r.first) + items;
    return MovedTo(r, static_cast<int>(std::clamp<long long>(first, 0, r.total)));
}

}  // namespace chart
