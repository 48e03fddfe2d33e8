// Tour steps on the block list's grid: its rows sorted by head clicks on
// another column, and the grid's right-click menu, pictured while it is open.
#pragma once

#include <vector>

#include "host/terminal/tour.h"

// Appends "sorted-list" and "grid-menu" to `steps`; they start from any view
// of the block level and show the block list.
void AddGridTourSteps(std::vector<TourStep>& steps);
