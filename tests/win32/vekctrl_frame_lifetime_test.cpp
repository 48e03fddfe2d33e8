// VEKCtrl.dll: the scroll frame behind its interface, the grid inside it,
// and deleting grids and frames in either order with every GDI object back.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "hostapi/scheme.h"
#include "listview/grid_styling.h"
#include "tests/support/vekctrl_test_support.h"

namespace {

// The fixture hands out the frame as its interface, and the concrete class is reached by a
// run-time cast, so the type information of the test and of the DLL has to match. The windows nest
// as parent, frame, list view, and the two GetParent checks hold that chain.
TEST_F(GridTest, FrameIsReachedByDynamicCastAcrossTheDllBoundary) {
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
    EXPECT_EQ(GetParent(frame->GetSafeHwnd()), m_parent);
    EXPECT_EQ(GetParent(m_list), frame->GetSafeHwnd());
    frame->SetFrameBkColor(RGB(10, 20, 30));
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(10, 20, 30));
    // Both setters write the one colour that GetFrameBkColor reads, so the later call wins: 240,
    // 241, 242 replaces 10, 20, 30.
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(240, 241, 242));

    // Another class behind the same interface is not a frame of the library.
    struct OtherFrame : IGridCustomScrollFrame {
        void SetFrameBkColor(COLORREF) override {}
    } other;
    IGridCustomScrollFrame* foreign = &other;
    EXPECT_EQ(dynamic_cast<GridCustomScrollFrame*>(foreign), nullptr);
    // A frame that is foreign or null gives a null grid, so a caller has to check the result
    // before using it.
    EXPECT_EQ(CreateGridInFrame(m_parent, foreign, 0, nullptr, kChildStyle, 1), nullptr);
    EXPECT_EQ(CreateGridInFrame(m_parent, nullptr, 0, nullptr, kChildStyle, 1), nullptr);
}

TEST_F(GridTest, FrameRepaintsWhenItsBackgroundChangesOnly) {
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    HWND frameWindow = frame->GetSafeHwnd();
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    EXPECT_TRUE(GetUpdateRect(frameWindow, nullptr, FALSE));
    // Clears the update region left by the first change. Without this the next check would still
    // see that old region and could not tell whether setting the same colour invalidated anything.
    ValidateRect(frameWindow, nullptr);
    // The host's dialog sets the same colour on every paint.
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    EXPECT_FALSE(GetUpdateRect(frameWindow, nullptr, FALSE));
    frame->SetFrameBkColor(RGB(250, 251, 252));
    EXPECT_TRUE(GetUpdateRect(frameWindow, nullptr, FALSE));
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(250, 251, 252));
}

TEST_F(GridTest, GridFollowsTheFrameClientSize) {
    HWND frameWindow = dynamic_cast<GridCustomScrollFrame*>(m_frame)->GetSafeHwnd();
    // The grid is compared with the frame's client area, not with the size asked for, so a frame
    // border would not matter. The last size is empty and has to shrink the grid to nothing. No
    // messages are pumped, so the grid must follow within MoveWindow itself.
    for (const SIZE size : {SIZE{640, 300}, SIZE{333, 222}, SIZE{0, 0}}) {
        MoveWindow(frameWindow, 5, 5, size.cx, size.cy, TRUE);
        RECT client{}, grid{};
        GetClientRect(frameWindow, &client);
        GetWindowRect(m_list, &grid);
        EXPECT_EQ(grid.right - grid.left, client.right) << size.cx;
        EXPECT_EQ(grid.bottom - grid.top, client.bottom) << size.cy;
    }
}

TEST(GridLifetime, DeletingReleasesEveryGdiObjectInEitherOrder) {
    HWND parent = CreateParent();
    const int baseline = GridLiveGdiObjects();
    for (bool frameFirst : {false, true}) {
        IGridCustomScrollFrame* frame =
            CreateGridCustomScrollFrame(parent, nullptr, kChildStyle, 0);
        VList* grid = CreateGridInFrame(parent, frame, 0, nullptr, kChildStyle, kGridId);
        ASSERT_TRUE(grid);
        ColorScheme colors{};
        FontScheme fonts{};
        std::snprintf(fonts.entries[HeadFont].szFace, 40, "Arial");
        fonts.entries[HeadFont].nHeight = -14;
        HFONT listFont = CreateSchemeFont(fonts, ListFont);
        StyleGrid(grid, colors, fonts, listFont);
        DeleteObject(listFont);
        // The head font, the copy of the list font and the row-height images.
        EXPECT_EQ(GridLiveGdiObjects(), baseline + 3);
        // The count stays at baseline + 3 only if the old head font is released as the new one is
        // made; a font left behind would give baseline + 4.
        grid->SetFixedTextFont("Arial", 20, false);  // replaces the head font
        EXPECT_EQ(GridLiveGdiObjects(), baseline + 3);
        HWND list = grid->GetSafeHwnd();
        if (frameFirst) {
            // Destroying the frame's window takes the list view inside it along, but the VList
            // object lives on with a null window handle. It still has to be given to DeleteGrid
            // afterwards.
            DeleteGridCustomScrollFrame(frame);
            EXPECT_FALSE(IsWindow(list));
            EXPECT_EQ(grid->GetSafeHwnd(), nullptr);
            grid->SetCellData(TextCell("x", 0), 0, 0);  // a grid without window stays safe
            grid->SelectRows(1);
            EXPECT_EQ(grid->GetSelectedRow(), -1);
            DeleteGrid(grid);
        } else {
            DeleteGrid(grid);
            EXPECT_FALSE(IsWindow(list));
            DeleteGridCustomScrollFrame(frame);
        }
        // Checked inside the loop, so the second order starts from the same baseline as the first.
        EXPECT_EQ(GridLiveGdiObjects(), baseline);
    }
    DeleteGrid(nullptr);
    DeleteGridCustomScrollFrame(nullptr);
    DestroyWindow(parent);
    Pump();
}

}  // namespace
