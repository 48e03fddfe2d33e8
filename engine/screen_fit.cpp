/*
 * Each axis is handled alone: the horizontal and vertical spans go through the same arithmetic and
 * are then joined again. Spans are half-open, and edges are widened to 64 bits before they are
 * subtracted, so extreme coordinates cannot overflow.
 */
#include "engine/screen_fit.h"

#include <algorithm>

namespace {
// One axis: the span [low, high) moved and shrunk into [areaLow, areaHigh).
void FitAxis(int low, int high, int areaLow, int areaHigh, int& outLow, int& outHigh) {
    // Differences in 64 bits: the inputs may span the whole int range.
    const long long areaSize = std::max(0LL, static_cast<long long>(areaHigh) - areaLow);
    const long long size = std::min(areaSize, std::max(0LL, static_cast<long long>(high) - low));
    long long start = low;
    // In an area of [0, 100) a window at [80, 130) starts at 50. The low edge is checked last: an
    // inverted area can pull the start below areaLow, and the next line puts it back.
    if (start + size > areaHigh) start = static_cast<long long>(areaHigh) - size;
    if (start < areaLow) start = areaLow;
    outLow = static_cast<int>(start);
    outHigh = static_cast<int>(start + size);
}
}  // namespace

ScreenRect FitIntoArea(const ScreenRect& window, const ScreenRect& area) {
    ScreenRect out;
    FitAxis(window.left, window.right, area.left, area.right, out.left, out.right);
    FitAxis(window.top, window.bottom, area.top, area.bottom, out.top, out.bottom);
    return out;
}

bool TitleBarShows(const ScreenRect& window, const ScreenRect& area) {
    const long long top = std::max<long long>(window.top, area.top);
    // At most the strip's height below window.top, so the height test needs every row of the strip
    // inside the area; one row above area.top fails.
    const long long bottom =
        std::min<long long>(static_cast<long long>(window.top) + kTitleBarShownHeight, area.bottom);
    const long long left = std::max<long long>(window.left, area.left);
    const long long right = std::min<long long>(window.right, area.right);
    return window.bottom > window.top && bottom - top >= kTitleBarShownHeight &&
           right - left >= kTitleBarShownWidth;
}

ScreenRect CentreInArea(const ScreenRect& window, const ScreenRect& area) {
    const auto axis = [](long long low, long long high, long long areaLow, long long areaHigh,
                         int& outLow, int& outHigh) {
        const long long areaSize = std::max(0LL, areaHigh - areaLow);
        const long long size = std::min(areaSize, std::max(0LL, high - low));
        // An odd pixel left over goes after the window: 50 in [0, 101) gives [25, 75).
        outLow = static_cast<int>(areaLow + (areaSize - size) / 2);
        outHigh = static_cast<int>(outLow + size);
    };
    ScreenRect out;
    axis(window.left, window.right, area.left, area.right, out.left, out.right);
    axis(window.top, window.bottom, area.top, area.bottom, out.top, out.bottom);
    return out;
}
