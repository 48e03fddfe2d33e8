// The chart's batched drawing gives the very pixels of the literal calls it
// stands for: the dotted value lines (one SetPixelV a dot), the bars (a solid
// fill and a gradient fill per part), the vertical names (DrawTextW with
// DT_CENTER | DT_WORDBREAK) and the drawn width of a text (its ink read pixel
// by pixel). Each pair draws into two images of the kept image's kind over
// the same uneven background, which must then match bit for bit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/bar_names.h"
#include "chart/chart_bars.h"
#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "chart/signed_axis.h"
#include "chart/vertical_names.h"
#include "hostapi/scheme.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

using namespace chart;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// An image as the chart keeps one (compatible with the screen), with a
// background that differs from pixel to pixel, so a pixel drawn or left
// wrongly shows.
class Canvas {
public:
    Canvas() : m_screen(nullptr), m_dc(m_screen) {
        m_bitmap.reset(CreateCompatibleBitmap(m_screen, kWidth, kHeight));
        m_selected = SelectObject(m_dc, m_bitmap);
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] =
                    static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 16 |
                    static_cast<uint32_t>((x ^ y) & 0xFF) << 8 | ((x + y * 5) & 0x7F);
        const BITMAPINFO info = TopDownDibInfo(kWidth, kHeight);
        SetDIBitsToDevice(m_dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels.data(), &info,
                          DIB_RGB_COLORS);
    }
    ~Canvas() { SelectObject(m_dc, m_selected); }
    HDC dc() const { return m_dc; }
    std::vector<uint32_t> Pixels() const {
        GdiFlush();
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        BITMAPINFO info = TopDownDibInfo(kWidth, kHeight);
        ScopedMemDC other(m_screen);
        GetDIBits(other, m_bitmap, 0, kHeight, pixels.data(), &info, DIB_RGB_COLORS);
        return pixels;
    }

private:
    ScopedGetDC m_screen;
    ScopedMemDC m_dc;
    ScopedBitmap m_bitmap;
    HGDIOBJ m_selected = nullptr;
};

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "x " + std::to_string(i % kWidth) + " y " + std::to_string(i / kWidth) + ": " +
                   std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return a.size() == b.size() ? "none" : "sizes";
}

#define EXPECT_SAME_PIXELS(literal, batched)                                    \
    do {                                                                        \
        const std::vector<uint32_t> l = (literal).Pixels();                     \
        const std::vector<uint32_t> b = (batched).Pixels();                     \
        EXPECT_TRUE(l == b) << "first difference at " << FirstDifference(l, b); \
    } while (0)

// ---- the dotted value lines ---------------------------------------------------

struct DotCase {
    const char* what;
    std::vector<int> rows;
    std::vector<int> columns;
};

class DotGridSame : public testing::TestWithParam<DotCase> {};

TEST_P(DotGridSame, AsOneSetPixelADot) {
    const DotCase& c = GetParam();
    Canvas literal, batched;
    for (int y : c.rows)
        for (int x : c.columns) SetPixelV(literal.dc(), x, y, RGB(128, 0, 0));
    // The DC's text settings are the frame's (its axis colour); they must not
    // colour the dots, and come back as they were.
    SetTextColor(batched.dc(), RGB(1, 2, 3));
    SetBkColor(batched.dc(), RGB(4, 5, 6));
    DrawDotGrid(batched.dc(), c.rows, c.columns, RGB(128, 0, 0));
    EXPECT_SAME_PIXELS(literal, batched);
    EXPECT_EQ(GetTextColor(batched.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(batched.dc()), RGB(4, 5, 6));
}

std::vector<int> Every(int from, int to, int step) {
    std::vector<int> v;
    for (int i = from; i < to; i += step) v.push_back(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, DotGridSame,
    testing::Values(DotCase{"the plot's ten rows",
                            {300, 271, 242, 213, 184, 155, 126, 97, 68, 40},
                            Every(31, 390, 5)},
                    DotCase{"one dot", {10}, {10}},
                    DotCase{"odd widths", {5, 6, 200}, Every(3, 20, 1)},
                    DotCase{"reaching past the image", {-3, 0, 319, 330}, Every(-9, 420, 5)},
                    DotCase{"none", {}, {1, 2}}),
    [](const testing::TestParamInfo<DotCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// ---- the bars -------------------------------------------------------------------

void LiteralBars(HDC dc, const std::vector<BarPaint>& bars) {
    for (const BarPaint& bar : bars) {
        FillSolid(dc, bar.rect.left, bar.rect.top, Width(bar.rect), Height(bar.rect), bar.fill);
        for (const Gradient& part : bar.gradients)
            FillGradient(dc, ToRECT(part.rect), part.top, part.bottom);
    }
}

ChartPalette Palette() {
    ChartPalette p{};
    p.up = RGB(255, 60, 60);
    p.down = RGB(0, 230, 0);
    p.level = RGB(90, 90, 160);
    return p;
}

TEST(BarsSame, BlockBarsWithGradientsOfEveryHeight) {
    // Heights past 128 rows make bands of several rows whose last one
    // reaches above its part, and above the bar where the part fills it.
    const Rect plot{20, 10, 390, 310};
    std::vector<double> values;
    std::vector<BlockBarCounts> counts;
    const BlockBarCounts kinds[] = {{10, 3, 5}, {10, 10, 0}, {10, 0, 10}, {7, 3, 4},
                                    {0, 0, 0},  {9, 1, 1},   {3, 2, 1}};
    for (int k = 0; k < 21; ++k) {
        values.push_back((k % 2 ? -1.0 : 1.0) * (1.0 + 299.0 * k / 20.0));
        counts.push_back(kinds[k % 7]);
    }
    const std::vector<BarPaint> bars = BlockBarPaints(plot, 300.0, values, counts, Palette());
    ASSERT_EQ(bars.size(), values.size());
    Canvas literal, batched;
    LiteralBars(literal.dc(), bars);
    DrawBars(batched.dc(), bars);
    EXPECT_SAME_PIXELS(literal, batched);
}

TEST(BarsSame, CountsBeyondTheBlockAndWideBarsDrawAsTheirParts) {
    // More rising stocks than members (a hostile host) puts a part below its
    // bar; a bar wider than a column transfer fills band by band.
    const Rect plot{20, 10, 390, 310};
    std::vector<BarPaint> bars = BlockBarPaints(plot, 100.0, {90.0, -60.0, 30.0},
                                                {{4, 9, 1}, {4, -3, 8}, {5, 2, 2}}, Palette());
    ASSERT_EQ(bars.size(), 3u);
    const Bar wide{Rect{200, 100, 280, 310}, 210.0};
    bars.push_back(
        BarPaint{wide.rect, RGB(90, 90, 160), BlockBarGradients(wide, 70.0, {6, 2, 3}, Palette())});
    Canvas literal, batched;
    LiteralBars(literal.dc(), bars);
    DrawBars(batched.dc(), bars);
    EXPECT_SAME_PIXELS(literal, batched);
}

TEST(BarsSame, SignedBarsAboveAndBelowTheZeroLine) {
    const Rect plot{20, 10, 390, 310};
    std::vector<double> values;
    std::vector<BlockBarCounts> counts;
    for (int k = 0; k < 17; ++k) {
        values.push_back(240.0 - 30.0 * k);
        counts.push_back(BlockBarCounts{8, k % 9, (8 - k % 9) / 2});
    }
    const ValueSpan span = SignedSpan(values);
    ASSERT_LT(span.low, 0.0);
    std::vector<BarPaint> bars = SignedBlockBarPaints(plot, span, values, counts, Palette());
    ASSERT_FALSE(bars.empty());
    for (const BarPaint& stock : SignedStockBarPaints(plot, span, values, Palette()))
        bars.push_back(stock);
    Canvas literal, batched;
    LiteralBars(literal.dc(), bars);
    DrawBars(batched.dc(), bars);
    EXPECT_SAME_PIXELS(literal, batched);
}

TEST(BarsSame, StockBarsOfBothColours) {
    const Rect plot{20, 10, 390, 310};
    std::vector<double> values;
    for (int k = 0; k < 60; ++k) values.push_back((k % 3 ? 1.0 : -1.0) * (5.0 + 4.0 * k));
    const std::vector<BarPaint> bars = StockBarPaints(plot, 300.0, values, Palette());
    Canvas literal, batched;
    LiteralBars(literal.dc(), bars);
    DrawBars(batched.dc(), bars);
    EXPECT_SAME_PIXELS(literal, batched);
}

// ---- the vertical names ---------------------------------------------------------

FontScheme SchemeFonts(const char* face) {
    FontScheme fonts{};
    for (FontSchemeEntry& entry : fonts.entries) {
        std::snprintf(entry.szFace, sizeof entry.szFace, "%s", face);
        entry.nHeight = -12;
    }
    return fonts;
}

struct NameFont {
    const char* what;
    bool barNameFont;  // else the scheme's chart font of `face`
    const char* face;
};

class VerticalNamesSame : public testing::TestWithParam<NameFont> {};

TEST_P(VerticalNamesSame, AsDrawTextCentresThemLineByLine) {
    const FontScheme fonts = SchemeFonts(GetParam().face);
    ScopedFont font(GetParam().barNameFont ? CreateBarNameFont(fonts)
                                           : CreateSchemeFont(fonts, ChartFont));
    ASSERT_TRUE(font);
    // GBK names as the bars carry them: Chinese, Latin letters and digits,
    // a space, an ampersand (a prefix to DrawTextW), a name cut with the
    // ellipsis, and wide letters in the narrowest box.
    const char* const names[] = {"半导体",  "3D打印", "5G概念",   "B股",
                                 "ST 板块", "A&B",    "WWW",      "一二三四五六七八九十",
                                 "中",      "iIl1",   "=公式板块"};
    const int widths[] = {15, 16, 17, 23, 30, 50};
    Canvas literal, batched;
    CharWidths measured;
    int placedCount = 0;
    for (HDC dc : {literal.dc(), batched.dc()}) {
        SelectObject(dc, font);
        SetTextColor(dc, RGB(220, 220, 220));
        SetBkMode(dc, TRANSPARENT);
    }
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(literal.dc(), &metrics));
    const int line = metrics.tmHeight;
    int x = 2;
    int y = 2;
    for (const char* name : names)
        for (int width : widths) {
            const int lines = 6;
            const std::string vertical =
                FitVerticalName(VerticalStockName(name, std::strlen(name)), lines);
            RECT box{x, y, x + width, y + lines * line};
            const std::wstring text = GbkToWide(vertical);
            RECT literalBox = box;
            DrawTextW(literal.dc(), text.c_str(), static_cast<int>(text.size()), &literalBox,
                      DT_CENTER | DT_WORDBREAK);
            measured.MeasureMissing({text}, [&batched] { return batched.dc(); });
            const PlacedName placed = PlaceVerticalName(text, box, line, measured);
            placedCount += placed.placed ? 1 : 0;
            DrawPlacedName(batched.dc(), placed);
            x += width + 3;
            if (x + 50 > kWidth) {
                x = 2;
                y += lines * line + 2;
            }
        }
    for (HDC dc : {literal.dc(), batched.dc()}) SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ASSERT_LT(y + 6 * line, kHeight) << "the names ran off the image";
    EXPECT_SAME_PIXELS(literal, batched);
    // Most names take the single call; the test is of nothing otherwise.
    EXPECT_GT(placedCount, 40);
}

INSTANTIATE_TEST_SUITE_P(Fonts, VerticalNamesSame,
                         testing::Values(NameFont{"BarNameFont", true, "WenQuanYi Zen Hei"},
                                         NameFont{"SchemeSong", false, "宋体"},
                                         NameFont{"SchemeWenQuanYi", false, "WenQuanYi Zen Hei"}),
                         [](const testing::TestParamInfo<NameFont>& info) {
                             return std::string(info.param.what);
                         });

TEST(VerticalNamesPlace, LeavesToDrawTextWhatItWouldDrawOtherwise) {
    CharWidths widths;
    ScopedGetDC screen(nullptr);
    widths.MeasureMissing({L"中W&\t"}, [&screen] { return screen.get(); });
    const RECT box{0, 0, 20, 100};
    EXPECT_TRUE(PlaceVerticalName(L"中\nW\n", box, 12, widths).placed);
    EXPECT_FALSE(PlaceVerticalName(L"中\n&\n", box, 12, widths).placed) << "a prefix";
    EXPECT_FALSE(PlaceVerticalName(L"\t\n", box, 12, widths).placed) << "a tab";
    EXPECT_FALSE(PlaceVerticalName(L"中W\n", box, 12, widths).placed) << "two on a line";
    EXPECT_FALSE(PlaceVerticalName(L"中\n国\n", box, 12, widths).placed) << "not measured";
    EXPECT_FALSE(PlaceVerticalName(L"中\nW\n", RECT{0, 0, 2, 100}, 12, widths).placed)
        << "wider than the box";
    EXPECT_FALSE(PlaceVerticalName(L"中\nW\n", RECT{0, 0, 20, 20}, 12, widths).placed)
        << "more lines than the box holds";
}

// ---- the drawn width of a text ---------------------------------------------------

// Its ink read back one pixel at a time.
int LiteralDrawnWidth(HDC dc, const std::string& gbk) {
    const std::wstring text = GbkToWide(gbk);
    const int n = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), n, &extent);
    if (n == 0) return 0;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int width = extent.cx + 2 * (tm.tmMaxCharWidth > 0 ? tm.tmMaxCharWidth : 16);
    const int height = tm.tmHeight > 0 ? tm.tmHeight : 16;
    ScopedMemDC mem(dc);
    ScopedBitmap bitmap(CreateBitmap(width, height, 1, 1, nullptr));
    ScopedSelectObject selectBitmap(mem, bitmap);
    ScopedSelectObject selectFont(mem, GetCurrentObject(dc, OBJ_FONT));
    RECT rc{0, 0, width, height};
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(mem, RGB(0, 0, 0));
    SetBkMode(mem, TRANSPARENT);
    DrawTextW(mem, text.c_str(), n, &rc, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    for (int x = width - 1; x >= extent.cx; --x)
        for (int y = 0; y < height; ++y)
            if (GetPixel(mem, x, y) == RGB(0, 0, 0)) return x + 1;
    return extent.cx;
}

TEST(DrawnWidthSame, AsTheInkReadPixelByPixel) {
    for (const char* face : {"宋体", "WenQuanYi Zen Hei", "Arial"}) {
        ScopedFont font(CreateSchemeFont(SchemeFonts(face), ListFont));
        ASSERT_TRUE(font);
        ScopedGetDC screen(nullptr);
        ScopedSelectObject select(screen, font);
        for (const char* text :
             {"大资金流向 - 全部板块 - 净流入金额(万元)", "f", "W", "", "(万)", "板块 · 净占比"}) {
            SCOPED_TRACE(std::string(face) + ": " + text);
            EXPECT_EQ(GbkTextDrawnWidth(screen, text), LiteralDrawnWidth(screen, text));
        }
    }
}

}  // namespace
