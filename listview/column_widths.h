// How the columns of a grid share the width of the area it is placed in: a
// wider area gives the extra pixels to the growing columns in proportion to
// their base widths, so the columns fill it; a narrower one keeps the base
// widths and the grid scrolls.
#pragma once

#include <vector>

// Widths a base may hold: bad widths (from a settings file, or a column the
// user dragged shut) are brought into this range.
constexpr int kMinColumnWidth = 10;
constexpr int kMaxColumnWidth = 2000;

// `base` clamped into [kMinColumnWidth, kMaxColumnWidth] column by column.
std::vector<int> ClampColumnWidths(std::vector<int> base);

// Kept widths for a grid whose columns have the widths `defaults`: a shorter
// list (kept before the grid had its later columns) is completed with those
// columns' defaults; a longer one, or an empty one, is not taken (empty).
std::vector<int> CompleteColumnWidths(std::vector<int> kept, const std::vector<int>& defaults);

// The widths for an area `available` pixels wide. `grows[k]` says whether
// column k takes a share of the extra width (a column missing from `grows`
// does not). When the base widths already fill `available`, or no column
// grows, the base widths come back unchanged; otherwise the widths sum to
// `available` exactly, every share rounded down and the pixels left over
// given one each to the columns with the largest remainders (the leftmost
// first on a tie).
std::vector<int> ShareColumnWidths(const std::vector<int>& base, const std::vector<bool>& grows,
                                   int available);
