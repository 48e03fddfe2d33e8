#include "chart/kept_image.h"

#include <cstring>

namespace chart {

KeptImage::~KeptImage() { Drop(); }

void KeptImage::Use(int width, int height) {
    if (width <= 0 || height <= 0) {
        Drop();
        return;
    }
    if (m_dc && width == m_width && height == m_height) return;
    Drop();
    ScopedGetDC screen(nullptr);
    ScopedMemDC dc(screen);
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    if (!dc || !bitmap) return;
    m_replaced = SelectObject(dc.get(), bitmap.get());
    m_dc = std::move(dc);
    m_bitmap = std::move(bitmap);
    m_width = width;
    m_height = height;
}

void KeptImage::Drop() {
    // The image leaves the DC before either is deleted.
    if (m_dc && m_replaced) SelectObject(m_dc.get(), m_replaced);
    m_replaced = nullptr;
    m_dc.reset();
    m_bitmap.reset();
    m_width = m_height = 0;
    m_valid = false;
}

void KeptImage::Render(const RECT& display, const ColorScheme& colors, const RECT& cue,
                       const SceneDrawer& draw) {
    m_valid = false;
    m_cue = cue;
    if (!m_dc || m_width < display.right || m_height < display.bottom) return;
    draw(m_dc.get());
    if (m_cueShown) InvertCue(m_dc.get());
    m_display = display;
    m_colors = colors;
    m_valid = true;
}

bool KeptImage::Shows(const RECT& display, const ColorScheme& colors) const {
    return m_valid && EqualRect(&m_display, &display) &&
           std::memcmp(&m_colors, &colors, sizeof m_colors) == 0;
}

void KeptImage::CopyTo(HDC target, const RECT& client, const RECT& display,
                       const ColorScheme& colors, const SceneDrawer& draw) const {
    const int width = display.right - display.left;
    const int height = display.bottom - display.top;
    if (Shows(display, colors)) {
        BitBlt(target, display.left, display.top, width, height, m_dc.get(), display.left,
               display.top, SRCCOPY);
        return;
    }
    // A scheme set without a new layout, or no image could be kept: drawn
    // now in the colours asked for, in one transfer still.
    ScopedMemDC own(target);
    ScopedBitmap ownImage(CreateCompatibleBitmap(target, client.right, client.bottom));
    if (!own || !ownImage) {
        draw(target);
        if (m_cueShown) InvertCue(target);
        return;
    }
    ScopedSelectObject selected(own.get(), ownImage.get());
    draw(own.get());
    if (m_cueShown) InvertCue(own.get());
    BitBlt(target, display.left, display.top, width, height, own.get(), display.left, display.top,
           SRCCOPY);
}

void KeptImage::SetFocusCue(bool shown) {
    if (shown == m_cueShown) return;
    m_cueShown = shown;
    if (m_valid) InvertCue(m_dc.get());
}

void KeptImage::InvertCue(HDC dc) const {
    if (IsRectEmpty(&m_cue)) return;
    // DrawFocusRect inverts the pixels under its dots (an exclusive or), so
    // drawing it twice leaves the picture as it was.
    DrawFocusRect(dc, &m_cue);
}

}  // namespace chart
