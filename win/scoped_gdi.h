// Scoped holders for GDI objects, selections and device contexts: one line of
// use each, released on every return path. Each held handle is counted in
// gdi_count so tests can assert that nothing outlives a handler.
#pragma once

#include <windows.h>

#include "win/gdi_count.h"

// The header of a 32-bit DIB whose rows run from the top, as a screen's and a
// PNG file's do.
inline BITMAPINFO TopDownDibInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A pen, brush, font, bitmap or region, deleted on scope exit.
template <typename T>
class ScopedGdiObj {
public:
    explicit ScopedGdiObj(T obj) : m_obj(obj) {
        if (m_obj) gdi_count::Acquired();
    }
    ~ScopedGdiObj() {
        if (m_obj) {
            DeleteObject(m_obj);
            gdi_count::Released();
        }
    }
    ScopedGdiObj(const ScopedGdiObj&) = delete;
    ScopedGdiObj& operator=(const ScopedGdiObj&) = delete;

    T get() const { return m_obj; }
    operator T() const { return m_obj; }
    explicit operator bool() const { return m_obj != nullptr; }

private:
    T m_obj;
};

using ScopedBrush = ScopedGdiObj<HBRUSH>;
using ScopedPen = ScopedGdiObj<HPEN>;
using ScopedFont = ScopedGdiObj<HFONT>;
using ScopedBitmap = ScopedGdiObj<HBITMAP>;
using ScopedRegion = ScopedGdiObj<HRGN>;

// Selects an object into a DC and puts the previous one back on scope exit.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ obj)
        : m_dc(dc), m_old(obj ? SelectObject(dc, obj) : nullptr) {}
    ~ScopedSelectObject() {
        if (m_old) SelectObject(m_dc, m_old);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A memory DC compatible with another DC, deleted on scope exit.
class ScopedMemDC {
public:
    explicit ScopedMemDC(HDC compatible) : m_dc(CreateCompatibleDC(compatible)) {
        if (m_dc) gdi_count::Acquired();
    }
    ~ScopedMemDC() {
        if (m_dc) {
            DeleteDC(m_dc);
            gdi_count::Released();
        }
    }
    ScopedMemDC(const ScopedMemDC&) = delete;
    ScopedMemDC& operator=(const ScopedMemDC&) = delete;

    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

// A window's DC from GetDC, released on scope exit.
class ScopedGetDC {
public:
    explicit ScopedGetDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        if (m_dc) gdi_count::Acquired();
    }
    ~ScopedGetDC() {
        if (m_dc) {
            ReleaseDC(m_hwnd, m_dc);
            gdi_count::Released();
        }
    }
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;

    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// BeginPaint on construction, EndPaint on scope exit.
class ScopedPaintDC {
public:
    explicit ScopedPaintDC(HWND hwnd) : m_hwnd(hwnd), m_ps{}, m_dc(BeginPaint(hwnd, &m_ps)) {
        if (m_dc) gdi_count::Acquired();
    }
    ~ScopedPaintDC() {
        EndPaint(m_hwnd, &m_ps);
        if (m_dc) gdi_count::Released();
    }
    ScopedPaintDC(const ScopedPaintDC&) = delete;
    ScopedPaintDC& operator=(const ScopedPaintDC&) = delete;

    HDC get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    const PAINTSTRUCT& paint() const { return m_ps; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps;
    HDC m_dc;
};

// Sets a DC's window origin and restores the saved one on scope exit.
class ScopedWindowOrg {
public:
    ScopedWindowOrg(HDC dc, int x, int y) : m_dc(dc), m_saved{} {
        SetWindowOrgEx(dc, x, y, &m_saved);
    }
    ~ScopedWindowOrg() { SetWindowOrgEx(m_dc, m_saved.x, m_saved.y, nullptr); }
    ScopedWindowOrg(const ScopedWindowOrg&) = delete;
    ScopedWindowOrg& operator=(const ScopedWindowOrg&) = delete;

private:
    HDC m_dc;
    POINT m_saved;
};

// A DC's text colour and background mode, set on construction and put back on
// scope exit.
class ScopedTextStyle {
public:
    ScopedTextStyle(HDC dc, COLORREF color, int bkMode)
        : m_dc(dc), m_color(SetTextColor(dc, color)), m_bkMode(SetBkMode(dc, bkMode)) {}
    ~ScopedTextStyle() {
        SetBkMode(m_dc, m_bkMode);
        SetTextColor(m_dc, m_color);
    }
    ScopedTextStyle(const ScopedTextStyle&) = delete;
    ScopedTextStyle& operator=(const ScopedTextStyle&) = delete;

private:
    HDC m_dc;
    COLORREF m_color;
    int m_bkMode;
};

// A DC's background colour, set on construction and put back on scope exit.
class ScopedBkColor {
public:
    ScopedBkColor(HDC dc, COLORREF color) : m_dc(dc), m_color(SetBkColor(dc, color)) {}
    ~ScopedBkColor() { SetBkColor(m_dc, m_color); }
    ScopedBkColor(const ScopedBkColor&) = delete;
    ScopedBkColor& operator=(const ScopedBkColor&) = delete;

private:
    HDC m_dc;
    COLORREF m_color;
};
