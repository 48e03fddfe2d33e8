// The window's placement between the screen and the settings file: the file
// keeps the restored rectangle in screen coordinates and whether the window
// was maximised; a kept rectangle is shown only where its title bar can be
// taken with the mouse.
#pragma once

#include <windows.h>

#include "engine/window_settings.h"

// Where a kept rectangle (screen coordinates) is shown: as it is when the top
// of it shows on a monitor's work area (see TitleBarShows) and it is no
// larger than the desktop of all monitors, otherwise centred on the nearest
// monitor's work area, shrunk to it where larger.
RECT PlacementOnScreen(const RECT& kept);

// Places `window` as `kept` says, grown first to `minimum`. Hidden until the
// host shows it; maximised at once, since the host's show follows. False
// when the system refused it.
bool PlaceWindow(HWND window, const PlacementSettings& kept, SIZE minimum);

// The window's restored rectangle and maximised state, as the file keeps
// them; false when they cannot be read or lie outside the file's limits.
bool ReadWindowPlacement(HWND window, PlacementSettings& out);
