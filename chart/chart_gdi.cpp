#include "chart/chart_gdi.h"

#include <cstdint>
#include <vector>

#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace chart {

namespace {

// The face the host terminal uses for bar names, and a CJK face that Linux
// systems (and so Wine) commonly have.
const char* const kBarNameFace = "宋体-方正超大字符集";
const char* const kCjkFallbackFace = "WenQuanYi Zen Hei";

void CopyFace(LOGFONTW& lf, const std::wstring& face) {
    const size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    face.copy(lf.lfFaceName, n);
    lf.lfFaceName[n] = L'\0';
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

}  // namespace

HFONT CreateSchemeFont(const FontScheme& fonts, FontEntry entry) {
    LOGFONTW lf{};
    lf.lfHeight = FontHeight(fonts, entry);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS;
    CopyFace(lf, GbkToWide(FontFace(fonts, entry)));
    return CreateFontIndirectW(&lf);
}

bool FontFaceExists(const std::wstring& face) {
    if (face.empty()) return false;
    ScopedGetDC screen(nullptr);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, face);
    bool found = false;
    EnumFontFamiliesExW(screen, &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring BarNameFace(const FontScheme& fonts) {
    // Installed fonts do not change under a running window; the two fixed
    // faces are looked up once.
    static const std::wstring primary = GbkToWide(kBarNameFace);
    static const bool hasPrimary = FontFaceExists(primary);
    if (hasPrimary) return primary;
    static const std::wstring cjk = GbkToWide(kCjkFallbackFace);
    static const bool hasCjk = FontFaceExists(cjk);
    if (hasCjk) return cjk;
    const std::wstring chartFace = GbkToWide(FontFace(fonts, ChartFont));
    if (FontFaceExists(chartFace)) return chartFace;
    return primary;  // left to the font mapper
}

HFONT CreateBarNameFont(const FontScheme& fonts, int pixelsPerInch) {
    // Ten points, as a point-size font is made: tenths of a point scaled by
    // the pixels per inch.
    if (pixelsPerInch <= 0) {
        pixelsPerInch = 96;
        ScopedGetDC screen(nullptr);
        if (screen.get()) pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    }
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(pixelsPerInch, 100, 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, BarNameFace(fonts));
    return CreateFontIndirectW(&lf);
}

int FontLineHeight(HFONT font) {
    if (!font) return 1;
    ScopedGetDC screen(nullptr);
    if (!screen.get()) return 1;
    ScopedSelectObject select(screen, font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(screen, &metrics) || metrics.tmHeight < 1) return 1;
    return metrics.tmHeight;
}

SIZE GbkTextExtent(HDC dc, const std::string& gbk) {
    SIZE size{};
    const std::wstring text = GbkToWide(gbk);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

int GbkTextDrawnWidth(HDC dc, const std::string& gbk) {
    const std::wstring text = GbkToWide(gbk);
    const int n = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), n, &extent);
    if (n == 0) return 0;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The text drawn black on white into a one-bit bitmap with room to spare
    // on the right; the rightmost black column ends what it covers.
    const int width = extent.cx + 2 * (tm.tmMaxCharWidth > 0 ? tm.tmMaxCharWidth : 16);
    const int height = tm.tmHeight > 0 ? tm.tmHeight : 16;
    ScopedMemDC mem(dc);
    ScopedBitmap bitmap(CreateBitmap(width, height, 1, 1, nullptr));
    if (!mem.get() || !bitmap) return extent.cx;
    {
        ScopedSelectObject selectBitmap(mem, bitmap);
        ScopedSelectObject selectFont(mem, GetCurrentObject(dc, OBJ_FONT));
        RECT rc{0, 0, width, height};
        FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(mem, RGB(0, 0, 0));
        SetBkMode(mem, TRANSPARENT);
        DrawTextW(mem, text.c_str(), n, &rc, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    // Read back in one call, the bitmap out of the DC, black as 0: a read
    // per pixel cost a title's layout a third of a millisecond.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO info = TopDownDibInfo(width, height);
    if (GetDIBits(mem, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                  DIB_RGB_COLORS) != height)
        return extent.cx;
    const auto columnHasInk = [&pixels, width, height](int x) {
        for (int y = 0; y < height; ++y)
            if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)] &
                 0xFFFFFF) == 0)
                return true;
        return false;
    };
    for (int x = width - 1; x >= extent.cx; --x)
        if (columnHasInk(x)) return x + 1;
    return extent.cx;
}

int DrawGbkText(HDC dc, const std::string& gbk, RECT& rc, UINT format) {
    const std::wstring text = GbkToWide(gbk);
    return DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
}

}  // namespace chart
