/*
 * Computes shapes from a rectangle by integer arithmetic and draws nothing itself: strips of
 * blended colour for a gradient, a triangle and a shaft for an arrow.
 */
#include "chart/chart_primitives.h"

#include <algorithm>
#include <cstdint>

namespace chart {

namespace {

// b + (t - b) * a / H in integer arithmetic; 64 bits so a tall rectangle
// cannot overflow the product.
int BlendChannel(int t, int b, int64_t a, int64_t H) {
    // Multiplied before dividing, since a / H alone would be 0 until a reaches H: t 200, b 100, a
    // 1, H 4 give 125.
    return static_cast<int>(b + (static_cast<int64_t>(t) - b) * a / H);
}

}  // namespace

std::vector<ColorBand> GradientBands(const Rect& rc, Color top, Color bottom) {
    std::vector<ColorBand> bands;
    const int64_t H = static_cast<int64_t>(rc.bottom) - rc.top;
    if (H <= 0) return bands;
    // Keeps the number of bands below 256: H 255 gives 255 bands of one row, H 300 gives 150 of
    // two.
    const int64_t step = std::max<int64_t>(H / 128, 1);
    bands.reserve(static_cast<size_t>((H + step - 1) / step));
    for (int64_t k = 1; (k - 1) * step < H; ++k) {
        // The cap makes the last blend exact: for H 257 the step is 2, and band 129 would reach
        // 258.
        const int64_t a = std::min(k * step, H);
        const Color color = Rgb(BlendChannel(RedOf(top), RedOf(bottom), a, H),
                                BlendChannel(GreenOf(top), GreenOf(bottom), a, H),
                                BlendChannel(BlueOf(top), BlueOf(bottom), a, H));
        const int bandTop = static_cast<int>(rc.top + H - k * step);
        bands.push_back(
            ColorBand{Rect{rc.left, bandTop, rc.right, static_cast<int>(bandTop + step)}, color});
    }
    return bands;
}

std::optional<ArrowShape> ArrowGeometry(const Rect& rc, char direction) {
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const int mx = rc.left + w / 2;
    const int my = rc.top + h / 2;
    const int q = h / 4;
    switch (direction) {
        case 'L':
        case 'l':
            return ArrowShape{{Point{rc.left, my}, Point{mx, rc.top}, Point{mx, rc.bottom}},
                              Rect{mx, rc.top + q, rc.right, rc.bottom - q}};
        case 'R':
        case 'r':
            // Measured from the right edge, so for an odd width the shaft overlaps the triangle by
            // a pixel: over 0 to 15 it ends at 8, the base at 7.
            return ArrowShape{{Point{rc.right, my}, Point{mx, rc.top}, Point{mx, rc.bottom}},
                              Rect{rc.left, rc.top + q, rc.right - w / 2, rc.bottom - q}};
        default:
            return std::nullopt;
    }
}

}  // namespace chart
