/*
 * Compares each request with what the held fonts or image were made from and rebuilds only on a
 * difference. The getters hand out handles still owned here, so one fetched before a rebuild must
 * not be used after it.
 */
#include "chart/chart_resources.h"

#include <cstring>

#include "chart/chart_gdi.h"

namespace chart {

ChartResources::~ChartResources() { DropImage(); }

void ChartResources::UseFonts(const FontScheme& fonts) {
    if (m_haveFonts && std::memcmp(&m_fonts, &fonts, sizeof fonts) == 0) return;
    m_fonts = fonts;
    m_haveFonts = true;
    m_listFont.reset(CreateSchemeFont(fonts, ::ListFont));
    m_chartFont.reset(CreateSchemeFont(fonts, ::ChartFont));
    m_barNameFont.reset(CreateBarNameFont(fonts));
}

void ChartResources::UseImage(int width, int height) {
    if (width <= 0 || height <= 0) {
        DropImage();
        return;
    }
    if (m_imageDc && width == m_width && height == m_height) return;
    DropImage();
    ScopedGetDC screen(nullptr);
    ScopedMemDC dc(screen);
    ScopedBitmap image(CreateCompatibleBitmap(screen, width, height));
    // The old image is already gone here, so a failure leaves Image() null and the sizes 0, and
    // the next call tries again.
    if (!dc || !image) return;
    m_replaced = SelectObject(dc.get(), image.get());
    m_imageDc = std::move(dc);
    m_image = std::move(image);
    m_width = width;
    m_height = height;
}

void ChartResources::DropImage() {
    // The image leaves the DC before either is deleted.
    if (m_imageDc && m_replaced) SelectObject(m_imageDc.get(), m_replaced);
    m_replaced = nullptr;
    m_imageDc.reset();
    m_image.reset();
    m_width = m_height = 0;
}

}  // namespace chart
