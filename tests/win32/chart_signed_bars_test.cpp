// The chart's 正负柱: the item of its context menu, checked while it is on and
// remembered in the settings file from one window to the next; the signed
// picture pixel by pixel at both levels (inflows up from the zero line,
// outflows down from it, the zero line on the row of the axis label 0.00);
// and the tip of a bar that hangs below the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dialog/context_menu.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "module/module_state.h"
#include "tests/support/chart_test_support.h"
#include "win/gbk_text.h"

using namespace charttest;

namespace {

// What a context menu offered: its items' ids, texts and check marks.
struct Offered {
    std::vector<int> ids;
    std::vector<std::wstring> texts;
    std::vector<bool> checked;
    int shown = 0;

    void Read(HMENU menu) {
        ids.clear();
        texts.clear();
        checked.clear();
        ++shown;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
            texts.push_back(text);
            checked.push_back(
                (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
        }
    }
    // The signed-bars item: -1 when it was not offered, else 0 or 1 for
    // its check mark.
    int SignedBarsMark() const {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == kMenuSignedBars) {
                EXPECT_EQ(texts[i], GbkToWide("正负柱"));
                return checked[i] ? 1 : 0;
            }
        return -1;
    }
};

// A right-click on the display area, `choose` picked from the menu.
void RightClickChart(FundFlowDialog& dlg, Offered& offered, int choose, POINT client) {
    DialogTestAccess::SetMenuChooser(dlg, [&offered, choose](HMENU menu, POINT) {
        offered.Read(menu);
        return choose;
    });
    POINT screen = client;
    ClientToScreen(dlg.GetSafeHwnd(), &screen);
    SendMessageW(dlg.GetSafeHwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.GetSafeHwnd()),
                 MAKELPARAM(screen.x, screen.y));
    DialogTestAccess::SetMenuChooser(dlg, nullptr);
    PumpPending();
}

POINT InsideDisplay(const FundFlowDialog& dlg) {
    const RECT& d = DialogTestAccess::DisplayArea(dlg);
    return POINT{d.left + 5, d.top + 5};
}

std::string ReadFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A window of its own on a settings file of its own, as the module opens
// one.
std::unique_ptr<FundFlowDialog> OpenWithSettings(const std::wstring& file) {
    auto dialog =
        std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr, 20100615);
    dialog->SetSettingsFile(file);
    if (!dialog->Create()) return nullptr;
    ShowWindow(dialog->GetSafeHwnd(), SW_SHOW);
    SetClientSize(dialog->GetSafeHwnd(), 1000, 700);
    PumpPending();
    return dialog;
}

TEST(ChartSignedBars, TheMenuItemTogglesAndIsRememberedAcrossAReopen) {
    SchemeScope scheme;
    // The shared window must not stand where the pointer's messages go.
    OpenChartDialog();
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"quill_signed_bars_" +
                              std::to_wstring(GetCurrentProcessId()) + L".ini";
    DeleteFileW(file.c_str());
    {
        auto dialog = OpenWithSettings(file);
        ASSERT_TRUE(dialog);
        // A new file: the plain chart, and no key for it.
        EXPECT_FALSE(DialogTestAccess::Chart(*dialog).SignedBars());
        EXPECT_EQ(ReadFile(file).find("signed_bars"), std::string::npos);
        Offered offered;
        // Offered before any query too, unchecked.
        RightClickChart(*dialog, offered, kMenuSignedBars, InsideDisplay(*dialog));
        ASSERT_EQ(offered.shown, 1);
        EXPECT_EQ(offered.SignedBarsMark(), 0);
        EXPECT_TRUE(DialogTestAccess::Chart(*dialog).SignedBars());
        EXPECT_NE(ReadFile(file).find("signed_bars=1"), std::string::npos) << ReadFile(file);
        // Checked now; chosen again it goes off, and its key with it.
        RightClickChart(*dialog, offered, kMenuSignedBars, InsideDisplay(*dialog));
        EXPECT_EQ(offered.SignedBarsMark(), 1);
        EXPECT_FALSE(DialogTestAccess::Chart(*dialog).SignedBars());
        EXPECT_EQ(ReadFile(file).find("signed_bars"), std::string::npos);
        // A menu closed without a choice changes nothing.
        RightClickChart(*dialog, offered, 0, InsideDisplay(*dialog));
        EXPECT_FALSE(DialogTestAccess::Chart(*dialog).SignedBars());
        RightClickChart(*dialog, offered, kMenuSignedBars, InsideDisplay(*dialog));
        ASSERT_TRUE(DialogTestAccess::Chart(*dialog).SignedBars());
        // The 逐日 display has no such option: no menu there.
        DialogTestAccess::EditView(*dialog).SetDisplay(DisplayMode::Daily);
        DialogTestAccess::Refresh(*dialog);
        const int before = offered.shown;
        RightClickChart(*dialog, offered, kMenuSignedBars, InsideDisplay(*dialog));
        EXPECT_EQ(offered.shown, before);
        EXPECT_TRUE(DialogTestAccess::Chart(*dialog).SignedBars());
        DialogTestAccess::EditView(*dialog).SetDisplay(DisplayMode::Chart);
        DialogTestAccess::Refresh(*dialog);
    }
    {
        // The next window opens with it on, and its menu says so.
        auto dialog = OpenWithSettings(file);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(DialogTestAccess::Chart(*dialog).SignedBars());
        Offered offered;
        RightClickChart(*dialog, offered, 0, InsideDisplay(*dialog));
        EXPECT_EQ(offered.SignedBarsMark(), 1);
    }
    DeleteFileW(file.c_str());
}

// Two items in view, -200 万 and +300 万 (net amounts), at the block and at
// the stock level: the plot spans -200 to 300 with the zero line three
// fifths down it.
class ChartSignedPicture : public testing::TestWithParam<ViewLevel> {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        if (GetParam() == ViewLevel::Stocks) {
            BlockFlowItem* block = AddBlock(*dlg, "电力", 1e6, 0);
            AddStock(*dlg, *block, "甲电", "600001", 1, 3e6, 0);
            AddStock(*dlg, *block, "乙电", "600002", 1, -2e6, 0);
            ShowStocks(*dlg, *block, 0);
            fill[0] = kDown;
            fill[1] = kUp;
        } else {
            AddBlock(*dlg, "煤炭", 3e6, 0);
            AddBlock(*dlg, "银行", -2e6, 0);
            ShowBlocks(*dlg, 0);
            fill[0] = fill[1] = kLevel;  // blocks without stocks: no gradients
        }
        DialogTestAccess::Refresh(*dlg);
    }
    void TearDown() override {
        if (dlg) DialogTestAccess::SetSignedBars(*dlg, false);
    }

    // P from the display area, the labels' widths and the band of the bar
    // names' font, all measured here.
    RECT Plot(int labelWidth) const {
        const RECT& d = DialogTestAccess::DisplayArea(*dlg);
        return RECT{d.left + labelWidth + 10, d.top + 40, d.right - 40,
                    d.bottom - MeasuredNameBandHeight()};
    }
    const std::vector<RECT>& Bars() const {
        return DialogTestAccess::Chart(*dlg).BarRects(GetParam());
    }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    COLORREF fill[2] = {};
};

// The text `gbk` in the axis colour at `origin`, pixel for pixel as the
// test's font draws it.
void ExpectAxisText(const Image& image, const std::string& gbk, POINT origin) {
    const SIZE size = TextSize(gbk);
    const std::vector<POINT> drawn = PixelsOf(
        image, RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy}, kAxis, origin);
    const Image reference = ReferenceText(gbk, kAxis, kBack);
    const std::vector<POINT> expected =
        PixelsOf(reference, RECT{0, 0, reference.width, reference.height}, kAxis, POINT{});
    ASSERT_FALSE(expected.empty()) << gbk;
    ASSERT_EQ(drawn.size(), expected.size()) << gbk << " at " << origin.x << "," << origin.y;
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x) << gbk;
        EXPECT_EQ(drawn[i].y, expected[i].y) << gbk;
    }
}

TEST_P(ChartSignedPicture, OffBarsStandOnTheBaselineOnUpAndDownFromTheZeroLine) {
    const std::string level = GetParam() == ViewLevel::Stocks ? "stocks" : "blocks";
    // Off: the plain picture, both bars on the baseline.
    const Image plain = RenderAndSave(*dlg, "chart-signed-off-" + level);
    const RECT plainPlot = Plot(std::max(TextSize("300.00").cx, TextSize("(万元)").cx));
    ASSERT_EQ(Bars().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Bars()[k].bottom, plainPlot.bottom);
        EXPECT_EQ(plain.At(CentreOf(Bars()[k]).x, plainPlot.bottom - 1), fill[k]);
    }

    Offered offered;
    RightClickChart(*dlg, offered, kMenuSignedBars, CentreOf(Bars()[1]));
    // On a bar the menu offers its 复制 too.
    EXPECT_NE(std::find(offered.ids.begin(), offered.ids.end(), kMenuCopy), offered.ids.end());
    ASSERT_TRUE(DialogTestAccess::Chart(*dlg).SignedBars());
    const Image image = RenderAndSave(*dlg, "chart-signed-on-" + level);

    // Labels 30 万 apart from -180.00 to 300.00: "-180.00" is the widest.
    const RECT p = Plot(std::max(TextSize("-180.00").cx, TextSize("(万元)").cx));
    const int h = p.bottom - p.top;
    const int zero = p.top + static_cast<int>(3e6 * h / 5e6);
    const RECT& d = DialogTestAccess::DisplayArea(*dlg);
    // The zero line across the plot, on the row of the label 0.00's line.
    for (int x = p.left; x < p.right; x += 7) EXPECT_EQ(image.At(x, zero), kAxis) << x;
    ExpectAxisText(image, "0.00", POINT{d.left + 9, zero - 10});
    ExpectAxisText(image, "300.00", POINT{d.left + 9, zero - static_cast<int>(3e6 * h / 5e6) - 10});
    ExpectAxisText(image, "-180.00",
                   POINT{d.left + 9, zero - static_cast<int>(-1.8e6 * h / 5e6) - 10});
    ExpectAxisText(image, "-30.00",
                   POINT{d.left + 9, zero - static_cast<int>(-3e5 * h / 5e6) - 10});

    ASSERT_EQ(Bars().size(), 2u);
    // The inflow stands on the zero line, up to the plot's top.
    const RECT up = Bars()[1];
    EXPECT_EQ(up.bottom, zero);
    EXPECT_EQ(up.top, p.top);
    const int upX = CentreOf(up).x;
    EXPECT_EQ(image.At(upX, zero - 1), fill[1]);
    EXPECT_EQ(image.At(upX, p.top), fill[1]);
    EXPECT_NE(image.At(upX, zero + 1), fill[1]);
    // The outflow hangs from the row below it, two fifths of the plot down.
    const RECT down = Bars()[0];
    EXPECT_EQ(down.top, zero + 1);
    EXPECT_EQ(down.bottom,
              std::min(static_cast<int>(p.bottom), zero + 1 + static_cast<int>(2e6 * h / 5e6)));
    const int downX = CentreOf(down).x;
    EXPECT_EQ(image.At(downX, zero + 1), fill[0]);
    EXPECT_EQ(image.At(downX, down.bottom - 1), fill[0]);
    EXPECT_NE(image.At(downX, zero - 1), fill[0]);
    EXPECT_EQ(image.At(downX, zero), kAxis);
}

TEST_P(ChartSignedPicture, AHangingBarIsHoveredAndItsTipShowsItsNegativeValue) {
    DialogTestAccess::SetSignedBars(*dlg, true);
    PaintNow(dlg->GetSafeHwnd());
    ASSERT_EQ(Bars().size(), 2u);
    const RECT down = Bars()[0];
    // Below the zero line, inside the bar: hovered.
    const POINT at{down.left + 2, down.bottom - 3};
    SendMouse(dlg->GetSafeHwnd(), WM_MOUSEMOVE, at.x, at.y);
    ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 0);
    const Image image = RenderAndSave(
        *dlg, std::string("chart-signed-tip-") + (GetParam() == ViewLevel::Stocks ? "s" : "b"));
    const std::string text = GetParam() == ViewLevel::Stocks
                                 ? " 乙电 600002  净额 -200.00万元  双击进入分析图"
                                 : " 银行  净额 -200.00万元  双击进入个股";
    ExpectTip(image, text, RECT{at.x, at.y - 20, at.x + TextSize(text).cx + 2, at.y});
}

INSTANTIATE_TEST_SUITE_P(Levels, ChartSignedPicture,
                         testing::Values(ViewLevel::Blocks, ViewLevel::Stocks),
                         [](const testing::TestParamInfo<ViewLevel>& info) {
                             return std::string(info.param == ViewLevel::Stocks ? "Stocks"
                                                                                : "Blocks");
                         });

}  // namespace
