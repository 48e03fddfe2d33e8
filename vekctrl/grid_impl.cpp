#include "vekctrl/grid_impl.h"

#include <windowsx.h>

#include <algorithm>
#include <new>
#include <vector>

#include "win/gbk_text.h"
#include "win/solid_fill.h"

namespace vek {
namespace {

constexpr UINT kSyncRowsMessage = WM_APP + 0x2A1;
constexpr int kCellPadding = 4;
constexpr int kSortArrowWidth = 9;  // the head's sort arrow, odd for a pointed tip

}  // namespace

GridImpl* GridImpl::Create(HWND notify, HWND frameWindow, DWORD style, UINT id) {
    GridImpl* grid = new (std::nothrow) GridImpl();
    if (!grid) return nullptr;
    grid->m_hNotify = notify;
    grid->m_nId = id;

    RECT client{};
    GetClientRect(frameWindow, &client);
    // Whole-row selection of one row, drawn by us in every state.
    const DWORD listStyle = (style & ~(WS_POPUP | WS_HSCROLL | WS_VSCROLL)) | WS_CHILD |
                            WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                            LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
    HWND list = CreateWindowExW(
        0, WC_LISTVIEWW, L"", listStyle, 0, 0, client.right, client.bottom, frameWindow,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(frameWindow, GWLP_HINSTANCE)), nullptr);
    if (!list) {
        delete grid;
        return nullptr;
    }
    // Subclassed through the window procedure itself: the common controls'
    // subclass chain looks its data up as a window property on every message,
    // which is a round trip to the window server on some systems.
    if (!grid->Subclass(list)) {
        DestroyWindow(list);
        delete grid;
        return nullptr;
    }
    // No double buffer of the list view's own: it made an image of the
    // whole client area for every paint, a quarter of the paint of a full
    // grid under Wine. Each paint fills what it repaints first and every
    // row is drawn whole over it (OnCustomDraw), so nothing shows half done.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT);
    SendMessageW(list, LVM_SETBKCOLOR, 0, grid->m_crGridBk);
    grid->m_head.Subclass(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)));
    grid->ApplyCellSizes();
    return grid;
}

GridImpl* GridImpl::FromWindow(HWND listView) {
    // The window base finds the object of a window it subclassed also under
    // a later subclass of the library's user; a header's object is no grid.
    return dynamic_cast<GridImpl*>(WindowBase::FromWindow(listView));
}

void GridImpl::HighlightAllRows(bool all) {
    if (m_bAllHighlighted == all) return;
    m_bAllHighlighted = all;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

GridImpl::~GridImpl() {
    // The window goes first: the image list and fonts it uses are members.
    if (m_hWnd) DestroyWindow(m_hWnd);
}

// ---- messages ---------------------------------------------------------------

LRESULT GridImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_bSyncPending && !m_bSyncing && message != WM_NCDESTROY && message != WM_DESTROY)
        SyncRowCount();
    switch (message) {
        case kSyncRowsMessage:
            return 0;  // the sync above did the work
        case WM_SETFOCUS:
            m_bHasFocus = true;
            break;
        case WM_KILLFOCUS:
            m_bHasFocus = false;
            break;
        case WM_SETFONT:
            OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_font.get());
        case WM_ERASEBKGND:
            // The rows paint themselves; what lies below and beside them is
            // the grid background, also when captured through WM_PRINTCLIENT.
            FillBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PRINTCLIENT:
            if (lParam & PRF_ERASEBKGND) FillBackground(reinterpret_cast<HDC>(wParam));
            return CallDefault(message, wParam, lParam & ~PRF_ERASEBKGND);
        case WM_SIZE: {
            const LRESULT result = CallDefault(message, wParam, lParam);
            ApplyCellSizes();
            return result;
        }
        default:
            break;
    }
    return CallDefault(message, wParam, lParam);
}

LRESULT GridImpl::OnHeadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            // The list view hands its own font to the header; the head row
            // keeps the head font when there is one.
            return m_head.CallOwn(
                message, m_headFont ? reinterpret_cast<WPARAM>(m_headFont.get()) : wParam, lParam);
        case HDM_LAYOUT: {
            const LRESULT result = m_head.CallOwn(message, wParam, lParam);
            auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
            const int height = m_cellFixedRow.GetSize();
            if (result && layout && layout->prc && layout->pwpos && layout->pwpos->cy > 0 &&
                height > layout->pwpos->cy) {
                layout->pwpos->cy = height;
                layout->prc->top = layout->pwpos->y + height;
            }
            return result;
        }
        case WM_ERASEBKGND:
            return 1;  // PaintHead covers the whole client area
        case WM_PAINT: {
            ScopedPaintDC dc(m_head.Window());
            if (dc) PaintHead(dc);
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintHead(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            Notify(NM_DBLCLK, 0, HeadColumnAt(lParam));
            break;
        default:
            break;
    }
    return m_head.CallOwn(message, wParam, lParam);
}

LRESULT GridImpl::OnNotify(NMHDR* header) {
    switch (header->code) {
        case NM_CUSTOMDRAW:
            return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
        case LVN_GETDISPINFOW:
            OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
            return 0;
        case LVN_ODFINDITEMW:
        case LVN_ODFINDITEMA:
            return -1;  // no incremental search over the rows
        case NM_DBLCLK:
            OnDoubleClick(reinterpret_cast<const NMITEMACTIVATE*>(header));
            return 0;
        case LVN_COLUMNCLICK:
            // The header's HDN_ITEMCLICK, as the list view passes it on.
            Notify(NM_CLICK, 0, reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
            return 0;
        default:
            return 0;
    }
}

void GridImpl::OnSetFont(HFONT font, BOOL redraw) {
    // The caller may delete its font as soon as this returns: keep a copy.
    LOGFONTW description{};
    if (font && GetObjectW(font, sizeof(description), &description) == sizeof(description))
        m_font = MakeFont(description);
    else
        m_font.reset();
    CallDefault(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), redraw);
    ApplyCellSizes();
    if (redraw) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void GridImpl::OnGetDispInfo(NMLVDISPINFOW* info) {
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
    const std::wstring text = m_model.DisplayText(info->item.iSubItem, info->item.iItem);
    const size_t n = std::min(text.size(), static_cast<size_t>(info->item.cchTextMax - 1));
    text.copy(info->item.pszText, n);
    info->item.pszText[n] = L'\0';
}

void GridImpl::OnDoubleClick(const NMITEMACTIVATE* activate) {
    // A double-click below the last row names no row and is not passed on.
    if (activate->iItem < 0 || activate->iItem >= m_model.RowCount()) return;
    Notify(NM_DBLCLK, activate->iItem + 1, activate->iSubItem);
}

int GridImpl::HeadColumnAt(LPARAM point) const {
    HDHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const int item = static_cast<int>(
        SendMessageW(m_head.Window(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return (hit.flags & HHT_ONHEADER) && item >= 0 ? item : -1;
}

void GridImpl::Notify(UINT code, int gridRow, int column) {
    if (!m_hNotify || !m_hWnd) return;
    GridNotify notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = m_nId;
    notify.hdr.code = code;
    notify.nRow = gridRow;
    // Beside the last column the list view reports no column.
    notify.nColumn = column >= 0 && column < m_model.ColumnCount() ? column : -1;
    SendMessageW(m_hNotify, WM_NOTIFY, m_nId, reinterpret_cast<LPARAM>(&notify));
}

// ---- drawing ----------------------------------------------------------------

void GridImpl::FillBackground(HDC dc) {
    if (!dc || !m_hWnd) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    FillSolidRect(dc, client, m_crGridBk);
}

HFONT GridImpl::CellFont() const {
    return m_font ? m_font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT GridImpl::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // The background of what is repainted, below and beside the
            // rows too, also where the paint asked for no erase.
            FillBackground(draw->nmcd.hdc);
            m_paintWidths.resize(static_cast<size_t>(std::max(0, m_model.ColumnCount())));
            for (size_t column = 0; column < m_paintWidths.size(); ++column)
                m_paintWidths[column] = static_cast<int>(
                    SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            DrawRow(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec));
            return CDRF_SKIPDEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

void GridImpl::DrawRow(HDC dc, int row) {
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&bounds)))
        return;
    const bool selected =
        m_bAllHighlighted ||
        (SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) &
         LVIS_SELECTED) != 0;
    const COLORREF rowBack = selected ? m_crSelection : (row % 2 ? m_crAlternate : m_crNormal);

    ScopedTextSettings settings(dc, m_crFixedText, CellFont());
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;

    int x = bounds.left;
    for (int column = 0; column < m_model.ColumnCount(); ++column) {
        const int width = static_cast<size_t>(column) < m_paintWidths.size()
                              ? m_paintWidths[static_cast<size_t>(column)]
                              : static_cast<int>(SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH,
                                                              static_cast<WPARAM>(column), 0));
        RECT cell{x, bounds.top, x + width, bounds.bottom};
        x += width;
        const bool fixed = column < m_nFixedColumns;
        const COLORREF back = fixed && !selected ? m_crFixedRowBk : rowBack;
        const sg_cell* stored = m_model.Cell(column, row);
        const std::wstring text = stored ? m_model.DisplayText(column, row) : std::wstring();
        const COLORREF ink = fixed ? m_crFixedText : (stored ? stored->crText : m_crFixedText);
        const int kind = m_model.Column(column)->head.nKind;
        RECT inner{cell.left + kCellPadding, cell.top, cell.right - kCellPadding, cell.bottom};
        // A text that fits goes out with its cell's fill in one call; DrawText
        // costs several times that, and is kept for a text it must cut.
        SIZE extent{};
        if (!m_nGridLines && measured && !text.empty() &&
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent) &&
            extent.cx <= inner.right - inner.left) {
            const int left = kind == kGridKindText ? inner.left : inner.right - extent.cx;
            // Where DrawText's DT_VCENTER puts one line.
            const int top =
                inner.top + (inner.bottom - inner.top) / 2 - static_cast<int>(metrics.tmHeight) / 2;
            settings.SetColor(ink);
            const COLORREF oldBack = SetBkColor(dc, back);
            ExtTextOutW(dc, left, top, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
            if (oldBack != CLR_INVALID) SetBkColor(dc, oldBack);
            continue;
        }
        FillSolidRect(dc, cell, back);
        if (m_nGridLines) {
            FillSolidRect(dc, RECT{cell.left, cell.bottom - 1, cell.right, cell.bottom},
                          m_crGridLine);
            FillSolidRect(dc, RECT{cell.right - 1, cell.top, cell.right, cell.bottom},
                          m_crGridLine);
        }
        if (text.empty()) continue;
        settings.SetColor(ink);
        const UINT align = kind == kGridKindText ? DT_LEFT : DT_RIGHT;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void GridImpl::PaintSortArrow(HDC dc, const RECT& inner, bool up) const {
    // A triangle of horizontal runs at the right of the head, in the arrow
    // colour: no pen or brush to make per head.
    const int rows = (kSortArrowWidth + 1) / 2;
    const int left = inner.right - kSortArrowWidth;
    const int top = (inner.top + inner.bottom - rows) / 2;
    for (int r = 0; r < rows; ++r) {
        const int inset = up ? rows - 1 - r : r;
        FillSolidRect(dc, RECT{left + inset, top + r, left + kSortArrowWidth - inset, top + r + 1},
                      m_crArrow);
    }
}

void GridImpl::PaintHead(HDC dc) {
    const HWND header = Header();
    if (!dc || !header) return;
    RECT client{};
    GetClientRect(header, &client);
    FillSolidRect(dc, client, m_crFixedRowBk);
    ScopedTextSettings settings(dc, m_crFixedText, m_headFont ? m_headFont.get() : CellFont());
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        RECT rect{};
        if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                          reinterpret_cast<LPARAM>(&rect)))
            continue;
        if (m_nGridLines)
            FillSolidRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom},
                          m_crGridLine);
        HDITEMW format{};
        format.mask = HDI_FORMAT;
        int arrow = 0;  // 1 up, -1 down
        if (m_bHeadSortArrow && SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item),
                                             reinterpret_cast<LPARAM>(&format)))
            arrow = (format.fmt & HDF_SORTUP) ? 1 : (format.fmt & HDF_SORTDOWN) ? -1 : 0;
        RECT inner{rect.left + kCellPadding, rect.top, rect.right - kCellPadding, rect.bottom};
        if (arrow) {
            PaintSortArrow(dc, inner, arrow > 0);
            inner.right -= kSortArrowWidth + kCellPadding;
        }
        const GridColumn* column = m_model.Column(item);
        if (!column || column->title.empty()) continue;
        // A head that fits goes out in one call, where DrawText centres it;
        // DrawText is kept for a head it must cut.
        const std::wstring& title = column->title;
        SIZE extent{};
        if (measured &&
            GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent) &&
            extent.cx <= inner.right - inner.left) {
            const int left = (inner.left + inner.right - extent.cx) / 2;
            const int top =
                inner.top + (inner.bottom - inner.top) / 2 - static_cast<int>(metrics.tmHeight) / 2;
            ExtTextOutW(dc, left, top, ETO_CLIPPED, &inner, title.c_str(),
                        static_cast<UINT>(title.size()), nullptr);
            continue;
        }
        DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &inner,
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

// ---- rows and sizes ---------------------------------------------------------

void GridImpl::ScheduleRowSync() {
    if (m_bSyncPending || !m_hWnd) return;
    m_bSyncPending = true;
    PostMessageW(m_hWnd, kSyncRowsMessage, 0, 0);
}

void GridImpl::SyncRowCount() {
    m_bSyncPending = false;
    if (!m_hWnd) return;
    ApplyCellSizes();
    // Setting the count makes the list view lay itself out again, which is
    // slow; a fill that deletes and re-adds as many rows needs only a redraw.
    const int rows = m_model.RowCount();
    if (rows != m_nListRows) {
        m_nListRows = rows;
        m_bSyncing = true;
        SendMessageW(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOSCROLL);
        m_bSyncing = false;
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void GridImpl::ApplyCellSizes() {
    if (!m_hWnd) return;
    const int wanted = std::max(1, m_cellDefault.GetSize());
    if (wanted != m_nAppliedRowHeight) {
        // Report rows are as tall as the small images (or the font, if taller);
        // an image list of one-pixel-wide images sets the row height.
        int imageHeight = wanted;
        for (int attempt = 0; attempt < 2; ++attempt) {
            ScopedImageList images(ImageList_Create(1, imageHeight, ILC_COLOR, 0, 1));
            SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL,
                         reinterpret_cast<LPARAM>(images.get()));
            m_rowHeightImages = std::move(images);
            // The control may add padding of its own: measure and correct once.
            const bool empty = m_model.RowCount() == 0;
            m_bSyncing = true;
            if (empty) SendMessageW(m_hWnd, LVM_SETITEMCOUNT, 1, LVSICF_NOSCROLL);
            RECT rect{};
            rect.left = LVIR_BOUNDS;
            const bool measured =
                SendMessageW(m_hWnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)) != 0;
            if (empty) SendMessageW(m_hWnd, LVM_SETITEMCOUNT, 0, LVSICF_NOSCROLL);
            m_bSyncing = false;
            const int actual = rect.bottom - rect.top;
            if (!measured || actual <= wanted) break;
            const int corrected = imageHeight - (actual - wanted);
            if (corrected < 1 || corrected == imageHeight) break;
            imageHeight = corrected;
        }
        m_nImageHeight = imageHeight;
        m_nAppliedRowHeight = wanted;
    }
    RelayoutHead();
}

void GridImpl::RelayoutHead() {
    const HWND header = Header();
    if (!header || !m_hWnd) return;
    // The list view lays its header out with HDM_LAYOUT on resizing; ask it to
    // do so now for the present head height.
    RECT client{};
    GetClientRect(m_hWnd, &client);
    HDLAYOUT layout{};
    WINDOWPOS position{};
    layout.prc = &client;
    layout.pwpos = &position;
    if (!SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout))) return;
    RECT current{};
    GetWindowRect(header, &current);
    if (current.bottom - current.top != position.cy) {
        CallDefault(WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(client.right - client.left, client.bottom - client.top));
    }
}

// ---- operations -------------------------------------------------------------

void GridImpl::SetLines(int lines) {
    m_nGridLines = lines;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void GridImpl::SetFixedRows(int rows) {
    m_nFixedRows = rows < 0 ? 0 : rows;
    if (!m_hWnd) return;
    // The head row is the list view's header: no fixed row, no header.
    LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const LONG_PTR wanted =
        m_nFixedRows ? (style & ~LVS_NOCOLUMNHEADER) : (style | LVS_NOCOLUMNHEADER);
    if (wanted != style) SetWindowLongPtrW(m_hWnd, GWL_STYLE, wanted);
}

void GridImpl::DeleteRows() {
    m_model.ClearRows();
    // The list view learns the new count before it handles its next message.
    ScheduleRowSync();
}

void GridImpl::Select(int gridRow) {
    if (!m_hWnd) return;
    SyncRowCount();
    const int row = gridRow - 1;
    const auto nextItem = [this](int after, UINT flag) {
        return static_cast<int>(
            SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(after), flag));
    };
    // Every paint of the host's dialog selects the same row again: when it
    // already is the one selected and focused row, it only has to stay in view.
    const int selected = nextItem(-1, LVNI_SELECTED);
    if (row >= 0 && row < m_model.RowCount() && selected == row &&
        nextItem(row, LVNI_SELECTED) < 0 &&
        SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_FOCUSED)) {
        EnsureRowVisible(row);
        return;
    }
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Only the rows that are selected or focused are cleared: clearing all
    // rows at once costs a notification per row. The search moves forward
    // only, so a row whose state does not change cannot hold it.
    for (int at = selected, last = -1; at > last; last = at, at = nextItem(at, LVNI_SELECTED))
        SendMessageW(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(&item));
    const int focused = nextItem(-1, LVNI_FOCUSED);
    if (focused >= 0)
        SendMessageW(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(focused),
                     reinterpret_cast<LPARAM>(&item));
    if (row < 0 || row >= m_model.RowCount()) return;  // the head row selects nothing
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    EnsureRowVisible(row);
}

void GridImpl::EnsureRowVisible(int row) {
    // The list view's own check is slow on some systems even when it does not
    // scroll; the first row in view and the number of whole rows are cheap.
    const int top = static_cast<int>(SendMessageW(m_hWnd, LVM_GETTOPINDEX, 0, 0));
    const int whole = static_cast<int>(SendMessageW(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0));
    if (row >= top && row - top < whole) return;
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void GridImpl::TakeFocus() {
    if (m_hWnd && !m_bHasFocus) ::SetFocus(m_hWnd);
}

int GridImpl::SelectedGridRow() const {
    if (!m_hWnd) return -1;
    const int row = static_cast<int>(
        SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row < 0 ? -1 : row + 1;
}

void GridImpl::SetColor(COLORREF& member, COLORREF color) {
    member = color;
    if (!m_hWnd) return;
    if (&member == &m_crGridBk) {
        SendMessageW(m_hWnd, LVM_SETBKCOLOR, 0, color);
        SendMessageW(m_hWnd, LVM_SETTEXTBKCOLOR, 0, color);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
    if (Header()) InvalidateRect(Header(), nullptr, TRUE);
}

void GridImpl::SetAlternation(COLORREF alternate, COLORREF normal) {
    m_crAlternate = alternate;
    m_crNormal = normal;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void GridImpl::SetHeadFont(const char* face, unsigned int height, bool normalWeight) {
    // The height comes as an unsigned copy of a signed font height: negative
    // (character) heights must survive the round trip.
    const int signedHeight = static_cast<int>(height);
    std::wstring wideFace = face ? GbkFieldToWide(face, LF_FACESIZE * 2) : std::wstring();
    if (wideFace.size() >= LF_FACESIZE) wideFace.resize(LF_FACESIZE - 1);
    LOGFONTW description{};
    description.lfHeight = signedHeight;
    description.lfWeight = normalWeight ? FW_NORMAL : FW_BOLD;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = FF_SWISS;
    wideFace.copy(description.lfFaceName, LF_FACESIZE - 1);
    m_headFont = MakeFont(description);
    if (Header()) {
        m_head.CallOwn(WM_SETFONT, reinterpret_cast<WPARAM>(m_headFont.get()), TRUE);
        RelayoutHead();
    }
}

void GridImpl::RemoveAll() {
    m_model.Clear();
    if (!m_hWnd) return;
    SyncRowCount();
    while (SendMessageW(m_hWnd, LVM_DELETECOLUMN, 0, 0)) {
    }
}

void GridImpl::AddHead(const sg_head& head) {
    m_model.AddColumn(head);
    if (!m_hWnd) return;
    const GridColumn& column = *m_model.Column(m_model.ColumnCount() - 1);
    LVCOLUMNW lvc{};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    lvc.fmt = column.head.nKind == kGridKindText ? LVCFMT_LEFT : LVCFMT_RIGHT;
    lvc.cx = column.head.nWidth;
    lvc.pszText = const_cast<wchar_t*>(column.title.c_str());
    SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(m_model.ColumnCount() - 1),
                 reinterpret_cast<LPARAM>(&lvc));
    ApplyCellSizes();
}

bool GridImpl::ReplaceHead(int column, const sg_head& head) {
    const GridColumn* old = m_model.Column(column);
    if (!old) return false;
    const int16_t oldWidth = old->head.nWidth;
    const int32_t oldKind = old->head.nKind;
    if (!m_model.ReplaceColumn(column, head)) return false;
    if (!m_hWnd) return true;
    const GridColumn& replaced = *m_model.Column(column);
    LVCOLUMNW lvc{};
    lvc.mask = LVCF_TEXT | LVCF_FMT;
    lvc.fmt = replaced.head.nKind == kGridKindText ? LVCFMT_LEFT : LVCFMT_RIGHT;
    lvc.pszText = const_cast<wchar_t*>(replaced.title.c_str());
    // A width the user dragged stays unless the head asks for another one.
    if (replaced.head.nWidth != oldWidth) {
        lvc.mask |= LVCF_WIDTH;
        lvc.cx = replaced.head.nWidth;
    }
    // A head changes in the middle of a fill: the rows it deleted and those
    // it is adding reach the list view together after it, as ever, not now.
    m_bSyncing = true;
    SendMessageW(m_hWnd, LVM_SETCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&lvc));
    m_bSyncing = false;
    // The head row is ours to paint; the rows show the column anew only when
    // what it shows of a cell changed.
    if (Header()) InvalidateRect(Header(), nullptr, FALSE);
    if (replaced.head.nKind != oldKind) InvalidateRect(m_hWnd, nullptr, FALSE);
    return true;
}

void GridImpl::StoreCell(const sg_cell& cell, int column, int row) {
    if (!m_model.SetCell(cell, column, row)) return;
    // New rows and changed cells reach the screen together, once per batch.
    ScheduleRowSync();
}

}  // namespace vek
