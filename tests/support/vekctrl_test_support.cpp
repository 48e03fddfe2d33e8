/*
 * Supplies the parent window, grid records and list-view queries that the grid tests share. The
 * fixture creates the parent first, then watches its messages, and KeepNotification sorts the
 * notifications into two lists by code. Tests hand the made heads and cells to the grid, run Pump
 * so that posted work is done, and then query the list with sent messages, which return their
 * answer at once.
 */
#include "tests/support/vekctrl_test_support.h"

#include <cstring>

#include "tests/support/window_input.h"

namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void KeepNotification(const testsupport::SeenMessage& seen, std::vector<Received>& doubleClicks,
                      std::vector<Received>& headClicks) {
    // The record lives only as long as the call: read while it is on.
    const auto* notify = reinterpret_cast<const GridNotify*>(seen.lParam);
    // The message is checked before the record is read, since only WM_NOTIFY carries a
    // notification header in lParam.
    if (seen.message != WM_NOTIFY || !notify) return;
    const Received got{seen.wParam,      notify->hdr.hwndFrom, notify->hdr.idFrom,
                       notify->hdr.code, notify->nRow,         notify->nColumn};
    // The NM_ codes are negative (NM_DBLCLK is -3) while the header's code is unsigned, hence the
    // cast.
    if (notify->hdr.code == static_cast<UINT>(NM_DBLCLK)) doubleClicks.push_back(got);
    if (notify->hdr.code == static_cast<UINT>(NM_CLICK)) headClicks.push_back(got);
}

HWND CreateParent() {
    // A class name can be registered only once per module, and each test creates a parent anew.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VekctrlTestParent";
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

void Pump() {
    // A fill posts the row count's sync, whose handling may post again.
    for (int round = 0; round < 3; ++round) testsupport::PumpPending();
}

sg_head Head(const char* text, int width, int kind) {
    sg_head head;
    // Zeroes the fields not set below; a longer text is cut to szText and still terminated.
    std::memset(&head, 0, sizeof(head));
    std::snprintf(head.szText, sizeof(head.szText), "%s", text);
    head.nWidth = static_cast<int16_t>(width);
    head.nSetting = 2;
    head.nKind = kind;
    return head;
}

sg_cell TextCell(const char* text, COLORREF color) {
    sg_cell cell;
    cell.strText.Assign(text);
    cell.crText = color;
    return cell;
}

sg_cell NumberCell(double value, COLORREF color) {
    sg_cell cell;
    cell.dValue = value;
    cell.crText = color;
    return cell;
}

sg_cell RowNumberCell(int32_t value, COLORREF color) {
    sg_cell cell;
    cell.nValue = value;
    cell.crText = color;
    return cell;
}

std::wstring ListText(HWND list, int row, int column) {
    // The marker survives if the list writes no text, which tells an unanswered request from an
    // empty cell.
    wchar_t buffer[256] = L"#unset#";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

LOGFONTW FontOf(HFONT font) {
    LOGFONTW lf{};
    // A failed read is recorded without stopping the test, and the caller gets a zeroed LOGFONTW.
    EXPECT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    return lf;
}

RECT ItemRect(HWND list, int row) {
    RECT rect{};
    // On input, left names the part of the item wanted; the reply overwrites it with the
    // coordinate.
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }
