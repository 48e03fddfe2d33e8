#include "engine/screen_fit.h"

#include <algorithm>

namespace {
// One axis: the span [low, high) moved and shrunk into [areaLow, areaHigh).
void FitAxis(int low, int high, int areaLow, int areaHigh, int& outLow, int& outHigh) {
    // Differences in 64 bits: the inputs may span the whole int range.
    const long long areaSize = std::max(0LL, static_cast<long long>(areaHigh) - areaLow);
    const long long size = std::min(areaSize, std::max(0LL, static_cast<long long>(high) - low));
    long long start = low;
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
