// How the range bar changes the items in view: a held handle or the held
// thumb follows the pointer from where it was pressed, a press in the track
// beside the thumb moves the view by a page, and a narrowing stops once every
// item has the widest slot.
#pragma once

#include "engine/item_range.h"

namespace chart {

// The items in view (see engine/item_range.h).
using ChartRange = ItemRange;
using ::ClampRange;

enum class DragHandle { Left, Right };

// Every item may have the widest slot; no narrower view is useful.
constexpr double kFullSlotWidth = 50.0;

// The fewest items a narrowing of a view of `count` leaves in a plot
// `chartWidth` wide: as many as fill it with 50-pixel slots, at least one,
// and never more than the view holds already (a narrower view is kept).
int NarrowestCount(int chartWidth, int count);

// The count of a view of `count` items after `steps` zoom steps: narrower
// (steps > 0) by NarrowerCount each, not below NarrowestCount, or wider
// (steps < 0) by WiderCount each; the list's ends are ZoomedAround's.
int ZoomedCount(int chartWidth, int count, int steps);

// The items a pointer moved by `dx` pixels on a range bar of `pitch` pixels
// per item passes, to the nearest item; one item per pixel when the bar has
// no pitch (a plot of 20 pixels or less).
int ItemsMoved(int dx, double pitch);

// The view while a handle is held: `atPress` was the view when the handle
// was pressed, and the handle has moved by `items` since (negative: to the
// left). The left handle moves the view's first item, the right handle the
// end; the other end stays. The view keeps at least NarrowestCount items and
// stays within the list.
ChartRange DragHandleBy(ChartRange atPress, DragHandle handle, int items, int chartWidth);

// The view while the thumb is held: moved by `items`, keeping its count.
ChartRange DragThumbBy(ChartRange atPress, int items);

}  // namespace chart
