// VEKCtrl.dll: selecting rows, the keyboard focus, double-clicks on rows and
// on the head row.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/support/vekctrl_test_support.h"

namespace {

// ---- selection --------------------------------------------------------------------

struct SelectCase {
    // The row passed to SelectRows, and below it the row expected from GetSelectedRow, where -1
    // means that nothing is selected.
    int gridRow;
    int selectedGridRow;
};

class GridSelect : public GridTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(GridSelect, SelectRowsCountsTheHeadAsRowZero) {
    AddColumns();
    FillRows(5, 0);
    // With row 2 selected first, a row that cannot be selected has to clear the old selection, not
    // merely leave it alone.
    m_grid->SelectRows(2);  // something selected before
    m_grid->SelectRows(GetParam().gridRow);
    EXPECT_EQ(m_grid->GetSelectedRow(), GetParam().selectedGridRow);
    const int item = static_cast<int>(SendMessageW(m_list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    // Grid rows count the head as 0 and list view items do not, so grid row 3 is item 2. The value
    // -1 means none on both sides and is not shifted.
    EXPECT_EQ(item, GetParam().selectedGridRow < 0 ? -1 : GetParam().selectedGridRow - 1);
    // One row at most.
    if (item >= 0) {
        // The search starts after the given item, so -1 here means no further selected item below
        // it.
        EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, item, LVNI_SELECTED), -1);
    }
}

// Five rows make 1 to 5 valid. Row 0 is the head, 6 is one past the end and -4 is negative; all
// three end with no selection.
INSTANTIATE_TEST_SUITE_P(Rows, GridSelect,
                         ::testing::Values(SelectCase{1, 1}, SelectCase{3, 3}, SelectCase{5, 5},
                                           SelectCase{0, -1}, SelectCase{6, -1},
                                           SelectCase{-4, -1}));

TEST_F(GridTest, SelectingARowOutOfViewScrollsToItAndOneInViewDoesNot) {
    AddColumns();
    FillRows(300, 0);
    // Counts only the rows wholly in view. With whole = 20 and top = 230, items 230 to 249 are
    // whole, so grid row top + whole = 250 is item 249, the last of them, and grid row 251 is the
    // first that must scroll.
    const int whole = static_cast<int>(SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(whole, 3);
    m_grid->SelectRows(250);
    const int top = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, 249);
    EXPECT_LT(249 - top, whole);
    // A row already wholly in view leaves the rows where they are, also when
    // it is the last whole row.
    m_grid->SelectRows(top + whole);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), top);
    m_grid->SelectRows(top + 1);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), top);
    // The row just below the last whole row scrolls into view.
    m_grid->SelectRows(top + whole + 1);
    const int after = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_GT(after, top);
    EXPECT_LT(top + whole - after, whole);
    // Back to the first row.
    m_grid->SelectRows(1);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(GridTest, SetFocusTakesTheFocusBackWhereverItWent) {
    AddColumns();
    FillRows(3, 0);
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 860, 10, 30, 20, m_parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    m_grid->SetFocus();
    EXPECT_EQ(GetFocus(), m_list);
    m_grid->SetFocus();  // already there
    EXPECT_EQ(GetFocus(), m_list);
    SetFocus(other);
    // Makes sure the focus really left the list view; otherwise the last check would pass without
    // the grid doing anything.
    ASSERT_EQ(GetFocus(), other);
    m_grid->SetFocus();
    EXPECT_EQ(GetFocus(), m_list);
    DestroyWindow(other);
}

// Grid row 31 is item 30, which the list view must already know for the selection to hold.
// SelectRows therefore cannot wait for a later message to bring the new row count across.
TEST_F(GridTest, SelectingRightAfterFillingFindsTheNewRows) {
    AddColumns();
    for (int r = 0; r < 40; ++r) m_grid->SetCellData(RowNumberCell(r + 1, 0), 0, r);
    m_grid->SelectRows(31);  // no message pumped since the rows were added
    EXPECT_EQ(m_grid->GetSelectedRow(), 31);
}

// ---- double-click -----------------------------------------------------------------

class GridDoubleClick : public GridTest, public ::testing::WithParamInterface<int> {};

TEST_P(GridDoubleClick, DataRowReachesTheParentAsGridRow) {
    AddColumns();
    FillRows(6, 0);
    const int row = GetParam();
    const RECT r = ItemRect(m_list, row);
    // An empty rectangle would put the click on no certain row.
    ASSERT_GT(r.bottom, r.top);
    DoubleClick(m_list, POINT{150, (r.top + r.bottom) / 2});
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].wParam, kGridId);
    EXPECT_EQ(m_received[0].hwndFrom, m_list);
    EXPECT_EQ(m_received[0].idFrom, kGridId);
    EXPECT_EQ(m_received[0].code, static_cast<UINT>(NM_DBLCLK));
    EXPECT_EQ(m_received[0].row, row + 1);
    EXPECT_EQ(m_received[0].column,
              2);  // x = 150 lies in the third column (40 + 90 wide before it)
}

INSTANTIATE_TEST_SUITE_P(Rows, GridDoubleClick, ::testing::Values(0, 1, 5));

// The mouse messages go to the header window, in its own client coordinates, yet the notification
// must name the list view and its id as the sender. A parent therefore handles head and rows alike
// and tells them apart by row 0.
TEST_F(GridTest, DoubleClickOnTheHeadSendsRowZero) {
    AddColumns();
    FillRows(3, 0);
    HWND header = HeaderOf(m_list);
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    DoubleClick(header, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].row, 0);
    EXPECT_EQ(m_received[0].column, 1);
    EXPECT_EQ(m_received[0].hwndFrom, m_list);
    EXPECT_EQ(m_received[0].idFrom, kGridId);
}

// A point 40 pixels under the last row hits no item. The parent gets no message at all, so it
// never has to deal with a double-click without a row.
TEST_F(GridTest, DoubleClickBelowTheRowsSendsNothing) {
    AddColumns();
    FillRows(2, 0);
    const RECT last = ItemRect(m_list, 1);
    DoubleClick(m_list, POINT{150, last.bottom + 40});
    EXPECT_TRUE(m_received.empty());
}

}  // namespace
