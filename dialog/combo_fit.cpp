#include "dialog/combo_fit.h"

#include <algorithm>
#include <string>

#include "chart/chart_gdi.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace {

// The room the combo's frame and the text's indent take besides the text
// and the button: the edges on both sides and a few pixels of indent.
constexpr int kTextIndent = 6;

std::string ItemText(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR || length <= 0) return std::string();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return WideToGbk(text);
}

HFONT ComboFont(HWND combo) {
    return reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
}

}  // namespace

int ComboLineHeight(HWND combo) {
    ScopedGetDC dc(combo);
    ScopedSelectObject selected(dc, ComboFont(combo));
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) return 0;
    return metrics.tmHeight + metrics.tmExternalLeading + 2;
}

int ComboNeededWidth(HWND combo) {
    ScopedGetDC dc(combo);
    ScopedSelectObject selected(dc, ComboFont(combo));
    int widest = 0;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, chart::GbkTextDrawnWidth(dc, ItemText(combo, i)));
    return widest + kTextIndent + GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE);
}

void FitComboToFont(HWND combo) {
    if (!combo) return;
    const int line = ComboLineHeight(combo);
    if (line > 0) {
        const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        if (field != CB_ERR && field < line)
            SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), line);
        // The list's items: a combo that does not draw its items itself
        // passes no height on to its list (Wine's, and the documented
        // behaviour), so the list box is told directly; in a list box
        // without variable heights item 0's height is every item's.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(combo, &info) && info.hwndList) {
            const LRESULT items = SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
            if (items != LB_ERR && items < line)
                SendMessageW(info.hwndList, LB_SETITEMHEIGHT, 0, line);
        }
    }
    const int needed = ComboNeededWidth(combo);
    RECT rc{};
    GetWindowRect(combo, &rc);
    if (rc.right - rc.left < needed) {
        SetWindowPos(combo, nullptr, 0, 0, needed, rc.bottom - rc.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const LRESULT dropped = SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0);
    if (dropped != CB_ERR && dropped < needed) SendMessageW(combo, CB_SETDROPPEDWIDTH, needed, 0);
    FitComboListToItems(combo);
}

void FitComboListToItems(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(combo, &info) || !info.hwndList) return;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    const LRESULT item = SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
    if (count <= 0 || item == LB_ERR || item <= 0) return;
    // A drop-down list's window is as high as its field; a greater height
    // given to it is how far its list drops (the list then shrinks to its
    // items). The list's frame takes a border above and below.
    RECT rc{};
    GetWindowRect(combo, &rc);
    const int list = static_cast<int>(count * item) + 2 * GetSystemMetrics(SM_CYEDGE) +
                     2 * GetSystemMetrics(SM_CYBORDER);
    SetWindowPos(combo, nullptr, 0, 0, rc.right - rc.left, (rc.bottom - rc.top) + list,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
