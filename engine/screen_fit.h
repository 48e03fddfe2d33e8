// Bringing a window's rectangle into a screen area: kept where it is when it
// fits, otherwise shrunk to the area's size at most and moved the least
// distance that puts it inside.
#pragma once

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// `window` moved (and shrunk where larger) to lie within `area`. An inverted
// window counts as empty; an empty or inverted area gives the area's top-left
// corner with the window's size clamped to zero.
ScreenRect FitIntoArea(const ScreenRect& window, const ScreenRect& area);
