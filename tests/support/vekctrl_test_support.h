// Shared set-up of the VEKCtrl.dll tests: a top-level test window as the
// parent dialog, recording the grid's notifications; head and cell records; a
// window's client area captured through WM_PRINTCLIENT; the fixture of one
// parent, one frame and one grid. The grid library is linked through its
// import library, and pixels are read back from what the grid paints.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/message_sequence.h"
#include "vekctrl/grid_library.h"
#include "win/scoped_gdi.h"

constexpr UINT kGridId = 7017;
constexpr DWORD kChildStyle = 0x50010000;  // WS_CHILD | WS_VISIBLE | WS_TABSTOP

// ---- the parent window, whose notifications the fixture records -----------

struct Received {
    WPARAM wParam;
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
    int32_t row;
    int32_t column;
};

// A notification to the parent as the fixture's message recorder sees it:
// a double-click (NM_DBLCLK) or a head click (NM_CLICK) kept in its list.
void KeepNotification(const testsupport::SeenMessage& seen, std::vector<Received>& doubleClicks,
                      std::vector<Received>& headClicks);

HWND CreateParent();

// Dispatches what is queued, a few rounds, since handling one message may
// post the next (the grid's row sync, the paints after a move). Nothing here
// waits: the grids paint from their own invalid regions, not from the display.
void Pump();

// ---- records ----------------------------------------------------------------

sg_head Head(const char* text, int width, int kind);
sg_cell TextCell(const char* text, COLORREF color);
sg_cell NumberCell(double value, COLORREF color);
sg_cell RowNumberCell(int32_t value, COLORREF color);

// The text the list view gets for a cell through its owner-data request.
std::wstring ListText(HWND list, int row, int column);
LOGFONTW FontOf(HFONT font);
RECT ItemRect(HWND list, int row);
HWND HeaderOf(HWND list);

// ---- a window's client area captured through WM_PRINTCLIENT -----------------

constexpr COLORREF kUnpainted = RGB(255, 0, 255);

class Capture {
public:
    explicit Capture(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        m_width = client.right;
        m_height = client.bottom;
        const BITMAPINFO info = TopDownDibInfo(m_width, m_height);
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        // A colour no grid uses, so that a pixel the window leaves unpainted
        // cannot pass for a black background.
        const RECT all{0, 0, m_width, m_height};
        const COLORREF oldBack = SetBkColor(m_dc, kUnpainted);
        ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SetBkColor(m_dc, oldBack);
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
    }
    ~Capture() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
        const uint32_t v = static_cast<const uint32_t*>(m_bits)[y * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int CountColor(const RECT& r, COLORREF color) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
        return n;
    }
    // Writes the capture as a BMP file beside the other screenshots.
    void Save(const char* name) const {
        CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
        const std::string path = std::string(QUILL_SCREENSHOT_DIR) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        const DWORD bytes = static_cast<DWORD>(m_width * m_height * 4);
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + bytes;
        info.biSize = sizeof(info);
        info.biWidth = m_width;
        info.biHeight = -m_height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        std::fwrite(&file, sizeof(file), 1, f);
        std::fwrite(&info, sizeof(info), 1, f);
        std::fwrite(m_bits, bytes, 1, f);
        std::fclose(f);
    }

private:
    int m_width = 0;
    int m_height = 0;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// ---- fixture: one parent, one frame, one grid --------------------------------

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = CreateParent();
        ASSERT_TRUE(m_parent);
        // In front of the parent's procedure: the tests time nothing, but a
        // thread hook would cost every message of the grid a round trip.
        m_notifications = std::make_unique<testsupport::MessageRecorder>(
            std::vector<HWND>{m_parent}, std::vector<UINT>{WM_NOTIFY},
            testsupport::MessageRecorder::Watch::Procedures);
        ASSERT_TRUE(m_notifications->Recording());
        m_notifications->OnMessage([this](const testsupport::SeenMessage& seen) {
            KeepNotification(seen, m_received, m_headClicks);
        });
        RECT zero{0, 0, 0, 0};
        m_frame = CreateGridCustomScrollFrame(m_parent, &zero, kChildStyle, 0);
        ASSERT_TRUE(m_frame);
        m_grid = CreateGridInFrame(m_parent, m_frame, 1280, &zero, kChildStyle, kGridId);
        ASSERT_TRUE(m_grid);
        m_list = m_grid->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(m_list));
        HWND frameWindow = dynamic_cast<GridCustomScrollFrame*>(m_frame)->GetSafeHwnd();
        MoveWindow(frameWindow, 10, 10, 840, 560, TRUE);
        Pump();
    }
    void TearDown() override {
        DeleteGrid(m_grid);
        DeleteGridCustomScrollFrame(m_frame);
        m_notifications.reset();
        DestroyWindow(m_parent);
        Pump();
    }

    void AddColumns() {
        sg_head h0 = Head("", 40, kGridKindRowNumber);
        sg_head h1 = Head("名称", 90, kGridKindText);
        sg_head h2 = Head("涨幅(%)", 100, kGridKindNumber);
        sg_head h3 = Head("换手率(%)", 100, kGridKindNumber);
        m_grid->InsertHead(&h0, 0);
        m_grid->InsertHead(&h1, 0);
        m_grid->InsertHead(&h2, 0);
        m_grid->InsertHead(&h3, 0);
    }

    void FillRows(int rows, COLORREF textColor) {
        for (int r = 0; r < rows; ++r) {
            m_grid->SetCellData(RowNumberCell(r + 1, textColor), 0, r);
            m_grid->SetCellData(TextCell("股票", textColor), 1, r);
            m_grid->SetCellData(NumberCell(r * 1.25, textColor), 2, r);
        }
        Pump();
    }

    // Double-clicks a point of a window with the message sequence of a real
    // double-click.
    void DoubleClick(HWND hwnd, POINT at) {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
        PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
        Pump();
    }

    std::unique_ptr<testsupport::MessageRecorder> m_notifications;
    std::vector<Received> m_received;  // the double-clicks the parent was sent
    std::vector<Received> m_headClicks;
    HWND m_parent = nullptr;
    IGridCustomScrollFrame* m_frame = nullptr;
    VList* m_grid = nullptr;
    HWND m_list = nullptr;
};
