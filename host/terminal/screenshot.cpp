#include "host/terminal/screenshot.h"

#include "win/scoped_gdi.h"

namespace {

bool FullyOnScreen(const RECT& rc) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return rc.left >= left && rc.top >= top && rc.right <= right && rc.bottom <= bottom;
}

// A top-down 32-bit DIB selected into a memory DC, so the pixels can be read
// without padding rules.
class Canvas {
public:
    Canvas(HDC screen, int width, int height)
        : m_width(width),
          m_height(height),
          m_dc(screen),
          m_bitmap(Create(width, height, m_bits)),
          m_select(m_dc, m_bitmap) {}

    bool Ok() const { return m_dc.get() && m_bitmap && m_bits; }
    HDC Dc() const { return m_dc; }

    void ToImage(RgbImage& image) const {
        GdiFlush();
        image.width = m_width;
        image.height = m_height;
        image.pixels.resize(static_cast<size_t>(m_width) * m_height * 3);
        const auto* src = static_cast<const uint8_t*>(m_bits);
        uint8_t* dst = image.pixels.data();
        for (size_t i = 0, n = static_cast<size_t>(m_width) * m_height; i < n; ++i) {
            dst[3 * i + 0] = src[4 * i + 2];  // DIB pixels are blue, green, red, unused
            dst[3 * i + 1] = src[4 * i + 1];
            dst[3 * i + 2] = src[4 * i + 0];
        }
    }

private:
    static HBITMAP Create(int width, int height, void*& bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bits = nullptr;
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }

    int m_width;
    int m_height;
    void* m_bits = nullptr;
    ScopedMemDC m_dc;
    ScopedBitmap m_bitmap;
    ScopedSelectObject m_select;
};

// Brings the window up and lets it and its children paint.
void Present(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

// The client area in screen coordinates, and its offset in the window.
RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

}  // namespace

bool CaptureClient(HWND window, RgbImage& image) {
    if (!IsWindow(window)) return false;
    Present(window);
    const RECT rc = ClientOnScreen(window);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return false;
    ScopedGetDC screen(nullptr);
    if (!screen.get()) return false;
    Canvas canvas(screen, width, height);
    if (!canvas.Ok()) return false;
    // The screen holds what the user sees, children included; a window that
    // lies partly off the screen is asked to print its client area instead.
    bool copied = false;
    if (FullyOnScreen(rc))
        copied = BitBlt(canvas.Dc(), 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY) != 0;
    if (!copied) copied = PrintWindow(window, canvas.Dc(), PW_CLIENTONLY) != 0;
    if (!copied) return false;
    canvas.ToImage(image);
    return true;
}

bool CaptureWindow(HWND window, RgbImage& image) {
    if (!IsWindow(window)) return false;
    Present(window);
    RECT rc{};
    if (!GetWindowRect(window, &rc)) return false;
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0) return false;
    ScopedGetDC screen(nullptr);
    if (!screen.get()) return false;
    Canvas canvas(screen, width, height);
    if (!canvas.Ok()) return false;
    // The frame and caption come from the window itself: a window manager
    // may draw them, or nobody (under Xvfb), so the screen need not hold them.
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()),
                 PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
    // The client area with its child controls from the screen.
    const RECT client = ClientOnScreen(window);
    if (FullyOnScreen(client)) {
        ScopedGetDC source(nullptr);
        BitBlt(canvas.Dc(), client.left - rc.left, client.top - rc.top, client.right - client.left,
               client.bottom - client.top, source, client.left, client.top, SRCCOPY);
    }
    canvas.ToImage(image);
    return true;
}

bool SaveWindowPng(HWND window, const std::string& path) {
    RgbImage image;
    return CaptureWindow(window, image) && WritePngFile(image, path);
}
