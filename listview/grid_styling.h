// Styling of one grid from the colour and font scheme at window creation, and
// the fonts made from scheme entries.
#pragma once

#include <windows.h>

#include "hostapi/scheme.h"
#include "vekctrl/grid_library.h"

// Applies the scheme's head, background, selection and alternate-row colours,
// the head font and the cell font `listFont` to `grid` (null: nothing).
void StyleGrid(VList* grid, const ColorScheme& colors, const FontScheme& fonts, HFONT listFont);

// A font made from a scheme entry (face and height, normal weight, swiss
// family). The caller owns and deletes it.
HFONT CreateSchemeFont(const FontScheme& fonts, FontEntry entry);
