// VEKCtrl.dll: a click on a head reaches the parent as NM_CLICK with the head
// row 0 and the clicked column, by the mouse on the header as a user clicks.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/support/vekctrl_test_support.h"
#include "win/gbk_text.h"

namespace {

class GridHeadClick : public GridTest {
protected:
    // A press and release at the middle of head `column`.
    void ClickHead(int column) {
        HWND header = HeaderOf(m_list);
        RECT item{};
        ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)));
        const LPARAM where = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(header, WM_LBUTTONUP, 0, where);
        Pump();
    }
};

TEST_F(GridHeadClick, EachHeadSendsNmClickWithRowZeroAndItsColumn) {
    AddColumns();
    FillRows(3, 0);
    for (int column : {2, 0, 3, 1}) {
        m_headClicks.clear();
        ClickHead(column);
        ASSERT_EQ(m_headClicks.size(), 1u) << column;
        const Received& got = m_headClicks[0];
        EXPECT_EQ(got.wParam, kGridId);
        EXPECT_EQ(got.hwndFrom, m_list);
        EXPECT_EQ(got.idFrom, kGridId);
        EXPECT_EQ(got.code, static_cast<UINT>(NM_CLICK));
        EXPECT_EQ(got.row, 0);
        EXPECT_EQ(got.column, column);
    }
    // A click is no double-click.
    EXPECT_TRUE(m_received.empty());
}

// A user of the library subclassing the list view on top of the library's
// own subclass: the grid is still found for its header's notifications.
WNDPROC g_libraryProcedure = nullptr;
LRESULT CALLBACK UserSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(g_libraryProcedure, window, message, wParam, lParam);
}

TEST_F(GridHeadClick, AHeadClickStillComesUnderTheUsersOwnSubclass) {
    AddColumns();
    FillRows(3, 0);
    g_libraryProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UserSubclass)));
    ASSERT_TRUE(g_libraryProcedure);
    m_headClicks.clear();
    ClickHead(2);
    const std::wstring text = ListText(m_list, 0, 1);  // the rows' texts still come
    SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_libraryProcedure));
    ASSERT_EQ(m_headClicks.size(), 1u);
    EXPECT_EQ(m_headClicks[0].column, 2);
    EXPECT_EQ(text, GbkToWide("股票"));
}

TEST_F(GridHeadClick, AClickOnARowSendsNoHeadClick) {
    AddColumns();
    FillRows(3, 0);
    const RECT r = ItemRect(m_list, 1);
    const LPARAM where = MAKELPARAM(150, (r.top + r.bottom) / 2);
    PostMessageW(m_list, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(m_list, WM_LBUTTONUP, 0, where);
    Pump();
    EXPECT_TRUE(m_headClicks.empty());
}

// The header item's own sort flag draws an arrow in the arrow colour on that
// head alone, while the grid's second switch is on; the head text is left as
// it is.
TEST_F(GridHeadClick, AHeadsSortFlagDrawsItsArrowInTheArrowColour) {
    constexpr COLORREF kArrow = RGB(250, 10, 200);
    m_grid->SetArrowColor(kArrow);
    AddColumns();
    HWND header = HeaderOf(m_list);
    auto arrowPixels = [&](int column) {
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item));
        return Capture(header).CountColor(item, kArrow);
    };
    auto setFlag = [&](int column, int flag) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)));
        item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | flag;
        ASSERT_TRUE(SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&item)));
    };
    m_grid->m_bHeadSortArrow = TRUE;
    EXPECT_EQ(arrowPixels(2), 0);
    for (int flag : {HDF_SORTDOWN, HDF_SORTUP}) {
        SCOPED_TRACE(flag == HDF_SORTUP ? "up" : "down");
        setFlag(2, flag);
        // A triangle of five rows: 9 + 7 + 5 + 3 + 1 pixels.
        EXPECT_EQ(arrowPixels(2), 25);
        EXPECT_EQ(arrowPixels(1), 0);
        EXPECT_EQ(arrowPixels(3), 0);
    }
    sg_head head;
    ASSERT_TRUE(m_grid->GetHead(2, head));
    EXPECT_STREQ(head.szText, "涨幅(%)");
    m_grid->m_bHeadSortArrow = FALSE;
    EXPECT_EQ(arrowPixels(2), 0);
    setFlag(2, 0);
    m_grid->m_bHeadSortArrow = TRUE;
    EXPECT_EQ(arrowPixels(2), 0);
}

TEST(GridNotifyLayout, TheColumnFollowsTheRow) {
    EXPECT_EQ(offsetof(GridNotify, nRow), 12u);
    EXPECT_EQ(offsetof(GridNotify, nColumn), 16u);
    EXPECT_EQ(sizeof(GridNotify), 20u);
}

}  // namespace
