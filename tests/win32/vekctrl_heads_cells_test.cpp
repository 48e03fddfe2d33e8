// VEKCtrl.dll: column heads as inserted and shown, cells by column kind,
// and cells refused outside the columns or the row limit.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostapi/figure_text.h"
#include "tests/support/vekctrl_test_support.h"

namespace {

// ---- heads --------------------------------------------------------------------

TEST_F(GridTest, HeadsKeepCountTextWidthAndKind) {
    AddColumns();
    ASSERT_EQ(m_grid->GetColumnCount(), 4);
    // Each head is held in two forms: the record keeps the GBK bytes, checked against gbk, while
    // the list view shows the converted wide text, checked against shown.
    const struct {
        const char* gbk;
        const wchar_t* shown;
        int width;
        int kind;
    } expected[] = {{"", L"", 40, kGridKindRowNumber},
                    {"名称", L"名称", 90, kGridKindText},
                    {"涨幅(%)", L"涨幅(%)", 100, kGridKindNumber},
                    {"换手率(%)", L"换手率(%)", 100, kGridKindNumber}};
    HWND header = HeaderOf(m_list);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
    for (int c = 0; c < 4; ++c) {
        sg_head head;
        ASSERT_TRUE(m_grid->GetHead(c, head));
        EXPECT_STREQ(head.szText, expected[c].gbk);
        EXPECT_EQ(head.nWidth, expected[c].width);
        EXPECT_EQ(head.nKind, expected[c].kind);
        EXPECT_EQ(head.nSetting, 2);
        EXPECT_EQ(SendMessageW(m_list, LVM_GETCOLUMNWIDTH, c, 0), expected[c].width);
        // The buffer starts as "#" because column 0 has an empty head. If the list view left the
        // buffer untouched, an empty start value would pass for that column.
        wchar_t text[64] = L"#";
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(m_list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, expected[c].shown) << c;
    }
    // Four columns have the indexes 0 to 3, so 4 is the first one past the end.
    sg_head none;
    EXPECT_FALSE(m_grid->GetHead(4, none));
    EXPECT_FALSE(m_grid->GetHead(-1, none));
}

TEST_F(GridTest, ColumnWidthReadsWhatTheColumnShowsADraggedWidthIncluded) {
    AddColumns();
    EXPECT_EQ(m_grid->GetColumnWidth(0), 40);
    EXPECT_EQ(m_grid->GetColumnWidth(1), 90);
    EXPECT_EQ(m_grid->GetColumnWidth(3), 100);
    // A drag of the head's divider sets the list view's width, not the head.
    SendMessageW(m_list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(137, 0));
    // From here the two widths differ: GetColumnWidth reads the list view's 137, while the head
    // record keeps the 90 it was inserted with.
    EXPECT_EQ(m_grid->GetColumnWidth(1), 137);
    sg_head head;
    ASSERT_TRUE(m_grid->GetHead(1, head));
    EXPECT_EQ(head.nWidth, 90);
    // No such column.
    EXPECT_EQ(m_grid->GetColumnWidth(4), 0);
    EXPECT_EQ(m_grid->GetColumnWidth(-1), 0);
    // After Clean there are no columns, so even index 0 gives 0, the same answer as an index out
    // of range.
    m_grid->Clean();
    EXPECT_EQ(m_grid->GetColumnWidth(0), 0);
}

// The library's own export beyond the host's, found as a caller finds it.
GridReplaceHeadFunc HeadReplacement() {
    // GetModuleHandleW finds only a library already loaded in the process and adds no reference,
    // so there is nothing to free. Null stands both for a library that is not loaded and for a
    // missing export, and the caller has to check for it.
    HMODULE library = GetModuleHandleW(L"VEKCtrl.dll");
    if (!library) return nullptr;
    return reinterpret_cast<GridReplaceHeadFunc>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, kGridReplaceHeadExport)));
}

TEST_F(GridTest, AHeadReplacedInPlaceKeepsTheRowsTheOtherColumnsAndADraggedWidth) {
    const GridReplaceHeadFunc replace = HeadReplacement();
    ASSERT_NE(replace, nullptr) << "VEKCtrl.dll exports " << kGridReplaceHeadExport;
    AddColumns();
    FillRows(3, RGB(1, 2, 3));
    HWND header = HeaderOf(m_list);
    SendMessageW(m_list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(137, 0));  // dragged
    Pump();

    // The width asked for, 100, equals the one in the stored head, so the replacement does not
    // count as a new width and the dragged 137 stays. Comparing it with the shown width instead
    // would set the column back to 100.
    sg_head marked = Head("涨幅(%) ▲", 100, kGridKindNumber);
    ASSERT_TRUE(replace(m_grid, 2, &marked));
    sg_head stored;
    ASSERT_TRUE(m_grid->GetHead(2, stored));
    EXPECT_STREQ(stored.szText, "涨幅(%) ▲");
    EXPECT_EQ(m_grid->GetColumnWidth(2), 137);
    wchar_t text[64] = L"#";
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(m_list, LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(text, L"涨幅(%) ▲");
    // Nothing else moved: the same header, columns and rows.
    EXPECT_EQ(HeaderOf(m_list), header);
    EXPECT_EQ(m_grid->GetColumnCount(), 4);
    ASSERT_TRUE(m_grid->GetHead(1, stored));
    EXPECT_STREQ(stored.szText, "名称");
    Pump();
    EXPECT_EQ(m_grid->GetDataRowCount(), 3);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(ListText(m_list, 2, 2), L"2.50");
    EXPECT_EQ(ListText(m_list, 1, 1), L"股票");

    // A head that asks for another width and kind gets them.
    sg_head wider = Head("涨幅", 120, kGridKindText);
    ASSERT_TRUE(replace(m_grid, 2, &wider));
    // Here 120 differs from the stored 100, so the list view takes the new width and the dragged
    // 137 is given up.
    EXPECT_EQ(m_grid->GetColumnWidth(2), 120);
    ASSERT_TRUE(m_grid->GetHead(2, stored));
    EXPECT_EQ(stored.nKind, kGridKindText);

    // No such column, no grid, no head.
    EXPECT_FALSE(replace(m_grid, 4, &marked));
    EXPECT_FALSE(replace(m_grid, -1, &marked));
    EXPECT_FALSE(replace(nullptr, 0, &marked));
    EXPECT_FALSE(replace(m_grid, 0, nullptr));
    EXPECT_EQ(m_grid->GetColumnCount(), 4);
}

TEST_F(GridTest, HeadTextWithoutTerminatorStaysInsideTheRecord) {
    sg_head head;
    // Fills the whole text field without a terminating zero. Code that looks for the end of the
    // string without a limit would run on into the fields and memory behind it.
    std::memset(&head, 'A', sizeof(head.szText));
    head.nWidth = 60;
    head.nKind = kGridKindText;
    std::memset(head.reserved, 'B', sizeof(head.reserved));
    m_grid->InsertHead(&head, 0);
    sg_head stored;
    ASSERT_TRUE(m_grid->GetHead(0, stored));
    // The stored copy gives its last byte to the terminator, so the text comes back one character
    // shorter than the field.
    EXPECT_EQ(std::strlen(stored.szText), sizeof(stored.szText) - 1);
    m_grid->InsertHead(nullptr, 0);  // ignored
    EXPECT_EQ(m_grid->GetColumnCount(), 1);
}

// ---- cells and their display text -----------------------------------------------

struct CellCase {
    int kind;
    sg_cell (*make)();
    const wchar_t* shown;
};

class GridCellText : public GridTest, public ::testing::WithParamInterface<CellCase> {};

// The grid writes a number as the module writes its figures (the export of
// the grid as shown, the tips and the axis): one rule, held alike here.
TEST_F(GridTest, NumberCellsAreWrittenByTheModulesFigureRule) {
    sg_head head = Head("h", 200, kGridKindNumber);
    m_grid->InsertHead(&head, 0);
    // The values sit where the rule changes or rounding is delicate: both zeros, numbers on either
    // side of 0.01, some that nearly reach it, and some so small that a sign could be left on a
    // zero. 1.005 is held in binary as slightly less than 1.005.
    const double values[] = {0.0,     -0.0,  12.345,     -3.0,      0.01,       -0.0027,
                             0.00999, 0.004, -0.005,     1.5e-7,    -1.23e-9,   4e-11,
                             -4e-11,  1.005, 123456.789, 0.0099999, -0.00994999};
    for (double v : values) {
        sg_cell cell = NumberCell(v, 0);
        m_grid->SetCellData(cell, 0, 0);
        Pump();
        // The widening below copies byte by byte, which is right only because a figure is written
        // in ASCII characters.
        const std::string want = FigureText(v);
        EXPECT_EQ(ListText(m_list, 0, 0), std::wstring(want.begin(), want.end())) << v;
    }
}

TEST_P(GridCellText, ListViewShowsTheCellByItsColumnKind) {
    const CellCase& c = GetParam();
    sg_head head = Head("h", 100, c.kind);
    m_grid->InsertHead(&head, 0);
    m_grid->InsertHead(&head, 0);
    // SetCellData takes the column before the row, ListText the row before the column. This cell
    // is column 1, row 2, so rows 0 and 1 come into being empty and column 0 has no cell, which
    // the last two checks rely on.
    m_grid->SetCellData(c.make(), 1, 2);
    Pump();
    EXPECT_EQ(ListText(m_list, 2, 1), c.shown);
    EXPECT_EQ(ListText(m_list, 2, 0), L"");  // never set
    EXPECT_EQ(ListText(m_list, 0, 1), L"");
}

// Numbers normally get two decimals, so -12.3456 becomes -12.35. Below 0.01 they keep three
// significant digits: 0.004 becomes 0.00400 and -0.0027 becomes -0.00270. A value as small as
// -1e-13 becomes 0.00 without its sign.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridCellText,
    ::testing::Values(CellCase{kGridKindNumber, [] { return NumberCell(3.14159, 0); }, L"3.14"},
                      CellCase{kGridKindNumber, [] { return NumberCell(1234.5, 0); }, L"1234.50"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-7, 0); }, L"-7.00"},
                      // Below 0.01 three significant digits, never a negative zero.
                      CellCase{kGridKindNumber, [] { return NumberCell(0.004, 0); }, L"0.00400"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-0.0027, 0); }, L"-0.00270"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-1e-13, 0); }, L"0.00"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-12.3456, 0); }, L"-12.35"},
                      // A number column shows the value even when the record still has text.
                      CellCase{kGridKindNumber,
                               [] {
                                   // The record carries both a text and a value, and the kind of
                                   // the column decides which one is shown.
                                   sg_cell cell = TextCell("旧", 0);
                                   cell.dValue = 2.5;
                                   return cell;
                               },
                               L"2.50"},
                      CellCase{kGridKindRowNumber, [] { return RowNumberCell(17, 0); }, L"17"},
                      // Bytes 4 to 7 are not part of a row number.
                      CellCase{kGridKindRowNumber,
                               [] {
                                   sg_cell cell = NumberCell(1e300, 0);
                                   cell.nValue = 42;
                                   return cell;
                               },
                               L"42"},
                      CellCase{kGridKindText, [] { return TextCell("全部股票", 0); }, L"全部股票"},
                      CellCase{kGridKindText, [] { return TextCell("12/30", 0); }, L"12/30"}));

TEST_F(GridTest, CellsKeepValueTextAndColour) {
    AddColumns();
    m_grid->SetCellData(TextCell("浦发银行", RGB(1, 2, 3)), 1, 0);
    m_grid->SetCellData(NumberCell(-0.75, RGB(200, 100, 50)), 2, 0);
    sg_cell cell;
    ASSERT_TRUE(m_grid->GetCell(1, 0, cell));
    EXPECT_STREQ(cell.strText.c_str(), "浦发银行");
    EXPECT_EQ(cell.crText, RGB(1, 2, 3));
    ASSERT_TRUE(m_grid->GetCell(2, 0, cell));
    EXPECT_EQ(cell.dValue, -0.75);
    EXPECT_EQ(cell.crText, RGB(200, 100, 50));
    // Column 3 exists but has no cell in this row. GetCell reports that as false, so a cell never
    // set can be told from one holding zero.
    EXPECT_FALSE(m_grid->GetCell(3, 0, cell));
    // GetListData gives the GBK text back, and "" outside the grid.
    EXPECT_STREQ(m_grid->GetListData(1, 0), "浦发银行");
    // A number cell has no text of its own, and GetListData does not format the value, so the
    // figure on the screen cannot be read this way. The empty string also stands for a missing row
    // or column.
    EXPECT_STREQ(m_grid->GetListData(2, 0), "");
    EXPECT_STREQ(m_grid->GetListData(1, 1), "");
    EXPECT_STREQ(m_grid->GetListData(9, 0), "");
    EXPECT_STREQ(m_grid->GetListData(-1, -1), "");
    // A later record replaces the cell.
    m_grid->SetCellData(TextCell("新", RGB(9, 9, 9)), 1, 0);
    EXPECT_STREQ(m_grid->GetListData(1, 0), "新");
}

TEST_F(GridTest, CellsOutsideTheColumnsOrRowLimitAreRefused) {
    AddColumns();
    m_grid->SetCellData(TextCell("x", 0), 4, 0);
    m_grid->SetCellData(TextCell("x", 0), -1, 0);
    m_grid->SetCellData(TextCell("x", 0), 1, -1);
    m_grid->SetCellData(TextCell("x", 0), 1, 0x7FFFFFFF);
    // Refused cells must not add rows on the way. Column 4 is one past the last, and row
    // 0x7FFFFFFF is the largest int, where a row count of row + 1 would overflow.
    EXPECT_EQ(m_grid->GetDataRowCount(), 0);
}

}  // namespace
