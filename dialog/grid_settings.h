// The grids' remembered sorts and column widths, between the settings and
// the view state and grid panel.
#pragma once

#include "engine/view_state.h"
#include "engine/window_settings.h"
#include "listview/grid_panel.h"

// The kept sorts into the view state, the kept widths into the panel as
// the base its columns share a wider display over. A column the grid cannot
// sort by (the row numbers, or past its last column) reads as the
// statistic's order; a list of widths shorter than the grid's columns
// leaves the later columns their defaults, a longer one is not taken.
void ApplyGridSettings(const WindowSettings& kept, ViewState& view, GridPanel& grids);

// The sorts as the view state has them and the base widths of the panel's
// columns (the user's own drags, never the widths stretched to a wider
// display) into `settings`; a grid without columns keeps what it holds.
void CollectGridSettings(const ViewState& view, const GridPanel& grids, WindowSettings& settings);
