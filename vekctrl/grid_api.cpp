// The exported classes: each call forwards to the grid or frame behind it.
// Calls that allocate catch everything and report it, so no exception
// crosses into the module.
#include "vekctrl/grid_impl.h"
#include "vekctrl/grid_library.h"
#include "vekctrl/scroll_frame.h"
#include "win/error_report.h"

using vek::GridImpl;

CGridCtrl::~CGridCtrl() = default;

// Painting only tests the value for zero: any other value draws both the horizontal and the
// vertical lines.
void CGridCtrl::SetGridLines(int lines) { GridImpl::Of(this).SetLines(lines); }
// A negative count is taken as 0, and 0 hides the list view's header; a later positive count shows
// it again.
void CGridCtrl::SetFixedRowCount(int rows) { GridImpl::Of(this).SetFixedRows(rows); }
void CGridCtrl::SetFixedColumnCount(int columns) { GridImpl::Of(this).SetFixedColumns(columns); }
// Only the model is cleared here. The list view gets its new row count before it handles its next
// message, so a refill in the same batch costs one update.
void CGridCtrl::DeleteNonFixedRows() { GridImpl::Of(this).DeleteRows(); }
// Grid rows count the head as row 0, so gridRow 3 selects data row 2. Row 0, or one past the end,
// just clears the selection.
void CGridCtrl::SelectRows(int gridRow) { GridImpl::Of(this).Select(gridRow); }
void CGridCtrl::SetFocus() { GridImpl::Of(this).TakeFocus(); }
int CGridCtrl::GetDataRowCount() const { return GridImpl::Of(this).Model().RowCount(); }
// Gives a grid row as SelectRows takes it, or -1 when nothing is selected.
int CGridCtrl::GetSelectedRow() const { return GridImpl::Of(this).SelectedGridRow(); }
// Changes only how rows are painted; the selected row stays what it was.
void CGridCtrl::HighlightAllRows(bool all) { GridImpl::Of(this).HighlightAllRows(all); }
bool CGridCtrl::AllRowsHighlighted() const { return GridImpl::Of(this).AllRowsHighlighted(); }

VList::~VList() = default;

void VList::SetFixedTextColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    // SetColor takes the member by reference and compares its address with m_crGridBk's, so these
    // setters must pass the member itself and not a copy.
    g.SetColor(g.m_crFixedText, c);
}
void VList::SetGridBkColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    // The one colour that is also sent to the list view, as its background and text background.
    g.SetColor(g.m_crGridBk, c);
}
void VList::SetGridLineColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    g.SetColor(g.m_crGridLine, c);
}
void VList::SetFixedRowBkColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    g.SetColor(g.m_crFixedRowBk, c);
}
void VList::SetSelBKColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    g.SetColor(g.m_crSelection, c);
}
void VList::SetArrowColor(COLORREF c) {
    GridImpl& g = GridImpl::Of(this);
    g.SetColor(g.m_crArrow, c);
}
void VList::SetAlternationNoFixedCellClr(COLORREF alternate, COLORREF normal) {
    // Data rows count from 0 here: rows 1, 3, 5 get the alternate colour and rows 0, 2, 4 the
    // normal one, unless selected or in a fixed column.
    GridImpl::Of(this).SetAlternation(alternate, normal);
}

void VList::SetFixedTextFont(const char* face, unsigned int height, bool normalWeight) {
    try {
        // The height is a signed font height passed as unsigned: -12 arrives as 4294967284 and is
        // cast back to -12.
        GridImpl::Of(this).SetHeadFont(face, height, normalWeight);
    } catch (...) {
        ReportCaughtException(L"VList::SetFixedTextFont");
    }
}

// Removes the columns as well as the rows, and brings the list view up to date at once, so heads
// must be inserted again before a new fill.
void VList::Clean() { GridImpl::Of(this).RemoveAll(); }

// The second argument is ignored: a head is appended after the last column, so the order of calls
// is the order of columns.
void VList::InsertHead(sg_head* head, int) {
    if (!head) return;
    try {
        GridImpl::Of(this).AddHead(*head);
    } catch (...) {
        ReportCaughtException(L"VList::InsertHead");
    }
}

#ifndef VEKCTRL_NO_EXTENSION
BOOL GridReplaceHead(VList* grid, int column, const sg_head* head) {
    if (!grid || !head) return FALSE;
    try {
        // A width the user dragged survives if the new head asks for the old head's width. With a
        // head of 80 dragged to 120, a new head of 80 leaves 120, while one of 90 sets 90.
        return GridImpl::Of(grid).ReplaceHead(column, *head) ? TRUE : FALSE;
    } catch (...) {
        ReportCaughtException(L"GridReplaceHead");
        return FALSE;
    }
}
#endif

void VList::SetCellData(sg_cell cell, int column, int row) {
    try {
        // Stores into the model and posts at most one pending row update, however many cells a
        // batch sets.
        GridImpl::Of(this).StoreCell(cell, column, row);
    } catch (...) {
        ReportCaughtException(L"VList::SetCellData");
    }
}

const char* VList::GetListData(int column, int row) const {
    const sg_cell* cell = GridImpl::Of(this).Model().Cell(column, row);
    // The text belongs to the stored cell: copy it before that cell is set again or the rows are
    // cleared.
    return cell ? cell->strText.c_str() : "";
}

int VList::GetColumnWidth(int column) const {
    const GridImpl& grid = GridImpl::Of(this);
    const vek::GridColumn* stored = grid.Model().Column(column);
    if (!stored) return 0;
    // The header holds the width the user dragged; the head what was
    // inserted. Asked of the header, not the list view, whose every message
    // first brings its row count up to date.
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // Without a header, or if it does not answer, the inserted width stands in.
    if (!grid.Header() || !SendMessageW(grid.Header(), HDM_GETITEMW, static_cast<WPARAM>(column),
                                        reinterpret_cast<LPARAM>(&item)))
        return stored->head.nWidth;
    return item.cxy;
}

int VList::GetColumnCount() const { return GridImpl::Of(this).Model().ColumnCount(); }

// On false `head` is left as it was. Its width is the inserted one; GetColumnWidth tells the
// dragged one.
bool VList::GetHead(int column, sg_head& head) const {
    const vek::GridColumn* stored = GridImpl::Of(this).Model().Column(column);
    if (!stored) return false;
    head = stored->head;
    return true;
}

bool VList::GetCell(int column, int row, sg_cell& cell) const {
    const sg_cell* stored = GridImpl::Of(this).Model().Cell(column, row);
    if (!stored) return false;
    // Copying the cell's text may allocate, so false can also mean a failed copy, not only a cell
    // that does not exist.
    try {
        cell = *stored;
    } catch (...) {
        ReportCaughtException(L"VList::GetCell");
        return false;
    }
    return true;
}

COLORREF VList::GetAlternateColor() const { return GridImpl::Of(this).m_crAlternate; }
COLORREF VList::GetNormalColor() const { return GridImpl::Of(this).m_crNormal; }
COLORREF VList::GetSelectionColor() const { return GridImpl::Of(this).m_crSelection; }
COLORREF VList::GetFixedTextColor() const { return GridImpl::Of(this).m_crFixedText; }
COLORREF VList::GetFixedRowBkColor() const { return GridImpl::Of(this).m_crFixedRowBk; }
COLORREF VList::GetGridBkColor() const { return GridImpl::Of(this).m_crGridBk; }
COLORREF VList::GetGridLineColor() const { return GridImpl::Of(this).m_crGridLine; }
COLORREF VList::GetArrowColor() const { return GridImpl::Of(this).m_crArrow; }

IGridCustomScrollFrame::~IGridCustomScrollFrame() = default;

GridCustomScrollFrame::~GridCustomScrollFrame() = default;
void GridCustomScrollFrame::SetFrameBkColor(COLORREF color) {
    // The cast is unchecked, so each frame these setters are called on must really be a FrameImpl.
    static_cast<vek::FrameImpl*>(this)->SetBackground(color);
}
// A light background needs no other treatment than a dark one here: it
// becomes the frame's background too.
void GridCustomScrollFrame::SetFrameLightBkColor(COLORREF color) {
    // Sets the same background as SetFrameBkColor, so the later of the two calls wins.
    static_cast<vek::FrameImpl*>(this)->SetBackground(color);
}
COLORREF GridCustomScrollFrame::GetFrameBkColor() const { return m_crBack; }
