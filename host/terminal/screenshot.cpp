#include "host/terminal/screenshot.h"

#include <algorithm>

#include "win/scoped_gdi.h"

namespace {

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
        const BITMAPINFO info = TopDownDibInfo(width, height);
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

// The frame as a raised edge and, above the client area, the caption with
// the window's title, in the system's colours.
void DrawFrame(HWND window, HDC dc, const RECT& windowRect, const RECT& client) {
    RECT frame{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int border = client.left - windowRect.left;
    RECT caption{border, border, frame.right - border, client.top - windowRect.top};
    if (caption.bottom - caption.top < 4 || caption.right <= caption.left) return;
    caption.bottom -= 1;  // a line of the frame colour between caption and client
    DrawCaption(window, dc, &caption, DC_ACTIVE | DC_TEXT | DC_ICON | DC_GRADIENT);
}

// The client area with its child controls, read from the window's own DC:
// what the window has painted, whether or not another window covers it on
// the screen, and without waiting for the display to show it.
bool CopyClient(HDC source, HDC target, POINT at, const RECT& client) {
    const BOOL copied =
        BitBlt(target, at.x, at.y, client.right, client.bottom, source, 0, 0, SRCCOPY);
    GdiFlush();
    return copied != FALSE;
}

// Copies `part` into `image` with its top-left corner at (x, y); the part
// lies inside the image.
void Paste(const RgbImage& part, int x, int y, RgbImage& image) {
    const size_t row = static_cast<size_t>(part.width) * 3;
    for (int line = 0; line < part.height; ++line) {
        const uint8_t* from = &part.pixels[line * row];
        uint8_t* to = &image.pixels[(static_cast<size_t>(y + line) * image.width + x) * 3];
        std::copy(from, from + row, to);
    }
}

}  // namespace

bool CaptureClient(HWND window, RgbImage& image) {
    if (!IsWindow(window)) return false;
    Present(window);
    RECT client{};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return false;
    ScopedGetDC source(window);
    if (!source.get()) return false;
    Canvas canvas(source, client.right, client.bottom);
    if (!canvas.Ok() || !CopyClient(source, canvas.Dc(), POINT{0, 0}, client)) return false;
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
    ScopedGetDC source(window);
    if (!source.get()) return false;
    Canvas canvas(source, width, height);
    if (!canvas.Ok()) return false;
    // A window manager may draw the frame and caption, or nobody may (under
    // Xvfb), so the window's pixels need not hold them: they are drawn here
    // with the system's own frame and caption calls.
    const RECT client = ClientOnScreen(window);
    DrawFrame(window, canvas.Dc(), rc, client);
    RECT size{};
    GetClientRect(window, &size);
    if (!CopyClient(source, canvas.Dc(), POINT{client.left - rc.left, client.top - rc.top}, size))
        return false;
    canvas.ToImage(image);
    return true;
}

bool CaptureWindowWithPopup(HWND window, HWND popup, RgbImage& image) {
    RgbImage below;
    RgbImage above;
    if (!CaptureWindow(window, below) || !IsWindow(popup) || !CaptureClient(popup, above))
        return false;
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    const RECT popupRect = ClientOnScreen(popup);
    RECT both{};
    UnionRect(&both, &windowRect, &popupRect);
    image.width = both.right - both.left;
    image.height = both.bottom - both.top;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    Paste(below, windowRect.left - both.left, windowRect.top - both.top, image);
    Paste(above, popupRect.left - both.left, popupRect.top - both.top, image);
    return true;
}

bool SaveWindowPng(HWND window, const std::string& path) {
    RgbImage image;
    return CaptureWindow(window, image) && WritePngFile(image, path);
}
