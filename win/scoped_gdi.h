// Scoped holders for GDI objects, selections, device contexts and text
// settings: one line of use each, released on every return path. Each held
// object or DC is counted in gdi_count so tests can assert that nothing
// outlives a handler.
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

// Sole owner of one handle, freed by `Deleter::Free` when the holder lets go
// of it. Movable, so a factory can return one; the live count follows the
// object, not the holder: a move hands it on without counting, release()
// stops counting it.
template <typename T, typename Deleter>
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(T handle) : m_handle(handle) {
        if (m_handle) gdi_count::Acquired();
    }
    ~ScopedHandle() { reset(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.m_handle) {
        other.m_handle = nullptr;
    }
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = other.m_handle;
            other.m_handle = nullptr;
        }
        return *this;
    }

    // Frees the held handle and holds `handle` instead (nothing for null).
    // Resetting to the handle already held keeps it.
    void reset(T handle = nullptr) {
        if (handle == m_handle) return;
        const T old = m_handle;
        m_handle = handle;
        if (m_handle) gdi_count::Acquired();
        if (old) {
            Deleter::Free(old);
            gdi_count::Released();
        }
    }
    // Hands the handle to the caller, who frees it from now on.
    T release() {
        const T handle = m_handle;
        m_handle = nullptr;
        if (handle) gdi_count::Released();
        return handle;
    }

    T get() const { return m_handle; }
    operator T() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    T m_handle = nullptr;
};

struct GdiObjectDeleter {
    static void Free(HGDIOBJ object) { DeleteObject(object); }
};
struct DeviceContextDeleter {
    static void Free(HDC dc) { DeleteDC(dc); }
};

// A pen, brush, font, bitmap or region, deleted on scope exit.
template <typename T>
using ScopedGdiObj = ScopedHandle<T, GdiObjectDeleter>;

using ScopedBrush = ScopedGdiObj<HBRUSH>;
using ScopedPen = ScopedGdiObj<HPEN>;
using ScopedFont = ScopedGdiObj<HFONT>;
using ScopedBitmap = ScopedGdiObj<HBITMAP>;
using ScopedRegion = ScopedGdiObj<HRGN>;

// Factories of the objects drawing code makes most; each result is null-held
// (false) when the system could not make the object.
inline ScopedBrush MakeSolidBrush(COLORREF color) { return ScopedBrush(CreateSolidBrush(color)); }
inline ScopedPen MakePen(int style, int width, COLORREF color) {
    return ScopedPen(CreatePen(style, width, color));
}
inline ScopedFont MakeFont(const LOGFONTW& description) {
    return ScopedFont(CreateFontIndirectW(&description));
}

// A memory DC compatible with another DC, deleted on scope exit.
class ScopedMemDC : public ScopedHandle<HDC, DeviceContextDeleter> {
public:
    ScopedMemDC() = default;
    explicit ScopedMemDC(HDC compatible) : ScopedHandle(CreateCompatibleDC(compatible)) {}
};

// Selects an object into a DC and puts the previous one back on scope exit.
// Bound to its scope: neither copied nor moved.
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

// An opaque text background and its colour, for ScopedTextSettings.
struct OpaqueTextBack {
    COLORREF color;
};

// The text settings of a DC for one piece of drawing: text colour, background
// mode (transparent, or opaque in a colour) and optionally a font, all put
// back on scope exit. Bound to its scope: neither copied nor moved.
//   ScopedTextSettings text(dc, titleColor);                       // transparent
//   ScopedTextSettings tip(dc, ink, OpaqueTextBack{paper}, font);  // opaque, own font
class ScopedTextSettings {
public:
    ScopedTextSettings(HDC dc, COLORREF color, HFONT font = nullptr)
        : m_dc(dc),
          m_color(SetTextColor(dc, color)),
          m_mode(SetBkMode(dc, TRANSPARENT)),
          m_back(CLR_INVALID),
          m_font(font ? SelectObject(dc, font) : nullptr) {}
    ScopedTextSettings(HDC dc, COLORREF color, OpaqueTextBack back, HFONT font = nullptr)
        : m_dc(dc),
          m_color(SetTextColor(dc, color)),
          m_mode(SetBkMode(dc, OPAQUE)),
          m_back(SetBkColor(dc, back.color)),
          m_font(font ? SelectObject(dc, font) : nullptr) {}
    ~ScopedTextSettings() {
        if (m_font) SelectObject(m_dc, m_font);
        if (m_back != CLR_INVALID) SetBkColor(m_dc, m_back);
        if (m_mode) SetBkMode(m_dc, m_mode);
        if (m_color != CLR_INVALID) SetTextColor(m_dc, m_color);
    }
    ScopedTextSettings(const ScopedTextSettings&) = delete;
    ScopedTextSettings& operator=(const ScopedTextSettings&) = delete;

    // Another text colour within the same scope (cells of their own colour);
    // the one from before the scope still comes back at its end.
    void SetColor(COLORREF color) { SetTextColor(m_dc, color); }

private:
    HDC m_dc;
    COLORREF m_color;  // CLR_INVALID when the DC refused the new one
    int m_mode;        // 0 when the DC refused the new one
    COLORREF m_back;   // CLR_INVALID: background colour left alone
    HGDIOBJ m_font;    // null: font left alone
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
