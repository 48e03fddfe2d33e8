// VEKCtrl.dll through real windows: a top-level test window is the parent
// dialog, the grid library is linked through its import library, and pixels
// are read back from what the grid paints.
#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/scheme.h"
#include "listview/grid_colors.h"
#include "listview/grid_styling.h"
#include "vekctrl/grid_library.h"
#include "win/scoped_gdi.h"

namespace {

// A notification carries this id twice, as wParam and as idFrom, and the double-click tests check
// both.
constexpr UINT kGridId = 7017;
constexpr DWORD kChildStyle = 0x50010000;  // WS_CHILD | WS_VISIBLE | WS_TABSTOP

// ---- the parent window, recording the notifications it receives -------------

struct Received {
    // Recorded apart from idFrom because the sender fills the two in separately.
    WPARAM wParam;
    // The window named as the sender; the tests expect the list even when the header was clicked.
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
    // Grid row of the click: 0 for the head, otherwise the data row plus 1.
    int32_t row;
};

// Points at the running fixture's vector and is null outside a fixture. It lets the plain window
// procedure reach the test's data; SetUp sets it before the parent exists and TearDown clears it
// after the parent is gone.
std::vector<Received>* g_received = nullptr;

// Window procedure of the test parent. While a fixture is active it answers each WM_NOTIFY itself
// and keeps the double-clicks; without a fixture all messages take the default path.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && g_received) {
        const auto* notify = reinterpret_cast<const GridNotify*>(lParam);
        // The list view sends many other notifications with structures of their own. They share
        // the leading NMHDR, so the code is tested before nRow, which belongs to GridNotify, is
        // read.
        if (notify->hdr.code == static_cast<UINT>(NM_DBLCLK))
            g_received->push_back(
                {wParam, notify->hdr.hwndFrom, notify->hdr.idFrom, notify->hdr.code, notify->nRow});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Creates and shows one parent window per call; the caller destroys it. The window class is
// registered on the first call and stays for the whole process, since registering the same name
// again would fail.
HWND CreateParent() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VekctrlTestParent";
        // Win32 takes a system colour index plus 1 in place of a brush, so there is no brush to
        // free.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassW(&wc);
        registered = true;
    }
    // A popup shown without activation is not handed to a window manager, so
    // Wine destroys it at once instead of waiting seconds for the manager to
    // confirm the unmapping (there is none under Xvfb).
    HWND hwnd =
        CreateWindowExW(0, L"VekctrlTestParent", L"grid test", WS_POPUP | WS_CLIPCHILDREN, 20, 20,
                        900, 640, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    return hwnd;
}

// Dispatches what is queued, a few rounds, since handling one message may
// post the next (the grid's row sync, the paints after a move). Nothing here
// waits: the grids paint from their own invalid regions, not from the display.
void Pump() {
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        // PeekMessageW returns at once on an empty queue, where GetMessageW would block, so each
        // round ends when nothing is left.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// ---- records ----------------------------------------------------------------

sg_head Head(const char* text, int width, int kind) {
    sg_head head;
    std::memset(&head, 0, sizeof(head));
    // Text longer than the field is cut and still ends in a terminator.
    std::snprintf(head.szText, sizeof(head.szText), "%s", text);
    // The record stores the width in 16 bits; the widths used in these tests are at most 100.
    head.nWidth = static_cast<int16_t>(width);
    // HeadsKeepCountTextWidthAndKind expects to read this value back.
    head.nSetting = 2;
    head.nKind = kind;
    return head;
}

// Sets only the text and the colour. The number stays as the record starts out, so this cell suits
// a column of kind kGridKindText.
sg_cell TextCell(const char* text, COLORREF color) {
    sg_cell cell;
    cell.strText.Assign(text);
    cell.crText = color;
    return cell;
}

// Counterpart for kGridKindNumber columns, which format dValue; the text is left alone, so
// GetListData on such a cell gives an empty string.
sg_cell NumberCell(double value, COLORREF color) {
    sg_cell cell;
    cell.dValue = value;
    cell.crText = color;
    return cell;
}

// Counterpart for kGridKindRowNumber columns, which read the 32-bit nValue and not dValue.
sg_cell RowNumberCell(int32_t value, COLORREF color) {
    sg_cell cell;
    cell.nValue = value;
    cell.crText = color;
    return cell;
}

// The text the list view gets for a cell through its owner-data request.
std::wstring ListText(HWND list, int row, int column) {
    // If the list view wrote nothing, this marker would come back and fail the comparison;
    // otherwise an untouched buffer could pass for an empty cell.
    wchar_t buffer[256] = L"#unset#";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    // The row travels in wParam; from the structure the message takes the column, the buffer and
    // its length.
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// Reads back the values a font was created with. For a handle that is not a live font GetObjectW
// returns 0, so the test fails here and not at some later comparison of names.
LOGFONTW FontOf(HFONT font) {
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    return lf;
}

RECT ItemRect(HWND list, int row) {
    RECT rect{};
    // On input, left tells which part of the item is wanted; the message then overwrites it with
    // the real left edge. The result is in client coordinates of the list, so a row scrolled out
    // at the top has a smaller top than the first visible one.
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The header is a child window with client coordinates of its own, so points and captures for the
// head row have to use it and not the list.
HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// ---- a window's client area captured through WM_PRINTCLIENT -----------------

constexpr COLORREF kUnpainted = RGB(255, 0, 255);

// Snapshot of a window's client area in a memory bitmap. The constructor has the window paint
// itself there, after which At and CountColor read the pixels without the screen being involved.
// Later changes to the window do not show; a new Capture is needed for them.
class Capture {
public:
    explicit Capture(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        m_width = client.right;
        m_height = client.bottom;
        // Top-down order puts the first pixel row at the start of the memory, which At and Save
        // both rely on.
        const BITMAPINFO info = TopDownDibInfo(m_width, m_height);
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        // The screen's context serves only as a model for the memory context and is given back at
        // once.
        ReleaseDC(nullptr, screen);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // Drawing goes to whichever bitmap is selected. The previous one is remembered so that the
        // destructor can put it back.
        m_old = SelectObject(m_dc, m_bitmap);
        // A colour no grid uses, so that a pixel the window leaves unpainted
        // cannot pass for a black background.
        const RECT all{0, 0, m_width, m_height};
        const COLORREF oldBack = SetBkColor(m_dc, kUnpainted);
        // An opaque text call without characters fills the rectangle with the background colour
        // and needs no brush.
        ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        SetBkColor(m_dc, oldBack);
        // The message is sent and not posted, so the painting, with the background asked for by
        // PRF_ERASEBKGND, is done when the call returns.
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
        // GDI may hold drawing calls back in a batch; they must be carried out before m_bits is
        // read directly.
        GdiFlush();
    }
    ~Capture() {
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const {
        // CLR_INVALID equals no RGB value, so a point outside the capture fails a colour check
        // instead of reading foreign memory.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
        // Pixels of 32 bits leave no padding at the end of a row. In a capture 840 wide, the point
        // (5, 2) is at index 2 * 840 + 5 = 1685.
        const uint32_t v = static_cast<const uint32_t*>(m_bits)[y * m_width + x];
        // The bitmap stores red in the high byte and blue in the low one, a COLORREF the other way
        // round: the pixel 0x00FAC800 becomes 0x0000C8FA, which is RGB(250, 200, 0).
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Right and bottom are exclusive, as usual for a RECT. Parts outside the capture add nothing,
    // because At gives CLR_INVALID there.
    int CountColor(const RECT& r, COLORREF color) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
        return n;
    }
    // Writes the capture as a BMP file beside the other screenshots.
    void Save(const char* name) const {
        // The call fails when the folder exists already, which does no harm; whether the file can
        // be opened decides below.
        CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
        const std::string path = std::string(QUILL_SCREENSHOT_DIR) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        // The picture is an extra for people to look at, so being unable to write it does not fail
        // the test.
        if (!f) return;
        // Four bytes per pixel and no padding: 840 x 560 pixels make 1,881,600 bytes.
        const DWORD bytes = static_cast<DWORD>(m_width * m_height * 4);
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        // The letters BM in little-endian order, with which a BMP file begins.
        file.bfType = 0x4D42;
        // The pixels follow straight after the two headers, 14 + 40 = 54 bytes into the file.
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + bytes;
        info.biSize = sizeof(info);
        info.biWidth = m_width;
        // The negative height marks the rows as top-down, so the memory can be written as it is.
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
    // Points into the memory of m_bitmap; it is valid as long as the bitmap is and is not freed on
    // its own.
    void* m_bits = nullptr;
};

// ---- fixture: one parent, one frame, one grid --------------------------------

class GridTest : public ::testing::Test {
protected:
    // Builds parent, frame and grid in this order, since each one is handed to the next. A failed
    // ASSERT ends SetUp and skips the test body, but TearDown still runs, then with null for
    // whatever was not created.
    void SetUp() override {
        g_received = &m_received;
        m_parent = CreateParent();
        ASSERT_TRUE(m_parent);
        RECT zero{0, 0, 0, 0};
        // The frame and the grid start without any size; moving the frame below gives both their
        // real one.
        m_frame = CreateGridCustomScrollFrame(m_parent, &zero, kChildStyle, 0);
        ASSERT_TRUE(m_frame);
        m_grid = CreateGridInFrame(m_parent, m_frame, 1280, &zero, kChildStyle, kGridId);
        ASSERT_TRUE(m_grid);
        // The tests send ordinary list view messages to this window to check, apart from the
        // grid's own getters, what the control really holds.
        m_list = m_grid->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(m_list));
        // The interface pointer has no window handle to offer; the concrete class has.
        HWND frameWindow = dynamic_cast<GridCustomScrollFrame*>(m_frame)->GetSafeHwnd();
        // The frame ends at x = 850 inside the 900 wide parent, which leaves room for the edit
        // control of the focus test at x = 860.
        MoveWindow(frameWindow, 10, 10, 840, 560, TRUE);
        Pump();
    }
    // Takes things down in the reverse order of SetUp. The recorder stays set until the end, so a
    // notification sent during destruction still finds a live vector.
    void TearDown() override {
        DeleteGrid(m_grid);
        DeleteGridCustomScrollFrame(m_frame);
        DestroyWindow(m_parent);
        // Clears out messages still queued, which would otherwise be dispatched during the next
        // test.
        Pump();
        g_received = nullptr;
    }

    // Adds four columns whose left edges are 0, 40, 130 and 230, with the last ending at 330. The
    // click and pixel positions in the tests depend on these widths.
    void AddColumns() {
        sg_head h0 = Head("", 40, kGridKindRowNumber);
        sg_head h1 = Head("名称", 90, kGridKindText);
        sg_head h2 = Head("涨幅(%)", 100, kGridKindNumber);
        sg_head h3 = Head("换手率(%)", 100, kGridKindNumber);
        // The records are locals of this method, so the grid has to keep copies for GetHead to
        // return later.
        m_grid->InsertHead(&h0, 0);
        m_grid->InsertHead(&h1, 0);
        m_grid->InsertHead(&h2, 0);
        m_grid->InsertHead(&h3, 0);
    }

    // Fills columns 0 to 2 of the first rows and leaves column 3 without cells, which gives the
    // pixel tests a place free of text. Data row 4 gets the number 5, the text and the value 4 *
    // 1.25 = 5.00. Cells in rows beyond the count are not touched.
    void FillRows(int rows, COLORREF textColor) {
        for (int r = 0; r < rows; ++r) {
            m_grid->SetCellData(RowNumberCell(r + 1, textColor), 0, r);
            m_grid->SetCellData(TextCell("股票", textColor), 1, r);
            m_grid->SetCellData(NumberCell(r * 1.25, textColor), 2, r);
        }
        // New rows reach the list view through a posted message, so without this its item count
        // and rectangles could still be the old ones.
        Pump();
    }

    // Double-clicks a point of a window with the message sequence of a real
    // double-click.
    void DoubleClick(HWND hwnd, POINT at) {
        // The point is in client coordinates of the clicked window, x in the low word and y in the
        // high word.
        const LPARAM where = MAKELPARAM(at.x, at.y);
        // All four messages are queued before any is dispatched, so a control that waits for the
        // button-up inside its button-down handler finds it there. The second press comes as
        // WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN.
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
        PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
        Pump();
    }

    // Filled by ParentProc through g_received while the messages are dispatched, so a test reads
    // it after DoubleClick has returned.
    std::vector<Received> m_received;
    HWND m_parent = nullptr;
    IGridCustomScrollFrame* m_frame = nullptr;
    VList* m_grid = nullptr;
    // The list window of m_grid. It is destroyed with the grid or with the frame around it and is
    // not destroyed by the fixture directly.
    HWND m_list = nullptr;
};

// ---- heads --------------------------------------------------------------------

TEST_F(GridTest, HeadsKeepCountTextWidthAndKind) {
    AddColumns();
    ASSERT_EQ(m_grid->GetColumnCount(), 4);
    const struct {
        // Head text as the record holds it, in GBK; the list view must show the same text
        // converted to UTF-16.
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
        // Column 0 has an empty head, and only a start value that is not empty shows that the list
        // view really wrote that text.
        wchar_t text[64] = L"#";
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        ASSERT_TRUE(SendMessageW(m_list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, expected[c].shown) << c;
    }
    sg_head none;
    // The four columns are 0 to 3, so 4 is the first index past the end.
    EXPECT_FALSE(m_grid->GetHead(4, none));
    EXPECT_FALSE(m_grid->GetHead(-1, none));
}

TEST_F(GridTest, HeadTextWithoutTerminatorStaysInsideTheRecord) {
    sg_head head;
    // Fills the text field to its last byte, leaving no terminator for the grid to find.
    std::memset(&head, 'A', sizeof(head.szText));
    head.nWidth = 60;
    head.nKind = kGridKindText;
    std::memset(head.reserved, 'B', sizeof(head.reserved));
    m_grid->InsertHead(&head, 0);
    sg_head stored;
    ASSERT_TRUE(m_grid->GetHead(0, stored));
    // The last character gives way to a terminator, so the stored text is one shorter than the
    // field.
    EXPECT_EQ(std::strlen(stored.szText), sizeof(stored.szText) - 1);
    m_grid->InsertHead(nullptr, 0);  // ignored
    EXPECT_EQ(m_grid->GetColumnCount(), 1);
}

// ---- cells and their display text -----------------------------------------------

struct CellCase {
    int kind;
    // A function in place of a finished cell: the lambdas convert to plain pointers, and the cell
    // is built only when the test asks for it.
    sg_cell (*make)();
    const wchar_t* shown;
};

class GridCellText : public GridTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridCellText, ListViewShowsTheCellByItsColumnKind) {
    const CellCase& c = GetParam();
    sg_head head = Head("h", 100, c.kind);
    m_grid->InsertHead(&head, 0);
    // The second column has the same kind, so the cell can go into column 1 while column 0 stays
    // empty next to it.
    m_grid->InsertHead(&head, 0);
    // Setting row 2 first brings rows 0 and 1 into being without cells; both kinds of gap must
    // show as empty text.
    m_grid->SetCellData(c.make(), 1, 2);
    Pump();
    EXPECT_EQ(ListText(m_list, 2, 1), c.shown);
    EXPECT_EQ(ListText(m_list, 2, 0), L"");  // never set
    EXPECT_EQ(ListText(m_list, 0, 1), L"");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GridCellText,
    ::testing::Values(CellCase{kGridKindNumber, [] { return NumberCell(3.14159, 0); }, L"3.14"},
                      CellCase{kGridKindNumber, [] { return NumberCell(1234.5, 0); }, L"1234.50"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-7, 0); }, L"-7.00"},
                      CellCase{kGridKindNumber, [] { return NumberCell(0.004, 0); }, L"0.00"},
                      CellCase{kGridKindNumber, [] { return NumberCell(-12.3456, 0); }, L"-12.35"},
                      // A number column shows the value even when the record still has text.
                      CellCase{kGridKindNumber,
                               [] {
                                   sg_cell cell = TextCell("旧", 0);
                                   cell.dValue = 2.5;
                                   return cell;
                               },
                               L"2.50"},
                      CellCase{kGridKindRowNumber, [] { return RowNumberCell(17, 0); }, L"17"},
                      // Bytes 4 to 7 are not part of a row number.
                      CellCase{kGridKindRowNumber,
                               [] {
                                   // 1e300 puts data into all eight bytes of the value, then
                                   // nValue replaces the low four. If the column read the whole
                                   // value, the text would not be 42.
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
    // Row 0 exists, but nothing was set in its column 3, and that counts as no cell.
    EXPECT_FALSE(m_grid->GetCell(3, 0, cell));
    // GetListData gives the GBK text back, and "" outside the grid.
    EXPECT_STREQ(m_grid->GetListData(1, 0), "浦发银行");
    // GetListData returns the stored text, not the displayed number, so a cell holding -0.75 gives
    // nothing.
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
    // With columns 0 to 3, index 4 is just past the end.
    m_grid->SetCellData(TextCell("x", 0), 4, 0);
    m_grid->SetCellData(TextCell("x", 0), -1, 0);
    m_grid->SetCellData(TextCell("x", 0), 1, -1);
    // The largest 32-bit row number: one more, as a row count would need, no longer fits, so it
    // must be refused before the grid grows.
    m_grid->SetCellData(TextCell("x", 0), 1, 0x7FFFFFFF);
    // A refused cell must not leave behind rows that were added on the way to it.
    EXPECT_EQ(m_grid->GetDataRowCount(), 0);
}

// ---- rows -------------------------------------------------------------------------

TEST_F(GridTest, RowsGrowToTheHighestCellAndReachTheListView) {
    AddColumns();
    for (int r = 0; r < 5000; ++r)
        for (int c = 0; c < 4; ++c) m_grid->SetCellData(NumberCell(r + c * 0.01, 0), c, r);
    // Jumps ahead from row 4999, so rows 5000 to 5998 come into being without cells.
    m_grid->SetCellData(TextCell("末", 0), 1, 5999);
    // The grid's own count is right at once; that of the list view is checked only after Pump.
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
    // Screen coordinates, so the header's place can be compared before and after the scroll.
    GetWindowRect(header, &headBefore);
    const RECT firstBefore = ItemRect(m_list, 0);
    ASSERT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 0);
    // The rows move up under the head row, which keeps its place.
    ASSERT_TRUE(SendMessageW(m_list, LVM_SCROLL, 0, 100 * (firstBefore.bottom - firstBefore.top)));
    Pump();
    // Asking for at least 90 of the 100 rows shows that it scrolled far without depending on the
    // exact stopping place.
    EXPECT_GE(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 90);
    RECT headAfter{};
    GetWindowRect(header, &headAfter);
    EXPECT_EQ(headAfter.top, headBefore.top);
    EXPECT_EQ(headAfter.bottom, headBefore.bottom);
    EXPECT_TRUE(IsWindowVisible(header));
    // The first row visible is just below the head row, where row 0 was.
    const int top = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    // Rectangles are measured from the list's client area, so an unchanged top means that the new
    // first row took the very place of row 0.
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
    // There is no Pump before this check: the deletion has to reach the list view before the call
    // returns.
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(m_grid->GetColumnCount(), 4);
    EXPECT_STREQ(m_grid->GetListData(1, 0), "");
    // Filling again shows that the columns left behind are still usable, and gives Clean rows to
    // remove.
    FillRows(3, 0);
    EXPECT_EQ(m_grid->GetDataRowCount(), 3);
    m_grid->Clean();
    EXPECT_EQ(m_grid->GetColumnCount(), 0);
    EXPECT_EQ(m_grid->GetDataRowCount(), 0);
    // Clean must take the columns out of the header window too, not only out of the grid's own
    // records.
    EXPECT_EQ(SendMessageW(HeaderOf(m_list), HDM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(GridTest, RowsFilledAgainShowNothingOfTheDeletedRows) {
    AddColumns();
    // Eight full rows with a colour for each column, so that any cell left over would be easy to
    // recognise.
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
    // The highest row set is 4, so the count is 5, with the rows between included.
    ASSERT_EQ(m_grid->GetDataRowCount(), 5);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 5);
    sg_cell cell;
    EXPECT_TRUE(m_grid->GetCell(0, 0, cell));
    // This cell held text before the deletion; the row was filled again, but this column was not.
    EXPECT_FALSE(m_grid->GetCell(1, 0, cell));
    EXPECT_FALSE(m_grid->GetCell(0, 1, cell));
    EXPECT_STREQ(m_grid->GetListData(1, 1), "新");
    EXPECT_FALSE(m_grid->GetCell(3, 4, cell));
    // Row 5 had a value before the deletion, and it must not be reachable now that the rows end at
    // 4.
    EXPECT_FALSE(m_grid->GetCell(2, 5, cell));  // beyond the rows now
    // The same gaps seen through the list view, which asks for its text separately from GetCell.
    EXPECT_EQ(ListText(m_list, 0, 1), L"");
    EXPECT_EQ(ListText(m_list, 2, 1), L"");
    EXPECT_EQ(ListText(m_list, 3, 2), L"");
    EXPECT_EQ(ListText(m_list, 4, 2), L"-1.00");
    EXPECT_EQ(ListText(m_list, 4, 3), L"");
    EXPECT_STREQ(m_grid->GetListData(1, 6), "");
}

// ---- selection --------------------------------------------------------------------

struct SelectCase {
    // Counted with the head as row 0, so the valid data rows of this test are 1 to 5.
    int gridRow;
    // The value GetSelectedRow must give, or -1 where the request has to leave nothing selected.
    int selectedGridRow;
};

class GridSelect : public GridTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(GridSelect, SelectRowsCountsTheHeadAsRowZero) {
    AddColumns();
    FillRows(5, 0);
    m_grid->SelectRows(2);  // something selected before
    // An argument that is not a data row has to remove the earlier selection of row 2: 0 is the
    // head, 6 is one past the five rows, and -4 is no row at all.
    m_grid->SelectRows(GetParam().gridRow);
    EXPECT_EQ(m_grid->GetSelectedRow(), GetParam().selectedGridRow);
    const int item = static_cast<int>(SendMessageW(m_list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    // Converts from grid rows to list items: grid row 5 is item 4, and no selection is -1 in both
    // counts.
    EXPECT_EQ(item, GetParam().selectedGridRow < 0 ? -1 : GetParam().selectedGridRow - 1);
    // One row at most.
    if (item >= 0) {
        // The search goes on after the item found, so -1 means that no later item is selected as
        // well.
        EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, item, LVNI_SELECTED), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GridSelect,
                         ::testing::Values(SelectCase{1, 1}, SelectCase{3, 3}, SelectCase{5, 5},
                                           SelectCase{0, -1}, SelectCase{6, -1},
                                           SelectCase{-4, -1}));

TEST_F(GridTest, SelectingARowOutOfViewScrollsToItAndOneInViewDoesNot) {
    AddColumns();
    FillRows(300, 0);
    // Only wholly visible rows count, which is why item top + whole - 1 is the last one that needs
    // no scrolling.
    const int whole = static_cast<int>(SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(whole, 3);
    m_grid->SelectRows(250);
    const int top = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, 249);
    // Item 249 must be less than one page below the top, so it is wholly visible and not merely
    // touched.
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
    // Item top + whole was one row too low before. With top 230 and 20 whole rows it is item 250,
    // and a new top of 231 or more brings it in.
    EXPECT_LT(top + whole - after, whole);
    // Back to the first row.
    m_grid->SelectRows(1);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(GridTest, SetFocusTakesTheFocusBackWhereverItWent) {
    AddColumns();
    FillRows(3, 0);
    // A second control that can hold the focus, placed to the right of the frame, which ends at x
    // = 850.
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 860, 10, 30, 20, m_parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    m_grid->SetFocus();
    EXPECT_EQ(GetFocus(), m_list);
    m_grid->SetFocus();  // already there
    EXPECT_EQ(GetFocus(), m_list);
    // Calls the Win32 function, so the grid has no part in losing the focus.
    SetFocus(other);
    ASSERT_EQ(GetFocus(), other);
    m_grid->SetFocus();
    EXPECT_EQ(GetFocus(), m_list);
    DestroyWindow(other);
}

TEST_F(GridTest, SelectingRightAfterFillingFindsTheNewRows) {
    AddColumns();
    // FillRows is not used because it ends with Pump, which would bring the list view up to date
    // before the selection.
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
    ASSERT_GT(r.bottom, r.top);
    // x = 150 lies in the third column, and the middle of the row keeps the click clear of its
    // edges.
    DoubleClick(m_list, POINT{150, (r.top + r.bottom) / 2});
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].wParam, kGridId);
    EXPECT_EQ(m_received[0].hwndFrom, m_list);
    EXPECT_EQ(m_received[0].idFrom, kGridId);
    EXPECT_EQ(m_received[0].code, static_cast<UINT>(NM_DBLCLK));
    // Item 0 is reported as grid row 1, because row 0 stands for the head.
    EXPECT_EQ(m_received[0].row, row + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, GridDoubleClick, ::testing::Values(0, 1, 5));

TEST_F(GridTest, DoubleClickOnTheHeadSendsRowZero) {
    AddColumns();
    FillRows(3, 0);
    HWND header = HeaderOf(m_list);
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    // The click goes to the header window itself; column 1 spans 40 to 130, so its middle is near
    // x = 85.
    DoubleClick(header, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0].row, 0);
    // The grid has to pass the header's click on under its own name, since the parent knows only
    // the list.
    EXPECT_EQ(m_received[0].hwndFrom, m_list);
    EXPECT_EQ(m_received[0].idFrom, kGridId);
}

TEST_F(GridTest, DoubleClickBelowTheRowsSendsNothing) {
    AddColumns();
    FillRows(2, 0);
    const RECT last = ItemRect(m_list, 1);
    // The point is inside the list and under a column, but 40 pixels below the last row, so there
    // is no row number to report.
    DoubleClick(m_list, POINT{150, last.bottom + 40});
    EXPECT_TRUE(m_received.empty());
}

// ---- fonts, frame, lifetime -------------------------------------------------------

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
    // A new handle shows that the grid made a font from the description instead of storing the
    // caller's handle.
    EXPECT_NE(kept, font);
    const LOGFONTW lf = FontOf(kept);
    EXPECT_EQ(lf.lfHeight, -15);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
    // The kept font still draws: a paint after the deletion shows the text.
    Capture shot(m_list);
    const RECT row = ItemRect(m_list, 0);
    // The rectangle covers the name column, x from 40 to 130, and the rows were filled with text
    // colour 0, which is black.
    EXPECT_GT(shot.CountColor(RECT{40, row.top, 130, row.bottom}, RGB(0, 0, 0)), 0);
}

TEST_F(GridTest, FrameIsReachedByDynamicCastAcrossTheDllBoundary) {
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
    // The windows are nested: the parent holds the frame, and the frame holds the list.
    EXPECT_EQ(GetParent(frame->GetSafeHwnd()), m_parent);
    EXPECT_EQ(GetParent(m_list), frame->GetSafeHwnd());
    frame->SetFrameBkColor(RGB(10, 20, 30));
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(10, 20, 30));
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    // The two setters write the same colour, so the one called last wins.
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(240, 241, 242));

    // Another class behind the same interface is not a frame of the library.
    struct OtherFrame : IGridCustomScrollFrame {
        void SetFrameBkColor(COLORREF) override {}
    } other;
    IGridCustomScrollFrame* foreign = &other;
    EXPECT_EQ(dynamic_cast<GridCustomScrollFrame*>(foreign), nullptr);
    // A frame that is not the library's own class is refused with null, and so is a null frame in
    // the next call.
    EXPECT_EQ(CreateGridInFrame(m_parent, foreign, 0, nullptr, kChildStyle, 1), nullptr);
    EXPECT_EQ(CreateGridInFrame(m_parent, nullptr, 0, nullptr, kChildStyle, 1), nullptr);
}

TEST_F(GridTest, FrameRepaintsWhenItsBackgroundChangesOnly) {
    auto* frame = dynamic_cast<GridCustomScrollFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    HWND frameWindow = frame->GetSafeHwnd();
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    // Without a rectangle to fill, the call just tells whether anything is waiting to be painted.
    EXPECT_TRUE(GetUpdateRect(frameWindow, nullptr, FALSE));
    // Empties the update region, so that the next check sees only what the following call adds.
    ValidateRect(frameWindow, nullptr);
    // The host's dialog sets the same colour on every paint.
    frame->SetFrameLightBkColor(RGB(240, 241, 242));
    // Asking for a repaint here would let each paint of the dialog cause another one.
    EXPECT_FALSE(GetUpdateRect(frameWindow, nullptr, FALSE));
    frame->SetFrameBkColor(RGB(250, 251, 252));
    EXPECT_TRUE(GetUpdateRect(frameWindow, nullptr, FALSE));
    EXPECT_EQ(frame->GetFrameBkColor(), RGB(250, 251, 252));
}

TEST_F(GridTest, GridFollowsTheFrameClientSize) {
    HWND frameWindow = dynamic_cast<GridCustomScrollFrame*>(m_frame)->GetSafeHwnd();
    for (const SIZE size : {SIZE{640, 300}, SIZE{333, 222}, SIZE{0, 0}}) {
        // MoveWindow sends the size change before it returns, so the list must have followed
        // without any message being pumped.
        MoveWindow(frameWindow, 5, 5, size.cx, size.cy, TRUE);
        RECT client{}, grid{};
        GetClientRect(frameWindow, &client);
        GetWindowRect(m_list, &grid);
        // The client area starts at 0, so its right edge is its width. The list's rectangle is in
        // screen coordinates, and only its size is compared.
        EXPECT_EQ(grid.right - grid.left, client.right) << size.cx;
        EXPECT_EQ(grid.bottom - grid.top, client.bottom) << size.cy;
    }
}

// Runs without the fixture because it needs control over the order of deletion; g_received is null
// meanwhile, so the parent records nothing.
TEST(GridLifetime, DeletingReleasesEveryGdiObjectInEitherOrder) {
    HWND parent = CreateParent();
    // Later counts are compared with this one, so objects that exist before the grid do not
    // matter.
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
        // The count must stay the same afterwards, which it does only if the replaced font is
        // freed.
        grid->SetFixedTextFont("Arial", 20, false);  // replaces the head font
        EXPECT_EQ(GridLiveGdiObjects(), baseline + 3);
        HWND list = grid->GetSafeHwnd();
        if (frameFirst) {
            // Destroying the frame's window takes the list inside it along. The grid object lives
            // on with a null handle and still has to be deleted by the caller.
            DeleteGridCustomScrollFrame(frame);
            EXPECT_FALSE(IsWindow(list));
            EXPECT_EQ(grid->GetSafeHwnd(), nullptr);
            grid->SetCellData(TextCell("x", 0), 0, 0);  // a grid without window stays safe
            grid->SelectRows(1);
            EXPECT_EQ(grid->GetSelectedRow(), -1);
            DeleteGrid(grid);
        } else {
            // In this order the grid removes its own list window while the frame is still there.
            DeleteGrid(grid);
            EXPECT_FALSE(IsWindow(list));
            DeleteGridCustomScrollFrame(frame);
        }
        EXPECT_EQ(GridLiveGdiObjects(), baseline);
    }
    // Null is accepted by both functions, which TearDown relies on after a SetUp that stopped
    // early.
    DeleteGrid(nullptr);
    DeleteGridCustomScrollFrame(nullptr);
    DestroyWindow(parent);
    Pump();
}

// ---- styling ----------------------------------------------------------------------

struct StyleCase {
    // Used for the grid, its lines, the fixed row and the plain data rows alike.
    COLORREF back;
    // Expected for odd data rows: black is lightened by 25 to RGB(25, 25, 25), white darkened by
    // 25 to RGB(230, 230, 230).
    COLORREF alternate;
};

class GridStyling : public GridTest, public ::testing::WithParamInterface<StyleCase> {
protected:
    // Fills a scheme with colours that can be told apart and applies it to the grid. A test calls
    // this first and then adds columns and rows, which have to take on the styling already set.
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
        // Deleting the original right away makes the later checks and paints depend on the grid's
        // own copy.
        DeleteObject(listFont);
        // Holds the value of the deleted handle, good for comparing and nothing else.
        m_listFont = listFont;
    }
    ColorScheme colors{};
    FontScheme fonts{};
    HFONT m_listFont = nullptr;
};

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
    // Rows take their height from the default cell; further down a painted row is measured against
    // the same 26 pixels.
    EXPECT_EQ(m_grid->m_cellCorner.GetSize(), 26);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(m_list, LVM_GETBKCOLOR, 0, 0)), back);

    // The cell font is the grid's own copy of the list font.
    HFONT cellFont = reinterpret_cast<HFONT>(SendMessageW(m_list, WM_GETFONT, 0, 0));
    ASSERT_TRUE(cellFont);
    // Equal handles would mean that the grid still used the font deleted in Style.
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
    // Red and green occur in no background, selection or head colour of these cases, so counting
    // exact pixels tells which cell painted them.
    const COLORREF text = RGB(255, 0, 0);
    const COLORREF number = RGB(0, 200, 0);
    for (int r = 0; r < 6; ++r) {
        m_grid->SetCellData(RowNumberCell(r + 1, text), 0, r);
        m_grid->SetCellData(TextCell("股票名称", text), 1, r);
        m_grid->SetCellData(NumberCell(-88.88, number), 2, r);
    }
    m_grid->SelectRows(5);  // data row 4
    Pump();
    UpdateWindow(m_list);
    Capture shot(m_list);
    shot.Save(GetParam().back == RGB(0, 0, 0) ? "vekctrl_rows_black.bmp"
                                              : "vekctrl_rows_white.bmp");
    const COLORREF back = GetParam().back;
    const COLORREF alternate = GetParam().alternate;
    for (int r = 0; r < 6; ++r) {
        const RECT bounds = ItemRect(m_list, r);
        // Selection wins over banding. Row 4 would be plain by its even number but shows the
        // selection colour; 1, 3 and 5 show the alternate.
        const COLORREF expected = r == 4 ? RGB(0, 0, 160) : (r % 2 ? alternate : back);
        // Column 3 holds no cell: its pixels are the row's background.
        const int y = (bounds.top + bounds.bottom) / 2;
        // x = 280 is the middle of column 3, which spans 230 to 330; x = 325 in the next check is
        // near its right end, so the fill must reach across the column.
        EXPECT_EQ(shot.At(40 + 90 + 100 + 50, y), expected) << "row " << r;
        EXPECT_EQ(shot.At(40 + 90 + 100 + 95, bounds.top + 2), expected) << "row " << r;
        // Right of the last column: the grid background, not the row's.
        EXPECT_EQ(shot.At(600, y), back) << "row " << r;
        // Text and numbers in their own colours.
        const RECT name{44, bounds.top, 40 + 90 - 2, bounds.bottom};
        // Starts 4 pixels inside the value column at 130 and stops 2 before its end at 230, so
        // that nothing of the next column is counted.
        const RECT value{134, bounds.top, 40 + 90 + 100 - 2, bounds.bottom};
        EXPECT_GT(shot.CountColor(name, text), 5) << "row " << r;
        EXPECT_GT(shot.CountColor(value, number), 5) << "row " << r;
        // The number's colour must not stay in force when the name cell of a row is drawn.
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
    // Two pixels in from the corner, where the head's background shows and not its text.
    EXPECT_EQ(head.At(item.left + 2, item.top + 2), back);
    EXPECT_GT(head.CountColor(item, RGB(250, 200, 0)), 5);
}

// Checks the window's own surface after a normal paint, where the test above looks at a bitmap
// printed through WM_PRINTCLIENT.
TEST_P(GridStyling, ScreenShowsTheAlternateRow) {
    Style();
    AddColumns();
    FillRows(4, RGB(255, 0, 0));
    // Marks the list and its header as needing paint and has them painted before the call returns.
    RedrawWindow(m_list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const RECT odd = ItemRect(m_list, 1);
    const RECT even = ItemRect(m_list, 2);
    HDC dc = GetDC(m_list);
    // x = 300 is in column 3, which has no cells after FillRows, so the pixel is pure row
    // background.
    const COLORREF oddPixel = GetPixel(dc, 300, (odd.top + odd.bottom) / 2);
    const COLORREF evenPixel = GetPixel(dc, 300, (even.top + even.bottom) / 2);
    ReleaseDC(m_list, dc);
    EXPECT_EQ(oddPixel, GetParam().alternate);
    EXPECT_EQ(evenPixel, GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, GridStyling,
                         ::testing::Values(StyleCase{RGB(0, 0, 0), RGB(25, 25, 25)},
                                           StyleCase{RGB(255, 255, 255), RGB(230, 230, 230)}));

TEST(SchemeFont, CreatedWithTheSchemeFaceAndFixedParameters) {
    FontScheme fonts{};
    std::snprintf(fonts.entries[ChartFont].szFace, 40, "微软雅黑");
    fonts.entries[ChartFont].nHeight = 18;
    HFONT font = CreateSchemeFont(fonts, ChartFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    // The values were copied into lf, so the font is no longer needed for the checks.
    DeleteObject(font);
    EXPECT_STREQ(lf.lfFaceName, L"微软雅黑");
    EXPECT_EQ(lf.lfHeight, 18);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, 0);
    // FF_SWISS with the default pitch gives this value.
    EXPECT_EQ(lf.lfPitchAndFamily, 0x20);
}

TEST(SchemeFont, UnterminatedFaceIsReadWithinItsField) {
    FontScheme fonts{};
    std::memset(fonts.entries[ListFont].szFace, 'Q', 40);  // no terminator
    fonts.entries[ListFont].nHeight = -12;
    HFONT font = CreateSchemeFont(fonts, ListFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    DeleteObject(font);
    // The face field of a LOGFONTW takes 32 characters including the terminator, so 31 of the 40
    // letters arrive.
    EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(LF_FACESIZE - 1, L'Q'));
    EXPECT_EQ(lf.lfHeight, -12);
}

TEST(SchemeFont, AllZeroSchemeGivesTheDefaultFace) {
    const FontScheme fonts{};
    HFONT font = CreateSchemeFont(fonts, HeadFont);
    ASSERT_TRUE(font);
    const LOGFONTW lf = FontOf(font);
    DeleteObject(font);
    EXPECT_STREQ(lf.lfFaceName, L"");
    // The height comes back as it was passed in, even though GDI chooses a real one when the font
    // is used.
    EXPECT_EQ(lf.lfHeight, 0);
}

}  // namespace
