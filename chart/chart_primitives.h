// Geometry of the chart's two drawing primitives: the vertical gradient,
// painted as solid horizontal bands, and the arrow marker.
#pragma once

#include <optional>
#include <vector>

#include "chart/chart_types.h"

namespace chart {

// A vertical gradient to paint: `top` colour at the top of `rect`, `bottom`
// colour at its bottom.
struct Gradient {
    Rect rect;
    Color top = kBlack;
    Color bottom = kBlack;
};

// One solid band of a gradient; the painter fills it with a pattern copy.
struct ColorBand {
    Rect rect;
    Color color = kBlack;
};

// The bands of a gradient over `rc`, from the bottom up. Each band is
// max(H / 128, 1) rows high (H = rc's height); the last one takes exactly the
// top colour and, when H is no multiple of the band height, reaches above rc.
// Nothing for a rectangle of no height.
std::vector<ColorBand> GradientBands(const Rect& rc, Color top, Color bottom);
inline std::vector<ColorBand> GradientBands(const Gradient& g) {
    return GradientBands(g.rect, g.top, g.bottom);
}

// An arrow marker: a filled triangle (its point first) and a filled shaft.
struct ArrowShape {
    Point triangle[3];
    Rect shaft;
};

// The arrow in `rc` pointing left for 'L' or 'l', right for 'R' or 'r';
// nothing for any other direction.
std::optional<ArrowShape> ArrowGeometry(const Rect& rc, char direction);

// An arrow to draw in one colour, pen and brush alike.
struct Arrow {
    Rect rect;
    Color color = kBlack;
    char direction = 'L';
};

}  // namespace chart
