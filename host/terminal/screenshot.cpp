#include "host/terminal/screenshot.h"

#include <memory>
#include <type_traits>

namespace {

// Scoped GDI handles for the capture.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using ScopedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDeleter>;

class ScreenDc {
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (m_dc) ReleaseDC(nullptr, m_dc);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

class SelectionRestorer {
public:
    SelectionRestorer(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(SelectObject(dc, object)) {}
    ~SelectionRestorer() { SelectObject(m_dc, m_old); }
    SelectionRestorer(const SelectionRestorer&) = delete;
    SelectionRestorer& operator=(const SelectionRestorer&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

bool FullyOnScreen(const RECT& rc) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return rc.left >= left && rc.top >= top && rc.right <= right && rc.bottom <= bottom;
}

}  // namespace

bool CaptureWindow(HWND window, RgbImage& image) {
    if (!IsWindow(window)) return false;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();

    RECT rc;
    if (!GetWindowRect(window, &rc)) return false;
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return false;

    ScreenDc screen;
    if (!screen.get()) return false;
    MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;

    // A top-down 32-bit DIB, so the pixels can be read without padding rules.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return false;

    {
        SelectionRestorer select(memory.get(), bitmap.get());
        // Under Wine PrintWindow only sends WM_PRINT, which windows that
        // paint in WM_PAINT alone leave blank; the screen holds their real
        // pixels, so it is the first choice whenever the window is on it.
        bool copied = false;
        if (FullyOnScreen(rc))
            copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), rc.left, rc.top,
                            SRCCOPY) != FALSE;
        if (!copied) copied = PrintWindow(window, memory.get(), 0) != FALSE;
        if (!copied) return false;
        GdiFlush();
    }

    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    const auto* src = static_cast<const uint8_t*>(bits);
    uint8_t* dst = image.pixels.data();
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        dst[3 * i + 0] = src[4 * i + 2];  // DIB pixels are blue, green, red, unused
        dst[3 * i + 1] = src[4 * i + 1];
        dst[3 * i + 2] = src[4 * i + 0];
    }
    return true;
}

bool SaveWindowPng(HWND window, const std::string& path) {
    RgbImage image;
    return CaptureWindow(window, image) && WritePngFile(image, path);
}
