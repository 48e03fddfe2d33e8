// The chart as the paint code draws it, checked pixel by pixel where the
// chart's rules fix them: ranking, bar heights and widths, value labels,
// title, gradients, block-bar parts, range bar and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_draw.h"
#include "chart/chart_gdi.h"
#include "chart/chart_palette.h"
#include "dialog/dialog_test_access.h"
#include "dialog/query_status.h"
#include "engine/flow_statistics.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"
#include "win/gbk_text.h"
#include "win/gdi_count.h"
#include "win/scoped_gdi.h"

using namespace charttest;

namespace {

// P, from the display area, the plot width the paint kept and the name
// band of the bar names' font.
RECT PlotOf(const FundFlowDialog& dlg) {
    const RECT& d = DialogTestAccess::DisplayArea(dlg);
    return RECT{d.right - 40 - DialogTestAccess::Chart(dlg).PlotWidth(), d.top + 40, d.right - 40,
                d.bottom - MeasuredNameBandHeight()};
}

std::string Fixed2(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// One channel of band colour: b + (t - b) * a / H in integer arithmetic.
int Channel(int t, int b, int a, int h) { return b + (t - b) * a / h; }

// The colour each row of a vertical gradient of `h` rows takes, painted the
// way the chart paints it: bands of max(h / 128, 1) rows from the bottom up.
// Index 0 is the row above the rectangle (reached when h is no multiple of
// the band height), index r + 1 is row r.
std::vector<COLORREF> GradientRows(int h, COLORREF top, COLORREF bottom) {
    std::vector<COLORREF> rows(static_cast<size_t>(h) + 1, CLR_INVALID);
    const int step = std::max(h / 128, 1);
    for (int k = 1; (k - 1) * step < h; ++k) {
        const int a = std::min(k * step, h);
        const COLORREF c = RGB(Channel(GetRValue(top), GetRValue(bottom), a, h),
                               Channel(GetGValue(top), GetGValue(bottom), a, h),
                               Channel(GetBValue(top), GetBValue(bottom), a, h));
        for (int y = h - k * step; y < h - k * step + step; ++y)
            if (y + 1 >= 0 && y < h) rows[static_cast<size_t>(y + 1)] = c;
    }
    return rows;
}

// Texts drawn in `color` inside `area` match the reference rendering at
// `origin`, pixel for pixel.
void ExpectText(const Image& image, const std::string& text, COLORREF color, POINT origin,
                const char* what, COLORREF background = kBack) {
    const SIZE size = TextSize(text);
    const RECT area{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    const std::vector<POINT> drawn = PixelsOf(image, area, color, origin);
    const Image reference = ReferenceText(text, color, background);
    const RECT all{0, 0, reference.width, reference.height};
    const std::vector<POINT> expected = PixelsOf(reference, all, color, POINT{0, 0});
    ASSERT_FALSE(expected.empty()) << what;
    ASSERT_EQ(drawn.size(), expected.size()) << what << " '" << text << "'";
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x) << what;
        EXPECT_EQ(drawn[i].y, expected[i].y) << what;
    }
}

int CountOf(const Image& image, const RECT& area, COLORREF color) {
    return static_cast<int>(PixelsOf(image, area, color, POINT{0, 0}).size());
}

// Rows of `color` in column x upward from the baseline.
int ColumnHeight(const Image& image, int x, int bottom, COLORREF color) {
    int h = 0;
    while (image.At(x, bottom - 1 - h) == color) ++h;
    return h;
}

// Runs of `color` along row y between x0 and x1: {start, width}.
std::vector<std::pair<int, int>> Runs(const Image& image, int y, int x0, int x1, COLORREF color) {
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; ++x) {
        if (image.At(x, y) != color) continue;
        if (runs.empty() || runs.back().first + runs.back().second != x) runs.push_back({x, 0});
        ++runs.back().second;
    }
    return runs;
}

// Gives the plot area this width: the label width does not depend on the
// client width, so one calibrating layout tells how much to add.
void SetPlotWidth(FundFlowDialog& dlg, int plotWidth, int clientHeight) {
    SetClientSize(dlg.GetSafeHwnd(), 1000, clientHeight);
    DialogTestAccess::Refresh(dlg);
    Render(dlg);
    SetClientSize(dlg.GetSafeHwnd(), 1000 + plotWidth - DialogTestAccess::Chart(dlg).PlotWidth(),
                  clientHeight);
}

// GBK text in the scheme's list font, drawn unclipped with room on every
// side: every pixel the face draws for it.
Image ReferenceListText(const std::string& gbk, COLORREF color, COLORREF background) {
    ScopedFont font(chart::CreateSchemeFont(GetModuleState().fonts, ListFont));
    const int margin = 32;
    SIZE size{};
    {
        ScopedGetDC screen(nullptr);
        ScopedSelectObject select(screen, font);
        size = chart::GbkTextExtent(screen, gbk);
    }
    const int width = size.cx + 2 * margin;
    const int height = size.cy + 2 * margin;
    const BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ScopedMemDC dc(nullptr);
    ScopedSelectObject selectBitmap(dc, bitmap);
    ScopedSelectObject selectFont(dc, font);
    RECT all{0, 0, width, height};
    ScopedBrush back(CreateSolidBrush(background));
    FillRect(dc, &all, back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT at{margin, margin, margin + size.cx, margin + size.cy};
    chart::DrawGbkText(dc, gbk, at, DT_SINGLELINE | DT_NOCLIP);
    GdiFlush();
    Image image;
    image.width = width;
    image.height = height;
    const auto* p = static_cast<const uint32_t*>(bits);
    image.pixels.assign(p, p + static_cast<size_t>(width) * height);
    return image;
}

}  // namespace

TEST(ChartPaint, ThreeBlocksStandRankedWithHeightsAndLabels) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    BlockFlowItem* big = AddBlock(*dlg, "有色金属", 3000000, 0);
    BlockFlowItem* out = AddBlock(*dlg, "银行", -5000000, 0);
    BlockFlowItem* small = AddBlock(*dlg, "地产", 1000000, 0);
    ShowBlocks(*dlg, 0);
    const long live = gdi_count::Live();
    DialogTestAccess::Refresh(*dlg);
    const Image image = RenderAndSave(*dlg, "chart-three-blocks");
    EXPECT_EQ(gdi_count::Live(), live);

    const std::vector<BlockFlowItem*> ranked = {out, small, big};
    EXPECT_EQ(DialogTestAccess::Statistics(*dlg)->m_arrBlocks, ranked);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 3u);

    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const RECT p = PlotOf(*dlg);
    // W is the width of the widest label, "500.00", or of the unit caption
    // over it if that is wider.
    EXPECT_EQ(p.left, d.left + std::max(TextSize("500.00").cx, TextSize("(万元)").cx) + 10);
    EXPECT_EQ(image.At(p.left - 1, (p.top + p.bottom) / 2), kAxis);
    EXPECT_EQ(image.At((p.left + p.right) / 2, p.bottom), kAxis);

    const int plotHeight = p.bottom - p.top;
    const int heights[] = {plotHeight, static_cast<int>(plotHeight * 0.2),
                           static_cast<int>(plotHeight * 0.6)};
    for (int k = 0; k < 3; ++k) {
        const RECT& bar = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[k];
        EXPECT_EQ(bar.bottom, p.bottom);
        EXPECT_EQ(bar.bottom - bar.top, heights[k]) << k;
        EXPECT_EQ(ColumnHeight(image, (bar.left + bar.right) / 2, p.bottom, kLevel), heights[k])
            << "bar " << k;
    }

    const double h = plotHeight * 0.1;
    for (int i = 0; i <= 10; ++i)
        ExpectText(image, Fixed2(i * 50.0), kAxis,
                   POINT{d.left + 9, p.bottom - static_cast<int>(i * h) - 10}, "value label");
}

// The unit caption over the labels' column, its line ending one row above
// the top label's.
POINT CaptionAt(const FundFlowDialog& dlg, const RECT& plot) {
    const int topLabel = plot.bottom - static_cast<int>(10 * ((plot.bottom - plot.top) * 0.1)) - 10;
    return POINT{DialogTestAccess::DisplayArea(dlg).left + 9, topLabel - TextSize("0").cy - 1};
}

struct LabelCase {
    int indicator;
    double scale;
    const char* caption;
    const char* labels[11];  // "" for an empty label
};

class ChartLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(ChartLabels, ShowTheScaleAndLeaveRepeatsEmpty) {
    const LabelCase& c = GetParam();
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    AddBlock(*dlg, "煤炭", c.scale, c.indicator);
    ShowBlocks(*dlg, c.indicator);
    DialogTestAccess::Refresh(*dlg);
    const Image image = RenderAndSave(*dlg, "chart-labels-" + std::to_string(c.indicator) + "-" +
                                                std::to_string(static_cast<long long>(c.scale)));
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const RECT p = PlotOf(*dlg);
    const std::string widest = c.labels[10][0] ? c.labels[10] : c.labels[0];
    EXPECT_EQ(p.left, d.left + std::max(TextSize(widest).cx, TextSize(c.caption).cx) + 10);
    ExpectText(image, c.caption, kAxis, CaptionAt(*dlg, p), "unit caption");
    const double h = (p.bottom - p.top) * 0.1;
    for (int i = 0; i <= 10; ++i) {
        const POINT at{d.left + 9, p.bottom - static_cast<int>(i * h) - 10};
        if (c.labels[i][0]) {
            ExpectText(image, c.labels[i], kAxis, at, "label");
        } else {
            const RECT area{at.x, at.y, p.left - 1, at.y + static_cast<int>(h) - 1};
            EXPECT_EQ(CountOf(image, area, kAxis), 0) << "label " << i << " should be empty";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChartLabels,
    testing::Values(LabelCase{0,
                              1234567,
                              "(万元)",
                              {"0.00", "12.35", "24.69", "37.04", "49.38", "61.73", "74.07",
                               "86.42", "98.77", "111.11", "123.46"}},
                    // From 1亿 on the axis reads in 亿.
                    LabelCase{0,
                              88758624300.0,
                              "(亿元)",
                              {"0.00", "88.76", "177.52", "266.28", "355.03", "443.79", "532.55",
                               "621.31", "710.07", "798.83", "887.59"}},
                    LabelCase{1,
                              2.5e8,
                              "(亿股)",
                              {"0.00", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75",
                               "2.00", "2.25", "2.50"}},
                    // Ratios are stored per ten thousand and read in per cent.
                    // Small shares in the decimals of their step, none 0.00 but
                    // the first.
                    LabelCase{3,
                              2.0,
                              "(%)",
                              {"0.00", "0.00200", "0.00400", "0.00600", "0.00800", "0.01000",
                               "0.01200", "0.01400", "0.01600", "0.01800", "0.02000"}},
                    LabelCase{3,
                              10.0,
                              "(%)",
                              {"0.00", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07",
                               "0.08", "0.09", "0.10"}},
                    LabelCase{2,
                              7653.0,
                              "(%)",
                              {"0.00", "7.65", "15.31", "22.96", "30.61", "38.27", "45.92", "53.57",
                               "61.22", "68.88", "76.53"}}));

struct TitleCase {
    const char* name;
    int indicator;
    double value;    // of the one block; 0 for none
    bool openBlock;  // the block's stocks are shown
    const char* text;
};

class ChartTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ChartTitle, StandsCentredNamingTheLevelAndTheStatisticWithItsUnit) {
    const TitleCase& c = GetParam();
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    if (c.value != 0.0) {
        BlockFlowItem* block = AddBlock(*dlg, "半导体", c.value, c.indicator);
        AddStock(*dlg, *block, "中芯国际", "688981", 1, c.value, c.indicator);
        if (c.openBlock)
            ShowStocks(*dlg, *block, c.indicator);
        else
            ShowBlocks(*dlg, c.indicator);
    } else {
        SelectIndicator(*dlg, c.indicator);
    }
    DialogTestAccess::Refresh(*dlg);
    const Image image = RenderAndSave(*dlg, std::string("chart-title-") + c.name);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).Title(), std::string(c.text));
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const SIZE size = TextSize(c.text);
    const POINT at{d.left + (d.right - d.left) / 2 - size.cx / 2, d.top + 5};
    ExpectText(image, c.text, kTitle, at, "title");
    // Nothing else of the title colour in the display area; before any
    // results the hint to query stands in the plot's place, below the title.
    const bool results = c.value != 0.0;
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).Notice(), results ? "" : kChoosePeriodText);
    const RECT searched = results ? d : RECT{d.left, d.top, d.right, at.y + size.cy + 10};
    EXPECT_EQ(CountOf(image, searched, kTitle),
              CountOf(image, RECT{at.x, at.y, at.x + size.cx, at.y + size.cy}, kTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, ChartTitle,
    testing::Values(
        TitleCase{"none-yet", 0, 0.0, false, "大资金流向 · 全部板块 · 净额(万元)"},
        TitleCase{"amount-wan", 0, 5e6, false, "大资金流向 · 全部板块 · 净额(万元)"},
        TitleCase{"amount-yi", 0, 3e9, false, "大资金流向 · 全部板块 · 净额(亿元)"},
        TitleCase{"volume-yi", 1, -2e8, true, "大资金流向 · 半导体 · 净量(亿股)"},
        TitleCase{"amount-ratio", 2, 40.0, false, "大资金流向 · 全部板块 · 占流通市值比例(%)"},
        TitleCase{"volume-ratio", 3, 40.0, true, "大资金流向 · 半导体 · 占流通盘比例(%)"},
        TitleCase{"no-statistic", -1, 0.0, false, "大资金流向 · 全部板块"}),
    [](const testing::TestParamInfo<TitleCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// In the host's own list face (SimSun, served here by AR PL SungtiL GB, whose
// glyphs reach past their advances), every pixel of the title as the face
// draws it unclipped reaches the screen: a box as wide as the text's extent
// cut its end off ("大资金流向(万" without its bracket).
TEST(ChartTitleFace, TheWholeTitleShowsInTheHostsFace) {
    SchemeScope scheme;
    FontSchemeEntry& listFont = GetModuleState().fonts.entries[ListFont];
    std::memset(listFont.szFace, 0, sizeof listFont.szFace);
    std::strncpy(listFont.szFace, "宋体", sizeof listFont.szFace - 1);
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    for (int indicator : {0, 3}) {
        SCOPED_TRACE(indicator);
        SelectIndicator(*dlg, indicator);
        DialogTestAccess::Refresh(*dlg);
        const Image image =
            RenderAndSave(*dlg, "chart-title-host-face-" + std::to_string(indicator));
        const std::string title = DialogTestAccess::Chart(*dlg).Title();
        const Image reference = ReferenceListText(title, kTitle, kBack);
        const RECT all{0, 0, reference.width, reference.height};
        const size_t expected = PixelsOf(reference, all, kTitle, POINT{}).size();
        ASSERT_GT(expected, 0u);
        const RECT& d = DialogTestAccess::DisplayArea(*dlg);
        EXPECT_EQ(PixelsOf(image, RECT{d.left, d.top, d.right, d.top + 40}, kTitle, POINT{}).size(),
                  expected);
    }
}

class ChartGradient : public testing::TestWithParam<int> {};

TEST_P(ChartGradient, PlotBackgroundRunsInBandsFromTheBottomUp) {
    const int rows = GetParam();
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    AddBlock(*dlg, "汽车", 0.0, 0);  // S = 0: the frame without bars
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    SetClientSize(dlg->GetSafeHwnd(), 900, 60 + 40 + MeasuredNameBandHeight() + rows);
    const Image image = RenderAndSave(*dlg, "chart-gradient-" + std::to_string(rows));
    const RECT p = PlotOf(*dlg);
    ASSERT_EQ(p.bottom - p.top, rows);
    const std::vector<COLORREF> expected = GradientRows(rows, RGB(27, 65, 77), RGB(0, 0, 0));
    const int x = p.left + 2;  // between the dots of the value lines
    for (int r = 0; r < rows; ++r)
        ASSERT_EQ(image.At(x, p.top + r), expected[static_cast<size_t>(r) + 1]) << "row " << r;
    if (expected[0] != CLR_INVALID) {
        // The last band reaches one row above and has exactly the top colour.
        EXPECT_EQ(image.At(x, p.top - 1), RGB(27, 65, 77));
    } else {
        EXPECT_EQ(image.At(x, p.top - 1), kBack);
    }
    // The topmost row of the plot takes exactly the top colour.
    EXPECT_EQ(image.At(x, p.top), RGB(27, 65, 77));
}

// 40 rows (the window's smallest plot) paint 40 bands of one row.
INSTANTIATE_TEST_SUITE_P(Rows, ChartGradient, testing::Values(40, 300, 301));

struct WidthCase {
    int items;
    bool names;
};

class ChartBarWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(ChartBarWidths, SlotsFollowTheItemCountUpToFiftyPixels) {
    const WidthCase& c = GetParam();
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    BlockFlowItem* block = AddBlock(*dlg, "电子", 1.0, 0);
    for (int i = 0; i < c.items; ++i) AddStock(*dlg, *block, "股票", "600000", 1, 1.0, 0);
    ShowStocks(*dlg, *block, 0);
    DialogTestAccess::Refresh(*dlg);
    // Wider than the smallest window's plot.
    SetPlotWidth(*dlg, 1200, 700);
    const Image image = RenderAndSave(*dlg, "chart-widths-" + std::to_string(c.items));
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).PlotWidth(), 1200);
    const RECT p = PlotOf(*dlg);
    const double s = std::min(1200.0 / c.items, 50.0);
    const auto runs = Runs(image, p.bottom - 1, p.left, p.right, kUp);
    ASSERT_EQ(static_cast<int>(runs.size()), c.items);
    for (int k = 0; k < c.items; ++k) {
        EXPECT_EQ(runs[k].first, p.left + static_cast<int>(k * s) + 1) << "bar " << k;
        EXPECT_EQ(runs[k].second, static_cast<int>(s) - 1) << "bar " << k;
    }
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks).size(),
              static_cast<size_t>(c.items));
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Stocks)[0].left, p.left + 1);
    // Past the last slot the plot stays empty.
    const int end = p.left + static_cast<int>(c.items * s);
    EXPECT_EQ(CountOf(image, RECT{end + 1, p.top, p.right, p.bottom}, kUp), 0);
    const RECT names{p.left, DialogTestAccess::DisplayArea(*dlg).bottom - MeasuredNameBandHeight(),
                     p.right, DialogTestAccess::DisplayArea(*dlg).bottom - 20};
    if (c.names) {
        EXPECT_GT(CountOf(image, names, kName), 0);
    } else {
        EXPECT_EQ(CountOf(image, names, kName), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ChartBarWidths,
                         testing::Values(WidthCase{5, true}, WidthCase{80, true},
                                         WidthCase{81, false}, WidthCase{400, false}));

struct SplitCase {
    double value;  // of the block with 8 stocks, 4 up and 2 down
    double other;  // a block without stocks that sets the scale
    COLORREF topEnd;
    int topRows;
    COLORREF bottomEnd;
    int bottomRows;
};

class ChartBlockSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ChartBlockSplit, RisingAndFallingSharesRunToTheirColours) {
    const SplitCase& c = GetParam();
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    BlockFlowItem* split = AddBlock(*dlg, "钢铁", c.value, 0);
    split->nStockCount = 8;
    split->nUpCount = 4;
    split->nDownCount = 2;
    AddBlock(*dlg, "医药", c.other, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    // P is 200 rows high.
    SetClientSize(dlg->GetSafeHwnd(), 900, 60 + 40 + MeasuredNameBandHeight() + 200);
    const Image image =
        RenderAndSave(*dlg, std::string("chart-split-") + (c.value > 0 ? "up" : "down"));
    const RECT p = PlotOf(*dlg);
    ASSERT_EQ(p.bottom - p.top, 200);
    const int k = DialogTestAccess::Statistics(*dlg)->m_arrBlocks[0] == split ? 0 : 1;
    const RECT& bar = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[k];
    ASSERT_EQ(bar.bottom - bar.top, 100);
    const int x = (bar.left + bar.right) / 2;

    const std::vector<COLORREF> top = GradientRows(c.topRows, c.topEnd, kLevel);
    const std::vector<COLORREF> bottom = GradientRows(c.bottomRows, kLevel, c.bottomEnd);
    for (int r = 0; r < 100; ++r) {
        COLORREF expected = kLevel;
        if (r < c.topRows) expected = top[static_cast<size_t>(r) + 1];
        if (r >= 100 - c.bottomRows)
            expected = bottom[static_cast<size_t>(r - (100 - c.bottomRows)) + 1];
        ASSERT_EQ(image.At(x, bar.top + r), expected) << "row " << r;
    }
    EXPECT_EQ(image.At(x, bar.top), c.topEnd);
}

INSTANTIATE_TEST_SUITE_P(Signs, ChartBlockSplit,
                         testing::Values(SplitCase{1.0, 2.0, kUp, 50, kDown, 25},
                                         SplitCase{-1.0, -2.0, kDown, 25, kUp, 50}));

TEST(ChartPaint, RangeBarThumbAndHandlesStandWhereTheRangeSays) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    // A pitch of (1220 - 20) / 200 = 6 pixels per item, in a plot wider
    // than the smallest window's.
    for (int i = 0; i < 200; ++i) AddBlock(*dlg, "块" + std::to_string(i), i + 1.0, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::EditView(*dlg).SetRange(
        ItemRange{20, 30, DialogTestAccess::View(*dlg).BlockRange().total});
    DialogTestAccess::Refresh(*dlg);
    SetPlotWidth(*dlg, 1220, 700);
    const Image image = RenderAndSave(*dlg, "chart-range-bar");
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).PlotWidth(), 1220);
    EXPECT_DOUBLE_EQ(DialogTestAccess::Chart(*dlg).Pitch(), 6.0);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 20);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 30);
    const RECT p = PlotOf(*dlg);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const int xL = p.left + 130;
    const int xR = xL + 180;
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().left, xL);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().right, xL);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().top, d.bottom - MeasuredNameBandHeight());
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).LeftHandle().bottom, d.bottom);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).RightHandle().left, xR);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).RightHandle().bottom, d.bottom);

    // Row 3 of the upper half: the track runs black to 110, the thumb black
    // to 51.
    const int y = d.bottom - 17;
    const COLORREF track = GradientRows(10, RGB(0, 0, 0), RGB(110, 110, 110))[4];
    const COLORREF thumb = GradientRows(10, RGB(0, 0, 0), RGB(51, 51, 51))[4];
    ASSERT_NE(track, thumb);
    EXPECT_EQ(image.At(xL - 11, y), track);
    EXPECT_EQ(image.At(xL - 10, y), thumb);
    EXPECT_EQ(image.At((xL + xR) / 2, y), thumb);
    EXPECT_EQ(image.At(xR + 9, y), thumb);
    EXPECT_EQ(image.At(xR + 10, y), track);

    // The left handle points right in DownColor, the right one left in
    // UpColor: both into the thumb.
    const int my = d.bottom - 10;
    EXPECT_EQ(image.At(xL - 9, my), kDown);  // shaft end
    EXPECT_EQ(image.At(xL, my), kDown);      // near the point
    EXPECT_NE(image.At(xL - 9, d.bottom - 15), kDown);
    EXPECT_EQ(image.At(xR + 8, my), kUp);  // shaft end
    EXPECT_EQ(image.At(xR - 1, my), kUp);  // near the point
    EXPECT_NE(image.At(xR + 8, d.bottom - 15), kUp);
}

TEST(ChartPaint, LegendArrowsPointOutAndIn) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    AddBlock(*dlg, "旅游", -2.0, 0);
    AddBlock(*dlg, "酒店", 3.0, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    const Image image = RenderAndSave(*dlg, "chart-legend");
    const RECT p = PlotOf(*dlg);
    const SIZE cy = TextSize("流出");
    const int half = cy.cx / 2;
    const RECT out{p.left + 1, p.top - cy.cy - 4, p.left + half - 1, p.top - 6};
    const RECT in{p.right - half + 1, p.top - cy.cy - 4, p.right - 1, p.top - 6};
    const int my = out.top + (out.bottom - out.top) / 2;

    // Outflow: point at the left, shaft to the right edge.
    EXPECT_EQ(image.At(out.left + 1, my), kDown);
    EXPECT_EQ(image.At(out.right - 1, my), kDown);
    EXPECT_NE(image.At(out.left, out.top), kDown);
    EXPECT_NE(image.At(out.right - 1, out.top), kDown);
    // Inflow: shaft from the left edge, point at the right.
    EXPECT_EQ(image.At(in.left, my), kUp);
    EXPECT_EQ(image.At(in.right - 1, my), kUp);
    EXPECT_NE(image.At(in.left, in.top), kUp);
    EXPECT_NE(image.At(in.right - 1, in.top), kUp);

    ExpectText(image, "流出", kDown, POINT{p.left + half, p.top - cy.cy - 5}, "outflow legend");
    ExpectText(image, "流入", kUp, POINT{p.right - half - cy.cx, p.top - cy.cy - 5},
               "inflow legend");
}

TEST(ChartPaint, ArrowOfAnyOtherDirectionDrawsNothing) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const RECT all{0, 0, 20, 20};
    FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT rc{2, 2, 18, 18};
    const long live = gdi_count::Live();
    chart::DrawArrow(mem, rc, kUp, 'x');
    chart::DrawArrow(mem, rc, kUp, 0);
    EXPECT_EQ(gdi_count::Live(), live);
    int coloured = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) coloured += GetPixel(mem, x, y) == kUp;
    EXPECT_EQ(coloured, 0);
    chart::DrawArrow(mem, rc, kUp, 'l');
    EXPECT_EQ(GetPixel(mem, 3, 10), kUp);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST(ChartPaint, WithoutResultsOrDuringAQueryOnlyBackgroundAndTitleShow) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    BlockFlowItem* b = AddBlock(*dlg, "化工", 5.0, 0);
    BlockFlowItem* a = AddBlock(*dlg, "建材", -5.0, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::EnableQueryControls(*dlg, false);  // a run is rebuilding the statistics
    DialogTestAccess::Refresh(*dlg);
    const Image busy = RenderAndSave(*dlg, "chart-during-query");
    // The lists are not read, so not ranked either.
    EXPECT_EQ(DialogTestAccess::Statistics(*dlg)->m_arrBlocks[0], b);
    EXPECT_EQ(DialogTestAccess::Statistics(*dlg)->m_arrBlocks[1], a);
    EXPECT_TRUE(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).empty());
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const RECT below{d.left, d.top + 40, d.right, d.bottom};
    EXPECT_EQ(CountOf(busy, below, kBack), (below.right - below.left) * (below.bottom - below.top));
    EXPECT_GT(CountOf(busy, d, kTitle), 0);

    // During the run no hint to query shows: that is what runs.
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).Notice(), "");

    DialogTestAccess::EnableQueryControls(*dlg, true);
    DialogTestAccess::SetHasResults(*dlg, false);
    DialogTestAccess::Refresh(*dlg);
    const Image none = RenderAndSave(*dlg, "chart-before-query");
    // No results: the background and the hint to query, nothing else.
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).Notice(), kChoosePeriodText);
    EXPECT_GT(CountOf(none, below, kTitle), 20) << "the hint";
    EXPECT_EQ(CountOf(none, below, kBack) + CountOf(none, below, kTitle),
              (below.right - below.left) * (below.bottom - below.top));
}

TEST(ChartPaint, RangeThatDoesNotFitTheListIsBroughtWithinIt) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    for (int i = 0; i < 4; ++i) AddBlock(*dlg, "块" + std::to_string(i), i + 1.0, 0);
    ShowBlocks(*dlg, 0);
    const int total = DialogTestAccess::View(*dlg).BlockRange().total;
    DialogTestAccess::EditView(*dlg).SetRange(ItemRange{3, 0, total});  // nothing in view
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 3);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 1);
    EXPECT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 1u);
    DialogTestAccess::EditView(*dlg).SetRange(ItemRange{2, 9, total});  // past the end
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().first, 2);
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 2);
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Whether the system has a font family of this face, asked of the font
// enumeration directly.
bool SystemHasFace(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &lf, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The test prefix serves the host terminal's name face (the build's Wine
// wrapper replaces it by a Song face the machine has), so the names are
// drawn in that face as it is, not in a fallback.
TEST(ChartFonts, BarNamesUseTheHostsFaceWhereTheSystemHasIt) {
    SchemeScope scheme;
    const std::wstring hostFace = GbkToWide("宋体-方正超大字符集");
    ASSERT_TRUE(SystemHasFace(hostFace)) << "the prefix lacks its font replacements";
    EXPECT_TRUE(chart::FontFaceExists(hostFace));
    EXPECT_TRUE(chart::FontFaceExists(L"WenQuanYi Zen Hei"));
    EXPECT_FALSE(chart::FontFaceExists(L"No Such Face Quillmark"));
    EXPECT_FALSE(chart::FontFaceExists(L""));
    EXPECT_EQ(chart::BarNameFace(GetModuleState().fonts), hostFace);

    ScopedFont font(chart::CreateBarNameFont(GetModuleState().fonts));
    ASSERT_TRUE(font);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::wstring(lf.lfFaceName), hostFace);
}

TEST(ChartPaint, AHoverPositionPastTheListDrawsNoTip) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    for (int i = 0; i < 3; ++i) AddBlock(*dlg, "块" + std::to_string(i), i + 1.0, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::Refresh(*dlg);
    Render(*dlg);
    ASSERT_EQ(DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).size(), 3u);
    const RECT third = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[2];
    // The pointer over the third bar hovers it.
    SendMouse(dlg->GetSafeHwnd(), WM_MOUSEMOVE, CentreOf(third).x, CentreOf(third).y);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 2);
    // The list loses its last entry while the view still counts three.
    auto& blocks = DialogTestAccess::Statistics(*dlg)->m_arrBlocks;
    delete blocks.back();
    blocks.pop_back();
    DialogTestAccess::Refresh(*dlg);
    const Image image = Render(*dlg);
    EXPECT_TRUE(
        PixelsOf(image, DialogTestAccess::DisplayArea(*dlg), RGB(255, 255, 255), POINT{}).empty());
    EXPECT_EQ(DialogTestAccess::View(*dlg).BlockRange().count, 2);
    // The rectangle of the third bar is gone with the layout that laid out two.
    SendMouse(dlg->GetSafeHwnd(), WM_LBUTTONDBLCLK, CentreOf(third).x, CentreOf(third).y);
    EXPECT_FALSE(DialogTestAccess::View(*dlg).AtStocks());
}

// Under a light scheme the plot and the range-bar track are light, in tones
// of the scheme's background, and the tip's text shows on its white box.
TEST(ChartPaint, ALightSchemeDrawsALightPlotAndTrack) {
    SchemeScope scheme;
    ColorScheme& colors = GetModuleState().colors;
    const COLORREF back = RGB(255, 255, 255);
    const COLORREF text = RGB(0, 0, 0);
    colors.colors[BackColor] = back;
    colors.colors[TextColor] = text;
    colors.colors[AxisColor] = RGB(96, 96, 96);
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    for (int i = 0; i < 10; ++i) AddBlock(*dlg, "块" + std::to_string(i), (i - 4) * 1e6, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::EditView(*dlg).SetRange(
        ItemRange{3, 4, DialogTestAccess::View(*dlg).BlockRange().total});
    DialogTestAccess::Refresh(*dlg);
    const RECT first = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks)[0];
    SendMouse(dlg->GetSafeHwnd(), WM_MOUSEMOVE, first.left + 1, first.bottom - 2);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 0);
    const Image image = RenderAndSave(*dlg, "chart-light-scheme");
    const RECT p = PlotOf(*dlg);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    const auto light = [](COLORREF c) {
        return GetRValue(c) >= 160 && GetGValue(c) >= 160 && GetBValue(c) >= 160;
    };
    // Between the dots, right of the bars in view: the plot from its top row
    // to its bottom row.
    const int x = p.right - 3;
    const COLORREF top = image.At(x, p.top);
    EXPECT_TRUE(light(top)) << std::hex << top;
    EXPECT_NE(top, back);  // a tone, not a blank
    EXPECT_EQ(image.At(x, p.bottom - 1), back);
    for (int y = p.top; y < p.bottom; y += 7)
        ASSERT_TRUE(light(image.At(x, y))) << "plot row " << y - p.top;
    // The track left of the thumb: light edges, a darker middle, a line of
    // the edge tone between its halves.
    const int trackX = p.left + 3;
    ASSERT_LT(trackX, DialogTestAccess::Chart(*dlg).LeftHandle().left - 10);
    const COLORREF edge = image.At(trackX, d.bottom - 20);
    const COLORREF middle = image.At(trackX, d.bottom - 11);
    EXPECT_TRUE(light(edge)) << std::hex << edge;
    EXPECT_TRUE(light(middle)) << std::hex << middle;
    EXPECT_LT(GetRValue(middle), GetRValue(edge));
    EXPECT_EQ(image.At(trackX, d.bottom - 10), edge);
    // The tip: its text in the scheme's text colour on the white box.
    const RECT box{first.left + 1, first.bottom - 22, first.left + 60, first.bottom - 2};
    EXPECT_EQ(image.At(box.left, box.top), RGB(255, 255, 255));
    EXPECT_FALSE(PixelsOf(image, box, text, POINT{}).empty());
}

// The dark scheme's plot and track keep their fixed dark tones.
TEST(ChartPaint, TheDarkSchemeKeepsItsDarkPlotAndTrack) {
    SchemeScope scheme;
    auto dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    for (int i = 0; i < 10; ++i) AddBlock(*dlg, "块" + std::to_string(i), (i - 4) * 1e6, 0);
    ShowBlocks(*dlg, 0);
    DialogTestAccess::EditView(*dlg).SetRange(
        ItemRange{3, 4, DialogTestAccess::View(*dlg).BlockRange().total});
    DialogTestAccess::Refresh(*dlg);
    const Image image = RenderAndSave(*dlg, "chart-dark-scheme");
    const RECT p = PlotOf(*dlg);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    EXPECT_EQ(image.At(p.right - 3, p.top), RGB(27, 65, 77));
    // The track left of the thumb: black edges and line, grey towards the
    // middle.
    const int trackX = p.left + 3;
    ASSERT_LT(trackX, DialogTestAccess::Chart(*dlg).LeftHandle().left - 10);
    EXPECT_EQ(image.At(trackX, d.bottom - 20), RGB(0, 0, 0));
    EXPECT_EQ(image.At(trackX, d.bottom - 11),
              GradientRows(10, RGB(0, 0, 0), RGB(110, 110, 110))[10]);
    EXPECT_EQ(image.At(trackX, d.bottom - 10), RGB(0, 0, 0));
}
