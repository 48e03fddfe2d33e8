// What the window shows on the screen after "返回": the Back button's place
// in the band in the button-face colour and, where the button reached into
// the display area (as a larger dialog font places it), the chart itself.
#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "tests/support/chart_test_support.h"
#include "win/scoped_gdi.h"

using namespace charttest;

namespace {

// The pixels of the window's client area as the screen shows them.
Image ScreenImage(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    Image image;
    image.width = client.right;
    image.height = client.bottom;
    ScopedGetDC window(hwnd);
    ScopedMemDC mem(window);
    ScopedBitmap bitmap(CreateCompatibleBitmap(window, image.width, image.height));
    ScopedSelectObject selected(mem, bitmap);
    BitBlt(mem, 0, 0, image.width, image.height, window, 0, 0, SRCCOPY);
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const COLORREF c = GetPixel(mem, x, y);
            image.pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    return image;
}

struct BackPlace {
    const char* name;
    int top;  // client rows of the Back button; -1: where the template puts it
    int bottom;
};

class ChartBand : public testing::TestWithParam<BackPlace> {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        hwnd = dlg->GetSafeHwnd();
        back = GetDlgItem(hwnd, IDC_BACK_BUTTON);
        ASSERT_TRUE(back);
        GetWindowRect(back, &templatePlace);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&templatePlace), 2);
    }
    void TearDown() override {
        if (back)
            SetWindowPos(back, nullptr, templatePlace.left, templatePlace.top,
                         templatePlace.right - templatePlace.left,
                         templatePlace.bottom - templatePlace.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
    HWND back = nullptr;
    RECT templatePlace{};
};

TEST_P(ChartBand, BackLeavesBandColourInTheBandAndTheChartBelowIt) {
    const BackPlace place = GetParam();
    RECT rc = templatePlace;
    if (place.top >= 0) {
        rc.top = place.top;
        rc.bottom = place.bottom;
        SetWindowPos(back, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ASSERT_LT(rc.top, 60);
    BlockFlowItem* coal = AddBlock(*dlg, "煤炭", 1234500.0, 0);
    AddStock(*dlg, *coal, "神华", "600002", 1, 200.0, 0);
    AddStock(*dlg, *coal, "兖煤", "000003", 0, -100.0, 0);
    AddBlock(*dlg, "银行", -2000.0, 0);
    ShowStocks(*dlg, *coal, 0);
    DialogTestAccess::Refresh(*dlg);
    InvalidateRect(hwnd, nullptr, TRUE);
    PaintNow(hwnd);
    ASSERT_TRUE(IsWindowVisible(back));

    ClickButton(hwnd, IDC_BACK_BUTTON);
    PaintNow(hwnd);
    ASSERT_FALSE(IsWindowVisible(back));
    const Image screen = ScreenImage(hwnd);
    SavePng(screen, std::string("chart-band-after-back-") + place.name);
    const Image chart = Render(*dlg);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int wrong = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF want = y < 60 ? face : chart.At(x, y);
            if (screen.At(x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << screen.At(x, y)
                              << " instead of " << want;
        }
    EXPECT_EQ(wrong, 0);
}

// The template's controls, laid out in dialog units of its font, all lie in
// the band above the display area: with a dialog font of 12-pixel lines the
// lowest row ends at 57 pixels. A font with taller lines pushes the second
// row into the chart's title and the grids' head rows.
TEST(ChartBandControls, EveryTemplateControlLiesInTheBand) {
    FundFlowDialog* dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HWND hwnd = dlg->GetSafeHwnd();
    const wchar_t* const classes[] = {L"Button", L"Static", L"ComboBox", L"SysDateTimePick32",
                                      L"msctls_progress32"};
    int seen = 0;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[64] = {};
        GetClassNameW(child, cls, 64);
        bool fromTemplate = false;
        for (const wchar_t* c : classes) fromTemplate = fromTemplate || lstrcmpiW(cls, c) == 0;
        if (!fromTemplate) continue;
        RECT rc{};
        GetWindowRect(child, &rc);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_LE(rc.bottom, 60) << "control " << GetDlgCtrlID(child) << " reaches row "
                                 << rc.bottom;
        ++seen;
    }
    EXPECT_EQ(seen, 16);  // every control of the template
}

INSTANTIATE_TEST_SUITE_P(Places, ChartBand,
                         testing::Values(BackPlace{"template", -1, -1},
                                         BackPlace{"across-the-band-edge", 44, 80}),
                         [](const testing::TestParamInfo<BackPlace>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
