// The names under the bars as the chart draws them (the text and box of each
// name's call: DrawTextW, or ExtTextOutW placing one character a line): every
// name cut by character,
// whatever Latin letters or digits it holds, and stopped above the range bar
// with whole characters only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "dialog/dialog_test_access.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"
#include "tests/win32/import_patch.h"

using namespace charttest;

namespace {

struct DrawnText {
    std::wstring text;
    RECT box{};
    int lineHeight = 0;  // of the font selected when it was drawn
};

std::vector<DrawnText> g_drawn;
// The system's own, called past the patched import of this program.
using DrawTextFn = int(WINAPI*)(HDC, LPCWSTR, int, LPRECT, UINT);
DrawTextFn g_systemDrawText = nullptr;

int WINAPI RecordingDrawText(HDC dc, LPCWSTR text, int length, LPRECT box, UINT format) {
    if ((format & DT_WORDBREAK) && !(format & DT_CALCRECT) && text && box) {
        DrawnText drawn;
        drawn.text = length < 0 ? std::wstring(text) : std::wstring(text, length);
        drawn.box = *box;
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics)) drawn.lineHeight = metrics.tmHeight;
        g_drawn.push_back(drawn);
    }
    return g_systemDrawText(dc, text, length, box, format);
}

using ExtTextOutFn = BOOL(WINAPI*)(HDC, int, int, UINT, const RECT*, LPCWSTR, UINT, const INT*);
ExtTextOutFn g_systemExtTextOut = nullptr;

// A name placed one character a line in one call (ETO_PDY), recorded as the
// lines DrawTextW would have been given, in the box it is clipped to.
BOOL WINAPI RecordingExtTextOut(HDC dc, int x, int y, UINT options, const RECT* box, LPCWSTR text,
                                UINT length, const INT* dx) {
    if ((options & ETO_PDY) && (options & ETO_CLIPPED) && box && text) {
        DrawnText drawn;
        for (UINT i = 0; i < length; ++i) {
            drawn.text += text[i];
            drawn.text += L'\n';
        }
        drawn.box = *box;
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics)) drawn.lineHeight = metrics.tmHeight;
        g_drawn.push_back(drawn);
    }
    return g_systemExtTextOut(dc, x, y, options, box, text, length, dx);
}

// The names the next layout draws, as the chart draws them.
std::vector<DrawnText> NamesDrawn(FundFlowDialog& dlg) {
    g_drawn.clear();
    g_systemDrawText = reinterpret_cast<DrawTextFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "DrawTextW")));
    g_systemExtTextOut = reinterpret_cast<ExtTextOutFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "ExtTextOutW")));
    ScopedImportPatch patch(GetModuleHandleW(nullptr), "user32.dll", "DrawTextW",
                            reinterpret_cast<void*>(&RecordingDrawText));
    EXPECT_TRUE(patch.Active());
    ScopedImportPatch placed(GetModuleHandleW(nullptr), "gdi32.dll", "ExtTextOutW",
                             reinterpret_cast<void*>(&RecordingExtTextOut));
    EXPECT_TRUE(placed.Active());
    DialogTestAccess::Refresh(dlg);
    return g_drawn;
}

int Lines(const std::wstring& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
}

class ChartNamesDrawn : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
    }
    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
};

TEST_F(ChartNamesDrawn, BlockNamesWithLatinLettersAndDigitsAreCutByCharacter) {
    const char* const names[] = {"B股", "3D打印", "5G概念", "ST板块", "=公式板块"};
    double value = 1e6;
    for (const char* name : names) AddBlock(*dlg, name, value += 1e6, 0);
    ShowBlocks(*dlg, 0);
    std::vector<std::wstring> drawn;
    for (const DrawnText& d : NamesDrawn(*dlg)) drawn.push_back(d.text);
    // Ranked ascending, as the bars stand.
    const std::vector<std::wstring> expected{L"B\n股\n", L"3\nD\n打\n印\n", L"5\nG\n概\n念\n",
                                             L"S\nT\n板\n块\n", L"=\n公\n式\n板\n块\n"};
    EXPECT_EQ(drawn, expected);
}

TEST_F(ChartNamesDrawn, ALongNameStopsAboveTheRangeBarWithWholeCharacters) {
    // Ten characters: more than the band holds above the range bar.
    AddBlock(*dlg, "一二三四五六七八九十", 2e6, 0);
    AddBlock(*dlg, "半导体", 1e6, 0);
    ShowBlocks(*dlg, 0);
    const std::vector<DrawnText> drawn = NamesDrawn(*dlg);
    ASSERT_EQ(drawn.size(), 2u);
    const RECT track = DialogTestAccess::Chart(*dlg).Track();
    ASSERT_FALSE(IsRectEmpty(&track));
    for (const DrawnText& d : drawn) {
        SCOPED_TRACE(testing::Message() << "box " << d.box.top << ".." << d.box.bottom << ", line "
                                        << d.lineHeight << ", track " << track.top);
        ASSERT_GT(d.lineHeight, 0);
        EXPECT_LE(d.box.bottom, track.top) << "the box reaches into the range bar";
        EXPECT_LE(Lines(d.text) * d.lineHeight, d.box.bottom - d.box.top)
            << "a line is cut by the box";
    }
    EXPECT_EQ(drawn[0].text, L"半\n导\n体\n");
    const std::wstring& cut = drawn[1].text;
    const int fit = (drawn[1].box.bottom - drawn[1].box.top) / drawn[1].lineHeight;
    ASSERT_GE(fit, 2);
    ASSERT_LT(fit, 10) << "the band holds the whole name: no cut to check";
    EXPECT_EQ(Lines(cut), fit);
    // Its first characters, then the ellipsis in place of the rest.
    const std::wstring whole = L"一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n";
    EXPECT_EQ(cut, whole.substr(0, static_cast<size_t>(fit - 1) * 2) + L"…\n");
}

// The band under the bars is as tall as six lines of the names' font,
// measured here, in the locale under test. The names keep their 10 points
// whatever size the scheme gives the chart's other texts, and so does the
// band.
struct SchemeCase {
    const char* name;
    int16_t height;  // the scheme's ChartFont height
};

class ChartNameBandFont : public ChartNamesDrawn, public testing::WithParamInterface<SchemeCase> {};

TEST_P(ChartNameBandFont, TheBandHoldsSixWholeLinesOfTheNamesFontAboveTheRangeBar) {
    AddBlock(*dlg, "一二三四五六七八九十", 3e6, 0);
    AddBlock(*dlg, "六个字的板块", 2e6, 0);
    AddBlock(*dlg, "半导体", 1e6, 0);
    ShowBlocks(*dlg, 0);
    NamesDrawn(*dlg);
    const int standardLine = MeasuredNameLineHeight();
    const chart::Rect standardBand = DialogTestAccess::Chart(*dlg).Frame().nameBand;

    GetModuleState().fonts.entries[ChartFont].nHeight = GetParam().height;
    const int line = MeasuredNameLineHeight();
    const std::vector<DrawnText> drawn = NamesDrawn(*dlg);
    RenderAndSave(*dlg, std::string("chart-name-band-") + GetParam().name);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const chart::Rect band = DialogTestAccess::Chart(*dlg).Frame().nameBand;
    const RECT track = DialogTestAccess::Chart(*dlg).Track();
    SCOPED_TRACE(testing::Message() << "line " << line << " (standard " << standardLine
                                    << "), band " << band.top << ".." << band.bottom);
    // 5 rows, six lines, the range bar's 20.
    EXPECT_EQ(line, standardLine);
    EXPECT_EQ(Height(standardBand), 5 + 6 * standardLine + 20);
    EXPECT_EQ(band.bottom - band.top, Height(standardBand));
    EXPECT_EQ(band.bottom, d.bottom);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).Frame().plot.bottom, band.top);
    EXPECT_EQ(track.top, d.bottom - 20);

    ASSERT_EQ(drawn.size(), 3u);
    for (const DrawnText& d : drawn) {
        SCOPED_TRACE(testing::Message() << "box " << d.box.top << ".." << d.box.bottom);
        EXPECT_EQ(d.lineHeight, line);
        EXPECT_EQ(d.box.top, band.top + 5);
        // No line cut by the box, none reaching into the range bar.
        EXPECT_LE(d.box.bottom, track.top);
        EXPECT_LE(Lines(d.text) * d.lineHeight, d.box.bottom - d.box.top);
        EXPECT_EQ(d.box.bottom - d.box.top, 6 * line);
    }
    EXPECT_EQ(drawn[0].text, L"半\n导\n体\n");
    // Six characters stand whole; ten end with the ellipsis in the sixth line.
    EXPECT_EQ(drawn[1].text, L"六\n个\n字\n的\n板\n块\n");
    EXPECT_EQ(drawn[2].text, L"一\n二\n三\n四\n五\n…\n");
}

INSTANTIATE_TEST_SUITE_P(Heights, ChartNameBandFont,
                         testing::Values(SchemeCase{"large", -24}, SchemeCase{"larger", 30},
                                         SchemeCase{"small", -8}, SchemeCase{"smallest", -6}),
                         [](const testing::TestParamInfo<SchemeCase>& info) {
                             return std::string(info.param.name);
                         });

// A screen of more pixels per inch makes the names' 10 points more rows and
// the band taller; one of fewer, lower. Each band is six measured lines over
// the range bar.
TEST(ChartNameBand, GrowsWithThePixelsPerInchOfTheNamesFont) {
    int previousBand = 0;
    for (int pixelsPerInch : {72, 96, 120, 144, 192}) {
        SCOPED_TRACE(testing::Message() << pixelsPerInch << " pixels per inch");
        ScopedFont names(chart::CreateBarNameFont(GetModuleState().fonts, pixelsPerInch));
        ASSERT_TRUE(names.get());
        const int line = chart::FontLineHeight(names.get());
        const int band = chart::NameBandHeight(line, chart::kVerticalNameChars);
        EXPECT_EQ(band, 5 + 6 * line + 20);
        EXPECT_GT(band, previousBand);
        previousBand = band;
    }
}

}  // namespace
