// Screenshots of windows as PNG files.
#pragma once

#include <windows.h>

#include <string>

#include "host/terminal/png_writer.h"

// The pixels of the whole window, frame included. The window is first
// brought to the top and repainted; the frame is printed by the window
// itself and the client area copied from the screen, which is what the user
// sees.
bool CaptureWindow(HWND window, RgbImage& image);

// The pixels of the window's client area, from the screen (or printed by the
// window when part of it lies off the screen).
bool CaptureClient(HWND window, RgbImage& image);

// CaptureWindow with a popup that shows over the window (an open menu) drawn
// at its place: the picture spans both windows, and what neither covers is
// black. The popup's pixels are read from its own DC, as the window's are.
bool CaptureWindowWithPopup(HWND window, HWND popup, RgbImage& image);

// CaptureWindow into a PNG file at `path` (UTF-8).
bool SaveWindowPng(HWND window, const std::string& path);
