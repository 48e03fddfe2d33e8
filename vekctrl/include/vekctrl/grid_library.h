// The grid-control library VEKCtrl.dll as the module sees it: factory
// functions, the grid and scroll-frame classes, and the head and cell records.
// Both DLLs come from one compiler, so the classes cross the DLL boundary as
// C++ classes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef VEKCTRL_BUILD
#define VEKCTRL_API __declspec(dllexport)
#else
#define VEKCTRL_API __declspec(dllimport)
#endif

// The 4-byte string object of a cell. Its heap block comes from the C
// runtime's malloc, which both DLLs share, so either side may free a copy.
class GridString {
public:
    GridString() = default;
    explicit GridString(const char* text) { Assign(text); }
    GridString(const GridString& other) { Assign(other.m_text); }
    GridString& operator=(const GridString& other) {
        if (this != &other) Assign(other.m_text);
        return *this;
    }
    ~GridString() { std::free(m_text); }

    void Assign(const char* text) {
        char* copy = nullptr;
        if (text && *text) {
            const size_t n = std::strlen(text);
            copy = static_cast<char*>(std::malloc(n + 1));
            if (copy) std::memcpy(copy, text, n + 1);
        }
        std::free(m_text);
        m_text = copy;
    }
    const char* c_str() const { return m_text ? m_text : ""; }
    bool empty() const { return !m_text || !*m_text; }

private:
    char* m_text = nullptr;
};
static_assert(sizeof(GridString) == 4, "the cell's string object is one pointer");

// The notification a grid sends its parent under the grid's id: NM_DBLCLK
// for a double-click on a cell or a head, NM_CLICK for a click on a head.
// The standard header, then the grid row of the cell (head row 0) and its
// column (-1 when the point lies beside every column).
struct GridNotify {
    NMHDR hdr;
    int32_t nRow;
    int32_t nColumn;
};
static_assert(offsetof(GridNotify, nRow) == 12, "row after the 12-byte header");
static_assert(offsetof(GridNotify, nColumn) == 16, "column after the row");

// Content kinds of a column (sg_head byte 216).
constexpr int kGridKindText = 0;
constexpr int kGridKindNumber = 1;
constexpr int kGridKindRowNumber = 2;

#pragma pack(push, 1)
// A column head, passed by address to VList::InsertHead; 350 bytes.
struct sg_head {
    char szText[202];   // 0: zero-terminated GBK head text
    int16_t nWidth;     // 202: column width in pixels
    int32_t nSetting;   // 204: 2 in every column
    int32_t bSwitchA;   // 208
    int32_t bSwitchB;   // 212
    int32_t nKind;      // 216: kGridKind*
    int32_t nSetting2;  // 220: 0 in every column
    uint8_t reserved[126];
};
#pragma pack(pop)
static_assert(sizeof(sg_head) == 350, "sg_head size");
static_assert(offsetof(sg_head, nWidth) == 202, "sg_head width");
static_assert(offsetof(sg_head, nSetting) == 204, "sg_head setting");
static_assert(offsetof(sg_head, bSwitchA) == 208, "sg_head switch A");
static_assert(offsetof(sg_head, bSwitchB) == 212, "sg_head switch B");
static_assert(offsetof(sg_head, nKind) == 216, "sg_head kind");
static_assert(offsetof(sg_head, nSetting2) == 220, "sg_head setting 2");

// A cell, passed by value to VList::SetCellData; 24 bytes.
struct sg_cell {
    union {
        double dValue;   // number columns
        int32_t nValue;  // row-number column (bytes 0 to 3)
    };
    GridString strText;  // 8: shown in text columns
    COLORREF crText;     // 12: text colour
    int32_t reserved1;   // 16
    int32_t reserved2;   // 20

    sg_cell() : dValue(0), crText(0), reserved1(0), reserved2(0) {}
};
static_assert(sizeof(sg_cell) == 24, "sg_cell size");
static_assert(offsetof(sg_cell, strText) == 8, "sg_cell text");
static_assert(offsetof(sg_cell, crText) == 12, "sg_cell colour");

class VEKCTRL_API GridDefaultCell {
public:
    void SetSize(int size) { m_nSize = size; }
    int GetSize() const { return m_nSize; }

private:
    int m_nSize = 20;
};

// A grid window on the system list view (owner data, custom draw).
class VEKCTRL_API CGridCtrl {
public:
    virtual ~CGridCtrl();

    HWND GetSafeHwnd() const { return m_hWnd; }

    void SetGridLines(int lines);
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    // Removes the data rows, keeping the head row.
    void DeleteNonFixedRows();
    // Highlights a grid row; the head row is row 0, data row r is row r + 1.
    void SelectRows(int gridRow);
    // Gives the grid window the keyboard focus.
    void SetFocus();
    // Draws every data row as selected (a selection of all rows, which the
    // single-row selection cannot hold), or only the selected row again. The
    // selected row itself is unchanged.
    void HighlightAllRows(bool all);
    bool AllRowsHighlighted() const;

    // Read-only inspection.
    int GetDataRowCount() const;
    int GetSelectedRow() const;  // grid row, -1 for none

protected:
    CGridCtrl() = default;
    HWND m_hWnd = nullptr;
};

class VEKCTRL_API VList : public CGridCtrl {
public:
    ~VList() override;

    void SetFixedTextColor(COLORREF color);
    void SetGridBkColor(COLORREF color);
    void SetGridLineColor(COLORREF color);
    void SetFixedRowBkColor(COLORREF color);
    void SetSelBKColor(COLORREF color);
    void SetArrowColor(COLORREF color);
    // Background colours of odd and even data rows.
    void SetAlternationNoFixedCellClr(COLORREF alternate, COLORREF normal);
    // Head font: face (GBK), height as for font creation, and whether the
    // head text is drawn bold-free (true in use).
    void SetFixedTextFont(const char* face, unsigned int height, bool normalWeight);
    // Removes all columns (and with them all rows).
    void Clean();
    // Appends a column.
    void InsertHead(sg_head* head, int reserved);
    // Stores a cell; data row 0 is the first row below the head row. Rows are
    // added up to `row` as needed.
    void SetCellData(sg_cell cell, int column, int row);
    // The text of a cell ("" outside the grid).
    const char* GetListData(int column, int row) const;

    // The width in pixels a column shows now, the user's drag of its head
    // included; 0 for no such column.
    int GetColumnWidth(int column) const;

    // Read-only inspection for tests.
    int GetColumnCount() const;
    bool GetHead(int column, sg_head& head) const;
    bool GetCell(int column, int row, sg_cell& cell) const;
    COLORREF GetAlternateColor() const;
    COLORREF GetNormalColor() const;
    COLORREF GetSelectionColor() const;
    COLORREF GetFixedTextColor() const;
    COLORREF GetFixedRowBkColor() const;
    COLORREF GetGridBkColor() const;
    COLORREF GetGridLineColor() const;
    COLORREF GetArrowColor() const;

    // The four default cells; their size is the row height.
    GridDefaultCell m_cellDefault;
    GridDefaultCell m_cellFixedRow;
    GridDefaultCell m_cellFixedColumn;
    GridDefaultCell m_cellCorner;

    // Written directly by the module.
    BOOL m_bRowSelect = FALSE;      // first switch: whole-row selection
    COLORREF m_crGridColor = 0;     // grid colour member
    BOOL m_bHeadSortArrow = FALSE;  // second switch: sort arrows in the head

protected:
    VList() = default;
    friend struct VListFactory;
};

class VEKCTRL_API IGridCustomScrollFrame {
public:
    virtual ~IGridCustomScrollFrame();
    virtual void SetFrameBkColor(COLORREF color) = 0;
};

// The scroll frame's window class; reached from the interface with dynamic_cast.
class VEKCTRL_API GridCustomScrollFrame : public IGridCustomScrollFrame {
public:
    ~GridCustomScrollFrame() override;
    HWND GetSafeHwnd() const { return m_hWnd; }
    void SetFrameBkColor(COLORREF color) override;
    void SetFrameLightBkColor(COLORREF color);
    COLORREF GetFrameBkColor() const;

protected:
    GridCustomScrollFrame() = default;
    HWND m_hWnd = nullptr;
    COLORREF m_crBack = 0;
    friend struct VListFactory;
};

extern "C++" {
VEKCTRL_API IGridCustomScrollFrame* CreateGridCustomScrollFrame(HWND parent, RECT* rect,
                                                                DWORD style, int reserved);
VEKCTRL_API VList* CreateGridInFrame(HWND parent, IGridCustomScrollFrame* frame, int reserved,
                                     RECT* rect, DWORD style, UINT id);
VEKCTRL_API void DeleteGrid(VList* grid);
VEKCTRL_API void DeleteGridCustomScrollFrame(IGridCustomScrollFrame* frame);

// Read-only inspection for tests: the GDI objects and image lists the library
// holds right now (Wine's GetGuiResources is a stub).
VEKCTRL_API int GridLiveGdiObjects();
}

// An extension of this library beyond the host's: the head of an existing
// column replaced in place, as InsertHead would have made it, its cells and
// the other columns kept (a width the user dragged too, unless the head
// gives another width). FALSE for no grid, no head or no such column. The
// host's library has no such export, so a caller finds it by name at run time
// (GetProcAddress on the library's module) and, without it, builds the
// columns again with Clean and InsertHead.
using GridReplaceHeadFunc = BOOL (*)(VList* grid, int column, const sg_head* head);
constexpr char kGridReplaceHeadExport[] = "GridReplaceHead";

// Exported under its plain name; callers never import it (see above). The
// build without extensions (VEKCTRL_NO_EXTENSION) exports it not, as the
// host's library.
#if defined(VEKCTRL_BUILD) && !defined(VEKCTRL_NO_EXTENSION)
extern "C" VEKCTRL_API BOOL GridReplaceHead(VList* grid, int column, const sg_head* head);
#endif
