// Screenshots of windows as PNG files.
#pragma once

#include <windows.h>

#include <string>

#include "host/terminal/png_writer.h"

// The pixels of the whole window, frame included. The window is first
// brought to the top and repainted; the pixels are copied from the screen,
// which is what the user sees, or, when part of the window lies off the
// screen, from the window itself through PrintWindow.
bool CaptureWindow(HWND window, RgbImage& image);

// CaptureWindow into a PNG file at `path` (UTF-8).
bool SaveWindowPng(HWND window, const std::string& path);
