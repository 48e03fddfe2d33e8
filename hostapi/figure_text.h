// How a figure is written wherever the window shows one as text: the grid
// library's number cells, the module's ratios (grid, tip, axis, status line)
// and the export, which writes the grid as shown. Two decimals from 0.01 on;
// below that three significant digits (0.00270, 0.000123), so a small figure
// is told apart from zero, down to a dozen decimals, below which it is 0.00;
// never a negative zero ("-0.00", "-0.00000"); a NaN or an infinity as 0.00.
// Header only: the grid library shares it without the engine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Past this many decimals a figure is no figure of the host's data but noise.
constexpr int kMostFigureDecimals = 12;

// The decimals FigureText writes `value` with (before atLeastDecimals).
inline int FigureDecimals(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0 && magnitude < 0.01)) return 2;  // NaN too
    // Three significant digits: 0.00270 has its first at the third place.
    return -static_cast<int>(std::floor(std::log10(magnitude))) + 2;
}

// `atLeastDecimals` (at most a dozen) keeps that many decimals also where
// fewer would do: the labels of one axis all take as many as its step needs.
inline std::string FigureText(double value, int atLeastDecimals = 2) {
    if (!std::isfinite(value)) return "0.00";
    const int own = FigureDecimals(value);
    if (own > kMostFigureDecimals) return "0.00";
    const int decimals = std::min(std::max(own, atLeastDecimals), kMostFigureDecimals);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    for (const char* c = text; *c; ++c)
        if (*c >= '1' && *c <= '9') return text;
    return "0.00";  // written as zero, whatever its sign
}
