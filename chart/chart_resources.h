// The GDI objects every chart paint draws with, kept from one paint to the
// next: the three fonts, made again only when the host's font scheme
// changes, and the off-screen image the chart is drawn into, made again only
// when the client area's size changes. Both are brought up to date in the
// update step, so a paint creates no GDI object.
#pragma once

#include <windows.h>

#include "hostapi/scheme.h"
#include "win/scoped_gdi.h"

namespace chart {

class ChartResources {
public:
    ChartResources() = default;
    ~ChartResources();
    ChartResources(const ChartResources&) = delete;
    ChartResources& operator=(const ChartResources&) = delete;

    // Makes the fonts of `fonts` unless they were made from the same scheme.
    void UseFonts(const FontScheme& fonts);
    // Makes an off-screen image of `width` x `height`, compatible with the
    // screen, unless the one held has that size.
    void UseImage(int width, int height);

    HFONT ListFont() const { return m_listFont.get(); }
    HFONT ChartFont() const { return m_chartFont.get(); }
    HFONT BarNameFont() const { return m_barNameFont.get(); }
    // The memory DC with the image selected; null when there is none.
    HDC Image() const { return m_imageDc.get(); }
    int ImageWidth() const { return m_width; }
    int ImageHeight() const { return m_height; }

private:
    void DropImage();

    FontScheme m_fonts{};
    bool m_haveFonts = false;
    ScopedFont m_listFont;
    ScopedFont m_chartFont;
    ScopedFont m_barNameFont;
    ScopedMemDC m_imageDc;
    ScopedBitmap m_image;
    HGDIOBJ m_replaced = nullptr;  // the DC's own bitmap while the image is selected
    int m_width = 0;
    int m_height = 0;
};

}  // namespace chart
