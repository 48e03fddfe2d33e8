// The scheme colours the chart reads, taken from the host's scheme once per
// paint, and the colours of its backgrounds: fixed dark tones under a dark
// scheme, light tones derived from the scheme's background under a light one.
#pragma once

#include "chart/chart_types.h"
#include "engine/scheme_colors.h"
#include "hostapi/scheme.h"

namespace chart {

struct ChartPalette {
    Color back = kBlack;   // display background; tip text
    Color axis = kBlack;   // axis lines, dotted value lines, value labels
    Color up = kBlack;     // inflow, positive values, right handle
    Color down = kBlack;   // outflow, negative values, left handle
    Color level = kBlack;  // block bar background
    Color title = kBlack;
    Color name = kBlack;  // bar names
    Color text = kBlack;  // the scheme's text colour
    // The plot background runs from plotTop to plotBottom; each half of the
    // range-bar track runs between trackEdge and trackMid, a line of
    // trackEdge between them.
    Color plotTop = kBlack;
    Color plotBottom = kBlack;
    Color trackEdge = kBlack;
    Color trackMid = kBlack;
    Color tipText = kBlack;  // on the tip's white box
};

constexpr Color kPlotTopColor = Rgb(27, 65, 77);
constexpr Color kTrackMidColor = Rgb(110, 110, 110);
constexpr Color kThumbMidColor = Rgb(51, 51, 51);

// How far the light tones step from a light background (out of 255): the
// plot's top, the track's middle, the track's edges.
constexpr int kLightPlotTopDarken = 32;
constexpr int kLightTrackMidDarken = 80;
constexpr int kLightTrackEdgeDarken = 16;

// Under a dark scheme the backgrounds are the fixed dark gradients; under a
// light one (the grids' rule, IsDarkColor) they are drawn in tones of its
// background, and the tip's text, which a dark scheme writes in its
// background colour, takes the scheme's text colour instead, since a light
// background would vanish on the white box.
inline ChartPalette PaletteFromScheme(const ColorScheme& scheme) {
    ChartPalette p;
    p.back = scheme[BackColor];
    p.axis = scheme[AxisColor];
    p.up = scheme[UpColor];
    p.down = scheme[DownColor];
    p.level = scheme[LevelColor];
    p.title = scheme[TitleColor];
    p.name = scheme[NameColor];
    p.text = scheme[TextColor];
    if (IsDarkColor(p.back)) {
        p.plotTop = kPlotTopColor;
        p.plotBottom = kBlack;
        p.trackEdge = kBlack;
        p.trackMid = kTrackMidColor;
        p.tipText = p.back;
    } else {
        const Color back = p.back & 0xFFFFFFu;
        p.plotTop = DarkenColor(kLightPlotTopDarken, back);
        p.plotBottom = back;
        p.trackEdge = DarkenColor(kLightTrackEdgeDarken, back);
        p.trackMid = DarkenColor(kLightTrackMidDarken, back);
        p.tipText = p.text;
    }
    return p;
}

}  // namespace chart
