// VEKCtrl.dll: fonts, scheme colours and the custom-drawn rows and head row,
// read back as pixels; the scheme fonts.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/scheme_colors.h"
#include "hostapi/scheme.h"
#include "listview/grid_styling.h"
#include "tests/support/vekctrl_test_support.h"

namespace {

// A window given WM_SETFONT normally just keeps the caller's handle, which would be dead once the
// caller deletes it. The grid must make its own font during the message, so the handle it reports
// differs while height and face agree.
TEST_F(GridTest, GridKeepsItsOwnCopyOfTheFont) {
    AddColumns();
    FillRows(2, 0);
    HFONT font = CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
    ASSERT_TRUE(font);
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    DeleteObject(font);  // as the module does right after styling
    Pump();
    HFONT kept = reinterpret_cast<HFONT>(SendMessageW(m_list, WM_GETFONT, 0, 0));
    ASSERT_TRUE(kept);
    EXPECT_NE(kept, font);
    const LOGFONTW lf = FontOf(kept);
    EXPECT_EQ(lf.lfHeight, -15);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    // The kept font still draws: a paint after the deletion shows the text.
    Capture shot(m_list);
    const RECT row = ItemRect(m_list, 0);
    // Column 0 is 40 wide and column 1 is 90, so x from 40 to 130 covers the names. FillRows was
    // given colour 0, so their text is looked for in black.
    EXPECT_GT(shot.CountColor(RECT{40, row.top, 130, row.bottom}, RGB(0, 0, 0)), 0);
}

// ---- styling ----------------------------------------------------------------------

struct StyleCase {
    // The scheme's background, and below it the colour the styling has to derive from it for every
    // second row.
    COLORREF back;
    COLORREF alternate;
};

class GridStyling : public GridTest, public ::testing::WithParamInterface<StyleCase> {
protected:
    // Styles the grid from the test's parameter and has to run before the test reads any colour or
    // font. A failed assertion in here leaves only this helper, not the test that called it.
    void Style() {
        colors = ColorScheme{};
        colors.colors[BackColor] = GetParam().back;
        colors.colors[HeadTextColor] = RGB(250, 200, 0);
        colors.colors[SelectBackColor] = RGB(0, 0, 160);
        colors.colors[AxisColor] = RGB(128, 0, 128);
        colors.colors[TextColor] = RGB(1, 1, 1);  // not read by the styling
        fonts = FontScheme{};
        std::snprintf(fonts.entries[ListFont].szFace, 40, "Arial");
        fonts.entries[ListFont].nHeight = -13;
        std::snprintf(fonts.entries[HeadFont].szFace, 40, "宋体");
        fonts.entries[HeadFont].nHeight = -16;
        HFONT listFont = CreateSchemeFont(fonts, ListFont);
        ASSERT_TRUE(listFont);
        StyleGrid(m_grid, colors, fonts, listFont);
        DeleteObject(listFont);
        // The handle is already deleted and is kept only as a number, to show that the grid's font
        // is a different one. It must not be used for drawing.
        m_listFont = listFont;
    }
    ColorScheme colors{};
    FontScheme fonts{};
    HFONT m_listFont = nullptr;
};

// The one background colour goes to the grid, its lines, the head row and the normal rows, and the
// alternate colour is formed from it. The head text colour becomes the fixed text colour, and the
// axis colour becomes the arrow colour.
TEST_P(GridStyling, StyleGridSetsTheSchemeValues) {
    Style();
    const COLORREF back = GetParam().back;
    EXPECT_EQ(m_grid->GetFixedTextColor(), RGB(250, 200, 0));
    EXPECT_EQ(m_grid->GetGridBkColor(), back);
    EXPECT_EQ(m_grid->GetGridLineColor(), back);
    EXPECT_EQ(m_grid->GetFixedRowBkColor(), back);
    EXPECT_EQ(m_grid->GetSelectionColor(), RGB(0, 0, 160));
    EXPECT_EQ(m_grid->GetAlternateColor(), GetParam().alternate);
    EXPECT_EQ(m_grid->GetNormalColor(), back);
    EXPECT_EQ(m_grid->GetArrowColor(), RGB(128, 0, 128));
    EXPECT_EQ(m_grid->m_crGridColor, back);
    EXPECT_TRUE(m_grid->m_bRowSelect);
    EXPECT_TRUE(m_grid->m_bHeadSortArrow);
    EXPECT_EQ(m_grid->m_cellDefault.GetSize(), 26);
    EXPECT_EQ(m_grid->m_cellFixedRow.GetSize(), 26);
    EXPECT_EQ(m_grid->m_cellFixedColumn.GetSize(), 26);
    EXPECT_EQ(m_grid->m_cellCorner.GetSize(), 26);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(m_list, LVM_GETBKCOLOR, 0, 0)), back);

    // The cell font is the grid's own copy of the list font.
    HFONT cellFont = reinterpret_cast<HFONT>(SendMessageW(m_list, WM_GETFONT, 0, 0));
    ASSERT_TRUE(cellFont);
    EXPECT_NE(cellFont, m_listFont);
    const LOGFONTW cell = FontOf(cellFont);
    EXPECT_STREQ(cell.lfFaceName, L"Arial");
    EXPECT_EQ(cell.lfHeight, -13);
    // The head font, face converted from GBK, negative height kept.
    HFONT headFont = reinterpret_cast<HFONT>(SendMessageW(HeaderOf(m_list), WM_GETFONT, 0, 0));
    ASSERT_TRUE(headFont);
    const LOGFONTW head = FontOf(headFont);
    EXPECT_STREQ(head.lfFaceName, L"宋体");
    EXPECT_EQ(head.lfHeight, -16);
    EXPECT_EQ(head.lfWeight, FW_NORMAL);

    // Rows are the default cell size tall, and so is the head row at least.
    AddColumns();
    FillRows(3, 0);
    const RECT row = ItemRect(m_list, 1);
    EXPECT_EQ(row.bottom - row.top, 26);
    RECT headRect{};
    GetWindowRect(HeaderOf(m_list), &headRect);
    EXPECT_GE(headRect.bottom - headRect.top, 26);
}

TEST_P(GridStyling, PaintedRowsShowAlternateSelectionAndTextColours) {
    Style();
    AddColumns();
    const COLORREF text = RGB(255, 0, 0);
    const COLORREF number = RGB(0, 200, 0);
    // Column 3 is left without cells on purpose, so that its pixels show the bare row background
    // further down.
    for (int r = 0; r < 6; ++r) {
        m_grid->SetCellData(RowNumberCell(r + 1, text), 0, r);
        m_grid->SetCellData(TextCell("股票名称", text), 1, r);
        m_grid->SetCellData(NumberCell(-88.88, number), 2, r);
    }
    // Grid row 5 is data row 4, an even row that would otherwise have the plain background, so the
    // selection colour cannot be mistaken for it.
    m_grid->SelectRows(5);  // data row 4
    Pump();
    UpdateWindow(m_list);
    Capture shot(m_list);
    // The file name follows the background, so the runs for the black and the white scheme do not
    // overwrite each other's picture.
    shot.Save(GetParam().back == RGB(0, 0, 0) ? "vekctrl_rows_black.bmp"
                                              : "vekctrl_rows_white.bmp");
    const COLORREF back = GetParam().back;
    const COLORREF alternate = GetParam().alternate;
    for (int r = 0; r < 6; ++r) {
        const RECT bounds = ItemRect(m_list, r);
        const COLORREF expected = r == 4 ? RGB(0, 0, 160) : (r % 2 ? alternate : back);
        // Column 3 holds no cell: its pixels are the row's background.
        const int y = (bounds.top + bounds.bottom) / 2;
        // The first three columns end at x = 230, so these points are x = 280 in the middle of the
        // fourth column and x = 325 close to its right edge. The second lies just under the row's
        // top, which shows that the colour fills the row up to its borders.
        EXPECT_EQ(shot.At(40 + 90 + 100 + 50, y), expected) << "row " << r;
        EXPECT_EQ(shot.At(40 + 90 + 100 + 95, bounds.top + 2), expected) << "row " << r;
        // Right of the last column: the grid background, not the row's.
        EXPECT_EQ(shot.At(600, y), back) << "row " << r;
        // Text and numbers in their own colours.
        const RECT name{44, bounds.top, 40 + 90 - 2, bounds.bottom};
        // The name and value areas stop short of their column borders, so no text of a
        // neighbouring column is counted.
        const RECT value{134, bounds.top, 40 + 90 + 100 - 2, bounds.bottom};
        // The exact number of pixels depends on how the glyphs are drawn, so the test asks only
        // for more than a few.
        EXPECT_GT(shot.CountColor(name, text), 5) << "row " << r;
        EXPECT_GT(shot.CountColor(value, number), 5) << "row " << r;
        EXPECT_EQ(shot.CountColor(name, number), 0) << "row " << r;
    }
    // Below the last row: the grid background.
    const RECT last = ItemRect(m_list, 5);
    EXPECT_EQ(shot.At(200, last.bottom + 30), back);

    // The head row: its background and the head text colour.
    HWND header = HeaderOf(m_list);
    Capture head(header);
    head.Save(GetParam().back == RGB(0, 0, 0) ? "vekctrl_head_black.bmp"
                                              : "vekctrl_head_white.bmp");
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    // Two pixels in from the corner, away from the head text, so this is the background.
    EXPECT_EQ(head.At(item.left + 2, item.top + 2), back);
    EXPECT_GT(head.CountColor(item, RGB(250, 200, 0)), 5);
}

// Reads the window's own device context after a forced redraw, not a Capture. GetPixel gives
// CLR_INVALID for a point that is clipped away, so a list view that is covered there fails the
// test.
TEST_P(GridStyling, ScreenShowsTheAlternateRow) {
    Style();
    AddColumns();
    FillRows(4, RGB(255, 0, 0));
    RedrawWindow(m_list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const RECT odd = ItemRect(m_list, 1);
    const RECT even = ItemRect(m_list, 2);
    HDC dc = GetDC(m_list);
    const COLORREF oddPixel = GetPixel(dc, 300, (odd.top + odd.bottom) / 2);
    const COLORREF evenPixel = GetPixel(dc, 300, (even.top + even.bottom) / 2);
    ReleaseDC(m_list, dc);
    EXPECT_EQ(oddPixel, GetParam().alternate);
    EXPECT_EQ(evenPixel, GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, GridStyling,
                         ::testing::Values(StyleCase{RGB(0, 0, 0), RGB(25, 25, 25)},
                                           StyleCase{RGB(255, 255, 255), RGB(230, 230, 230)}));

// The alternate row colour the styling forms from fixed schemes: a dark
// background (red, green and blue all below 100) lightened by 25 parts in 255
// of the way to white, any other darkened by 25 parts in 255 towards black;
// the colours worked out by hand.
class AlternateOfScheme : public GridStyling {};

// Reuses Style, so the colour is checked as it arrives in the grid. On a failure the background is
// printed as a hexadecimal COLORREF, with red in the lowest byte: RGB(100, 0, 0) appears as 64.
TEST_P(AlternateOfScheme, DarkBackgroundsLightenAndLightOnesDarken) {
    Style();
    EXPECT_EQ(m_grid->GetAlternateColor(), GetParam().alternate) << std::hex << GetParam().back;
    EXPECT_EQ(m_grid->GetNormalColor(), GetParam().back);
}

// For 99, 99, 99 each part becomes 99 + 156 * 25 / 255, about 114. A single part of 100 already
// makes a background light, so 100, 0, 0 darkens to 100 * 230 / 255, about 90, and its zeros stay
// zero. In 99, 99, 100 the blue alone turns the choice, giving 89, 89, 90.
INSTANTIATE_TEST_SUITE_P(FixedSchemes, AlternateOfScheme,
                         ::testing::Values(StyleCase{RGB(0, 0, 0), RGB(25, 25, 25)},
                                           StyleCase{RGB(255, 255, 255), RGB(230, 230, 230)},
                                           StyleCase{RGB(99, 99, 99), RGB(114, 114, 114)},
                                           StyleCase{RGB(100, 0, 0), RGB(90, 0, 0)},
                                           StyleCase{RGB(0, 0, 100), RGB(0, 0, 90)},
                                           StyleCase{RGB(99, 99, 100), RGB(89, 89, 90)},
                                           StyleCase{RGB(10, 50, 99), RGB(34, 70, 114)}));

TEST(SchemeFont, CreatedWithTheSchemeFaceAndFixedParameters) {
    FontScheme fonts{};
    std::snprintf(fonts.entries[ChartFont].szFace, 40, "微软雅黑");
    // A positive height asks GDI for a cell height and a negative one for a character height, so
    // the sign must pass through unchanged.
    fonts.entries[ChartFont].nHeight = 18;
    HFONT font = CreateSchemeFont(fonts, ChartFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    DeleteObject(font);
    EXPECT_STREQ(lf.lfFaceName, L"微软雅黑");
    EXPECT_EQ(lf.lfHeight, 18);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, 0);
    // 0x20 is FF_SWISS with the default pitch, the family GDI falls back on when the face is not
    // installed.
    EXPECT_EQ(lf.lfPitchAndFamily, 0x20);
}

TEST(SchemeFont, UnterminatedFaceIsReadWithinItsField) {
    FontScheme fonts{};
    // All 40 bytes are filled, while a LOGFONTW face holds LF_FACESIZE = 32 characters with its
    // terminator. The face must be read no further than its field and then cut to 31 characters.
    std::memset(fonts.entries[ListFont].szFace, 'Q', 40);  // no terminator
    fonts.entries[ListFont].nHeight = -12;
    HFONT font = CreateSchemeFont(fonts, ListFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    DeleteObject(font);
    EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(LF_FACESIZE - 1, L'Q'));
    EXPECT_EQ(lf.lfHeight, -12);
}

// A scheme with nothing filled in still yields a usable font handle. The empty face and the height
// 0 leave the choice to GDI, and the LOGFONTW reports them as they were asked for, not the font
// finally picked.
TEST(SchemeFont, AllZeroSchemeGivesTheDefaultFace) {
    const FontScheme fonts{};
    HFONT font = CreateSchemeFont(fonts, HeadFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    DeleteObject(font);
    EXPECT_STREQ(lf.lfFaceName, L"");
    EXPECT_EQ(lf.lfHeight, 0);
}

}  // namespace
