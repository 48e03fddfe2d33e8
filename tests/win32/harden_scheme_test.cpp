// quillmark.dll under schemes the host sets: a scheme set while the window is
// open shows at once, in the chart's picture too, and a scheme of absurd font
// heights (the host's bytes) neither stalls the window's opening nor makes
// fonts of thousands of pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/module_library.h"
#include "tests/support/fresh_settings.h"
#include "tests/win32/harden_support.h"
#include "win/scoped_gdi.h"

namespace {

// The client area as the window draws it into a DC (WM_PRINTCLIENT), as
// 0x00RRGGBB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture Capture(HWND w) {
    RECT client{};
    GetClientRect(w, &client);
    Picture p;
    p.width = client.right;
    p.height = client.bottom;
    BITMAPINFO info = TopDownDibInfo(p.width, p.height);
    void* bits = nullptr;
    ScopedGetDC screen(nullptr);
    ScopedMemDC dc(screen);
    ScopedBitmap dib(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !dib || !bits) return p;
    {
        ScopedSelectObject selected(dc.get(), dib.get());
        SendMessageW(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
        GdiFlush();
    }
    const auto* first = static_cast<const uint32_t*>(bits);
    p.pixels.assign(first, first + static_cast<size_t>(p.width) * p.height);
    return p;
}

// The share of the display area's pixels that are light (mean of the three
// channels at least 128).
double LightShare(const Picture& p, const RECT& display) {
    long light = 0;
    long all = 0;
    for (int y = display.top; y < display.bottom && y < p.height; ++y)
        for (int x = display.left; x < display.right && x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            const int mean = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
            if (mean >= 128) ++light;
            ++all;
        }
    return all > 0 ? static_cast<double>(light) / all : 0.0;
}

void Query(HWND w) {
    ChooseComboItem(w, IDC_PERIOD_COMBO, kPeriodLastMonth);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
}

class SchemeWhileOpen : public ::testing::Test {
protected:
    void SetUp() override {
        market = MakeHardenMarket(TodayYmd(), 6, 4, 12);
        ServeMarket(&market);
        std::string error;
        module = HostedModule::Open(&MarketDataFunc, nullptr, error);
        ASSERT_TRUE(module) << error;
        w = module->Window();
        Query(w);
        ASSERT_TRUE(Inspect(w).hasResults);
    }
    void TearDown() override {
        module.reset();
        ServeMarket(nullptr);
    }

    Market market;
    std::unique_ptr<HostedModule> module;
    HWND w = nullptr;
};

TEST_F(SchemeWhileOpen, ALightSchemeSetAtRunTimeShowsALightPlotInBothCharts) {
    for (int radio : {IDC_CHART_RADIO, IDC_DAILY_RADIO}) {
        SCOPED_TRACE(radio == IDC_CHART_RADIO ? "ranking chart" : "逐日");
        module->SetScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
        PressButton(w, radio);
        PaintNow(w);
        const RECT display = Inspect(w).display;
        ASSERT_GT(display.bottom - display.top, 100);
        EXPECT_LT(LightShare(Capture(w), display), 0.2) << "the dark scheme's picture";
        // Set while the window is open; the window is only repainted.
        module->SetScheme(MakeColorScheme(SchemeKind::Light), MakeFontScheme());
        PaintNow(w);
        EXPECT_GT(LightShare(Capture(w), display), 0.8) << "still the dark plot";
    }
}

// The rows of the display area holding a pixel of `color` (0x00RRGGBB),
// from the first to the last.
int RowSpanOf(const Picture& p, const RECT& display, uint32_t color) {
    int first = -1;
    int last = -1;
    for (int y = display.top; y < display.bottom && y < p.height; ++y)
        for (int x = display.left; x < display.right && x < p.width; ++x)
            if (p.At(x, y) == color) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

struct FontCase {
    const char* name;
    int16_t height;  // every entry's; 0: random bytes for the whole font scheme
};

class AbsurdFonts : public ::testing::TestWithParam<FontCase> {};

// The title is drawn in a colour of its own, so its rows can be counted:
// a font of at most 72 pixels writes it in at most 72 rows.
TEST_P(AbsurdFonts, TheWindowOpensAndDrawsInFontsOfAtMostSeventyTwoPixels) {
    const FontCase& c = GetParam();
    Market market = MakeHardenMarket(TodayYmd(), 6, 4, 12);
    ServeMarket(&market);
    testsupport::ForgetRememberedChoices();
    std::string error;
    std::unique_ptr<ModuleLibrary> lib =
        ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error);
    ASSERT_TRUE(lib) << error;
    ColorScheme colors = MakeColorScheme(SchemeKind::Dark);
    constexpr uint32_t kTitle = 0x0001FE03;  // as 0x00RRGGBB: RGB(1, 254, 3)
    colors.colors[TitleColor] = RGB(1, 254, 3);
    FontScheme fonts = MakeFontScheme();
    if (c.height != 0) {
        for (FontSchemeEntry& entry : fonts.entries) entry.nHeight = c.height;
    } else {
        std::mt19937 random(20270104);
        auto* bytes = reinterpret_cast<unsigned char*>(&fonts);
        for (size_t i = 0; i < sizeof fonts; ++i) bytes[i] = static_cast<unsigned char>(random());
    }
    lib->initModule("", "");
    lib->registerCallBack(&MarketDataFunc, nullptr);
    lib->setScheme(colors, fonts);
    const double start = NowMs();
    lib->showFunc(nullptr);
    const double opened = NowMs() - start;
    const HWND w = FindFundFlowWindow();
    ASSERT_TRUE(w);
    PumpPending();
    Query(w);
    const double queried = NowMs() - start;
    std::printf("%s: KX_ShowFunc %.0f ms, with the query and a paint %.0f ms\n", c.name, opened,
                queried);
    const RECT display = Inspect(w).display;
    const int titleRows = RowSpanOf(Capture(w), display, kTitle);
    EXPECT_GT(titleRows, 0) << "no title drawn";
    EXPECT_LE(titleRows, kFontHeightMax);
    lib->unInitModule();
    PumpPending();
    ServeMarket(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, AbsurdFonts,
    ::testing::Values(FontCase{"Cells32767", 32767}, FontCase{"Characters32768", INT16_MIN},
                      FontCase{"Characters1000", -1000}, FontCase{"RandomBytes", 0}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

}  // namespace
