// The bars of the items in view: their rectangles (kept by the dialog for the
// hover and double-click tests) and what fills them.
#pragma once

#include <vector>

#include "chart/chart_palette.h"
#include "chart/chart_primitives.h"
#include "chart/chart_types.h"
#include "chart/signed_axis.h"

namespace chart {

struct Bar {
    Rect rect;            // {x, P.bottom - trunc(h), x + trunc(s) - 1, P.bottom}
    double height = 0.0;  // h = abs(v) * (P.bottom - P.top) / S, before truncation
};

// The bars of the values in view (entry k is list entry first + k), slot k
// starting at P.left + trunc(k * s) + 1. Empty when the scale is 0 or less:
// then nothing is drawn and the dialog keeps the rectangles it has.
std::vector<Bar> BarLayout(const Rect& plot, double scale, const std::vector<double>& values);

// Signed bars over `span` (low < 0): value v's bar is trunc(|v| * H / (high -
// low)) rows high, standing on the zero row (ending just above it) when v is
// above 0, hanging from the row below it when v is below 0, never past the
// plot's bottom; a value of 0 has an empty bar on the zero row. Empty when
// the span is empty.
std::vector<Bar> SignedBarLayout(const Rect& plot, const ValueSpan& span,
                                 const std::vector<double>& values);

// A stock bar is one solid fill: UpColor above 0, DownColor otherwise.
Color StockBarColor(double value, const ChartPalette& palette);

// What a block needs beyond its value: its member counts.
struct BlockBarCounts {
    int stockCount = 0;  // nStockCount
    int upCount = 0;     // nUpCount
    int downCount = 0;   // nDownCount
};

// The block bar's gradient parts, painted over its LevelColor fill: the share
// of the value's own sign at the top, running from its colour to LevelColor,
// the other share at the bottom, from LevelColor to its colour. None for a
// block without stocks.
std::vector<Gradient> BlockBarGradients(const Bar& bar, double value, const BlockBarCounts& counts,
                                        const ChartPalette& palette);

// A bar as the painter draws it: a solid fill, then the gradients over it.
struct BarPaint {
    Rect rect;
    Color fill = kBlack;
    std::vector<Gradient> gradients;
};

std::vector<BarPaint> StockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const ChartPalette& palette);
// The stock bars of a signed chart, coloured as above.
std::vector<BarPaint> SignedStockBarPaints(const Rect& plot, const ValueSpan& span,
                                           const std::vector<double>& values,
                                           const ChartPalette& palette);

// `counts[k]` belongs to `values[k]`; a missing entry counts as a block
// without stocks.
std::vector<BarPaint> BlockBarPaints(const Rect& plot, double scale,
                                     const std::vector<double>& values,
                                     const std::vector<BlockBarCounts>& counts,
                                     const ChartPalette& palette);
// The block bars of a signed chart: whichever way a bar points, the rising
// stocks' share is at its top, running from UpColor, and the falling
// stocks' share at its bottom, running to DownColor, so the share of the
// bar's own sign is at its outer end.
std::vector<BarPaint> SignedBlockBarPaints(const Rect& plot, const ValueSpan& span,
                                           const std::vector<double>& values,
                                           const std::vector<BlockBarCounts>& counts,
                                           const ChartPalette& palette);

}  // namespace chart
