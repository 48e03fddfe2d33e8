// The grid behind the exported VList: a system list view in owner-data report
// mode inside a scroll frame. The list view is the grid window; the frame
// hands the list view's notifications (custom draw, text requests, double
// clicks) back to the grid, and a subclass of the list view and of its header
// takes the font, paints the head row and keeps the row count in step. Both
// subclasses are windows of the window base: the grid is the list view's,
// and a small header object of the grid's own forwards the header's
// messages.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include <string>
#include <vector>

#include "vekctrl/grid_library.h"
#include "vekctrl/grid_model.h"
#include "win/scoped_gdi.h"
#include "win/scoped_image_list.h"
#include "win/window_base.h"

namespace vek {

class GridImpl final : public VList, public WindowBase {
public:
    // Creates the list view inside `frameWindow`; notifications go to `notify`.
    static GridImpl* Create(HWND notify, HWND frameWindow, DWORD style, UINT id);
    // The grid of one of our list views, also under a subclass of the
    // library's user; null for any other window.
    static GridImpl* FromWindow(HWND listView);
    static GridImpl& Of(CGridCtrl* grid) { return *static_cast<GridImpl*>(grid); }
    static const GridImpl& Of(const CGridCtrl* grid) { return *static_cast<const GridImpl*>(grid); }

    ~GridImpl() override;

    // Called by the frame for WM_NOTIFY from the list view.
    LRESULT OnNotify(NMHDR* header);

    HWND Header() const { return m_head.Window(); }

    GridModel& Model() { return m_model; }
    const GridModel& Model() const { return m_model; }

    // Operations behind the exported calls.
    void SetLines(int lines);
    void SetFixedRows(int rows);
    void SetFixedColumns(int columns) { m_nFixedColumns = columns < 0 ? 0 : columns; }
    void DeleteRows();
    void Select(int gridRow);
    void HighlightAllRows(bool all);
    bool AllRowsHighlighted() const { return m_bAllHighlighted; }
    int SelectedGridRow() const;
    void TakeFocus();
    void SetColor(COLORREF& member, COLORREF color);
    void SetAlternation(COLORREF alternate, COLORREF normal);
    void SetHeadFont(const char* face, unsigned int height, bool normalWeight);
    void RemoveAll();
    void AddHead(const sg_head& head);
    bool ReplaceHead(int column, const sg_head& head);
    void StoreCell(const sg_cell& cell, int column, int row);

    // Colours set through the exported calls.
    COLORREF m_crFixedText = RGB(0, 0, 0);
    COLORREF m_crGridBk = RGB(255, 255, 255);
    COLORREF m_crGridLine = RGB(192, 192, 192);
    COLORREF m_crFixedRowBk = RGB(240, 240, 240);
    COLORREF m_crSelection = RGB(0, 120, 215);
    COLORREF m_crArrow = RGB(0, 0, 0);
    COLORREF m_crAlternate = RGB(255, 255, 255);
    COLORREF m_crNormal = RGB(255, 255, 255);

private:
    // The header's subclass: its messages go to the grid's OnHeadMessage.
    class HeaderWindow final : public WindowBase {
    public:
        explicit HeaderWindow(GridImpl& grid) : m_grid(grid) {}
        using WindowBase::Subclass;
        // The header's own procedure.
        LRESULT CallOwn(UINT message, WPARAM wParam, LPARAM lParam) {
            return CallDefault(message, wParam, lParam);
        }

    private:
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            return m_grid.OnHeadMessage(message, wParam, lParam);
        }
        GridImpl& m_grid;
    };

    GridImpl() : WindowBase(&m_hWnd) {}

    // The list view's messages, ahead of its own procedure (CallDefault).
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnHeadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnSetFont(HFONT font, BOOL redraw);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void OnGetDispInfo(NMLVDISPINFOW* info);
    void OnDoubleClick(const NMITEMACTIVATE* activate);
    // The head column under a point of the header's client area, -1 for none.
    int HeadColumnAt(LPARAM point) const;
    // Sends the parent a GridNotify with `code` for a cell (head row 0).
    void Notify(UINT code, int gridRow, int column);

    void FillBackground(HDC dc);
    void DrawRow(HDC dc, int row);
    void PaintHead(HDC dc);
    // The sort arrow a head item's format asks for (HDF_SORTUP, HDF_SORTDOWN).
    void PaintSortArrow(HDC dc, const RECT& inner, bool up) const;
    HFONT CellFont() const;

    // Rows added by SetCellData reach the list view in one step, before it
    // next paints or handles input, not once per cell.
    void ScheduleRowSync();
    void SyncRowCount();
    // Row height and head height follow the default cells, which the module
    // writes directly; re-applied when anything that depends on them changes.
    void ApplyCellSizes();
    void RelayoutHead();
    // Scrolls the rows only when data row `row` is not wholly in view.
    void EnsureRowVisible(int row);

    GridModel m_model;
    HWND m_hNotify = nullptr;
    UINT m_nId = 0;
    int m_nGridLines = 0;
    int m_nFixedRows = 1;
    int m_nFixedColumns = 0;
    int m_nAppliedRowHeight = 0;
    int m_nImageHeight = 0;
    int m_nListRows = 0;             // the row count last given to the list view
    bool m_bAllHighlighted = false;  // every data row drawn as selected
    bool m_bSyncPending = false;
    bool m_bSyncing = false;
    // Between the list view's WM_SETFOCUS and WM_KILLFOCUS: asking the window
    // system for the focus window is a round trip on some systems.
    bool m_bHasFocus = false;
    ScopedFont m_font;      // our copy of the font given by WM_SETFONT
    ScopedFont m_headFont;  // head-row font from SetFixedTextFont
    ScopedImageList m_rowHeightImages;
    // The column widths of the paint under way, read once at its start
    // rather than once a cell.
    std::vector<int> m_paintWidths;
    HeaderWindow m_head{*this};
};

}  // namespace vek
