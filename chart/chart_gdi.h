// Win32 side of the chart geometry: conversions between the portable types
// and RECT/POINT, the fonts the chart draws with, and GBK text measured and
// drawn through the wide calls.
#pragma once

#include <windows.h>

#include <string>

#include "chart/chart_types.h"
#include "hostapi/scheme.h"

namespace chart {

inline RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline Rect FromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
inline Point FromPOINT(POINT p) { return Point{p.x, p.y}; }

// A font of the host's scheme: its face and height, weight 400, character
// set 0, swiss family. The caller owns the handle (a ScopedFont).
HFONT CreateSchemeFont(const FontScheme& fonts, FontEntry entry);

// The bar-name font: 10 points at `pixelsPerInch` (0: the screen's), in the
// face the host terminal ships for names; where the system lacks it, a CJK
// face that it has, so that names never turn into boxes. Its pixel height
// and so the band the names stand in differ with the screen and the face.
HFONT CreateBarNameFont(const FontScheme& fonts, int pixelsPerInch = 0);

// The rows of one line of text in `font` (its cell height); 1 when it
// cannot be measured.
int FontLineHeight(HFONT font);

// True when the system has a font family of this face.
bool FontFaceExists(const std::wstring& face);

// The face the bar names are drawn in on this system.
std::wstring BarNameFace(const FontScheme& fonts);

// Extent of GBK text in the font selected into dc.
SIZE GbkTextExtent(HDC dc, const std::string& gbk);

// Width that GBK text covers when drawn in the font selected into dc: its
// extent, or more where the drawn strokes reach past it (a face whose
// embedded bitmaps are wider than its advances), so that a box of this width
// holds the whole text.
int GbkTextDrawnWidth(HDC dc, const std::string& gbk);

// DrawTextW of GBK text; returns DrawText's height.
int DrawGbkText(HDC dc, const std::string& gbk, RECT& rc, UINT format);

}  // namespace chart
