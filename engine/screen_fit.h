// Bringing a window's rectangle into a screen area: kept where it is when it
// fits, otherwise shrunk to the area's size at most and moved the least
// distance that puts it inside; and whether a kept placement leaves the
// window's title bar where the mouse can take it.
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

// How much of a window's top a placement must leave on a work area: a strip
// of its title bar the mouse can take to move it.
constexpr int kTitleBarShownWidth = 100;
constexpr int kTitleBarShownHeight = 30;

// True when the top kTitleBarShownHeight rows of `window` meet `area` in at
// least kTitleBarShownWidth x kTitleBarShownHeight pixels.
bool TitleBarShows(const ScreenRect& window, const ScreenRect& area);

// `window`'s size, clamped to `area`'s, centred in `area`.
ScreenRect CentreInArea(const ScreenRect& window, const ScreenRect& area);
