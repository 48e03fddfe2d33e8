// Looking up a control among a window's own children by id and window class:
// the dialog's grids reuse ids of the template, so an id alone can name two.
#pragma once

#include <windows.h>

// The first direct child of `parent` with control id `id` and window class
// `cls` (compared without case); null when there is none.
HWND FindChildWindow(HWND parent, int id, const wchar_t* cls);
