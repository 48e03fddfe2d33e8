// Plain geometry types of the chart: client coordinates in pixels and colours
// as 0x00BBGGRR values, the layout of Win32's RECT, POINT and COLORREF, so the
// painter converts them one to one. Portable: no <windows.h>.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace chart {

// A rectangle covers left..right-1 and top..bottom-1, as a Win32 RECT.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

struct Size {
    int cx = 0;
    int cy = 0;
};

// A straight line from `from` that stops before `to`, as LineTo draws it.
struct Line {
    Point from;
    Point to;
};

using Color = uint32_t;  // 0x00BBGGRR

constexpr Color Rgb(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);

// Win32 PtInRect: left and top inside, right and bottom outside.
inline bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline Rect Shrink(const Rect& r, int by) {
    return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

inline int Width(const Rect& r) { return r.right - r.left; }
inline int Height(const Rect& r) { return r.bottom - r.top; }

// Conversion of a double to int by truncation toward zero. NaN gives 0 and
// values beyond int's range give its limits, so a bad host value can never
// reach an undefined conversion.
inline int Trunc(double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// Width in pixels of a GBK text in the font the painter has selected; the
// painter passes a GetTextExtentPoint32 wrapper, tests a fixed-pitch stand-in.
using TextWidthFn = std::function<int(const std::string&)>;

}  // namespace chart
