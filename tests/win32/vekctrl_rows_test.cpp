// VEKCtrl.dll: filling rows and refilling them, the row count the list view
// gets, the head row while the rows scroll.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/vekctrl_test_support.h"

namespace {

// ---- rows -------------------------------------------------------------------------

TEST_F(GridTest, RowsGrowToTheHighestCellAndReachTheListView) {
    AddColumns();
    for (int r = 0; r < 5000; ++r)
        for (int c = 0; c < 4; ++c) m_grid->SetCellData(NumberCell(r + c * 0.01, 0), c, r);
    m_grid->SetCellData(TextCell("末", 0), 1, 5999);
    EXPECT_EQ(m_grid->GetDataRowCount(), 6000);
    Pump();
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 6000);
    EXPECT_EQ(ListText(m_list, 4321, 3), L"4321.03");
    EXPECT_EQ(ListText(m_list, 5500, 1), L"");  // a row added on the way, empty
    EXPECT_STREQ(m_grid->GetListData(1, 5999), "末");
}

TEST_F(GridTest, HeadRowStaysWhileTheRowsScroll) {
    AddColumns();
    FillRows(300, RGB(255, 0, 0));
    HWND header = HeaderOf(m_list);
    RECT headBefore{};
    GetWindowRect(header, &headBefore);
    const RECT firstBefore = ItemRect(m_list, 0);
    ASSERT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 0);
    // The rows move up under the head row, which keeps its place.
    ASSERT_TRUE(SendMessageW(m_list, LVM_SCROLL, 0, 100 * (firstBefore.bottom - firstBefore.top)));
    Pump();
    EXPECT_GE(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 90);
    RECT headAfter{};
    GetWindowRect(header, &headAfter);
    EXPECT_EQ(headAfter.top, headBefore.top);
    EXPECT_EQ(headAfter.bottom, headBefore.bottom);
    EXPECT_TRUE(IsWindowVisible(header));
    // The first row visible is just below the head row, where row 0 was.
    const int top = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_EQ(ItemRect(m_list, top).top, firstBefore.top);
    EXPECT_LT(ItemRect(m_list, 0).top, firstBefore.top);
    // The row shown there is the scrolled-to row, numbered from 1.
    EXPECT_EQ(ListText(m_list, top, 0), std::to_wstring(top + 1));
}

TEST_F(GridTest, DeleteNonFixedRowsKeepsTheHeadsAndCleanRemovesAll) {
    AddColumns();
    FillRows(12, 0);
    ASSERT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 12);
    m_grid->DeleteNonFixedRows();
    EXPECT_EQ(m_grid->GetDataRowCount(), 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(m_grid->GetColumnCount(), 4);
    EXPECT_STREQ(m_grid->GetListData(1, 0), "");
    FillRows(3, 0);
    EXPECT_EQ(m_grid->GetDataRowCount(), 3);
    m_grid->Clean();
    EXPECT_EQ(m_grid->GetColumnCount(), 0);
    EXPECT_EQ(m_grid->GetDataRowCount(), 0);
    EXPECT_EQ(SendMessageW(HeaderOf(m_list), HDM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(GridTest, RowsFilledAgainShowNothingOfTheDeletedRows) {
    AddColumns();
    for (int r = 0; r < 8; ++r) {
        m_grid->SetCellData(RowNumberCell(r + 1, RGB(1, 1, 1)), 0, r);
        m_grid->SetCellData(TextCell("旧行", RGB(2, 2, 2)), 1, r);
        m_grid->SetCellData(NumberCell(7.5, RGB(3, 3, 3)), 2, r);
        m_grid->SetCellData(NumberCell(8.5, RGB(4, 4, 4)), 3, r);
    }
    Pump();
    m_grid->DeleteNonFixedRows();
    // Fewer cells in fewer rows: row 1 gets only its name, rows 2 and 3 are
    // passed over on the way to row 4.
    m_grid->SetCellData(RowNumberCell(1, 0), 0, 0);
    m_grid->SetCellData(TextCell("新", 0), 1, 1);
    m_grid->SetCellData(NumberCell(-1, 0), 2, 4);
    Pump();
    ASSERT_EQ(m_grid->GetDataRowCount(), 5);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 5);
    sg_cell cell;
    EXPECT_TRUE(m_grid->GetCell(0, 0, cell));
    EXPECT_FALSE(m_grid->GetCell(1, 0, cell));
    EXPECT_FALSE(m_grid->GetCell(0, 1, cell));
    EXPECT_STREQ(m_grid->GetListData(1, 1), "新");
    EXPECT_FALSE(m_grid->GetCell(3, 4, cell));
    EXPECT_FALSE(m_grid->GetCell(2, 5, cell));  // beyond the rows now
    EXPECT_EQ(ListText(m_list, 0, 1), L"");
    EXPECT_EQ(ListText(m_list, 2, 1), L"");
    EXPECT_EQ(ListText(m_list, 3, 2), L"");
    EXPECT_EQ(ListText(m_list, 4, 2), L"-1.00");
    EXPECT_EQ(ListText(m_list, 4, 3), L"");
    EXPECT_STREQ(m_grid->GetListData(1, 6), "");
}

}  // namespace
