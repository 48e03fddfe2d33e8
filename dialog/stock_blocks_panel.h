// The blocks a stock belongs to, shown while a stock is selected or
// highlighted at the stock level: each block with its statistic for the
// period and its rank among the blocks ("化工 +1.23亿元 第3"). A list in a
// strip at the right of the display area holds them, under a first line that
// names the stock, where the display leaves room for it (the chart or grid
// keeps kRoomWidth); the status line says the same otherwise. Enter or a
// double-click on a listed block enters that block.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "hostapi/scheme.h"
#include "win/scoped_gdi.h"

class StockBlocksIndex;

// One listed block and its line (GBK).
struct StockBlockLine {
    const BlockFlowItem* block = nullptr;
    std::string text;
};

// The lines of `stock`'s blocks, each block's figure of `indicator` in the
// unit its size calls for, signed, and its rank ("化工 +1.23亿元 第3"), the
// best ranked first (equal ranks by name); without a statistic the names
// alone, in the index's order.
std::vector<StockBlockLine> StockBlockLines(const StockBlocksIndex& index,
                                            const StockFlowItem& stock, int indicator);
// The caption above the list: "<stock> 所属板块".
std::string StockBlocksCaption(const StockFlowItem& stock);
// The status line's form: "<stock> 所属板块：化工 +1.23亿元 第3 · 煤炭 …";
// "<stock> 不属于任何板块" for none.
std::string StockBlocksStatusText(const StockFlowItem& stock,
                                  const std::vector<StockBlockLine>& lines);

class StockBlocksPanel {
public:
    // The strip's width, and the width the chart or grid beside it keeps at
    // least: a narrower display has no room for the strip.
    static constexpr int kWidth = 220;
    static constexpr int kRoomWidth = 1280;
    static bool HasRoom(const RECT& display) {
        return display.right - display.left >= kWidth + kRoomWidth;
    }

    StockBlocksPanel() = default;
    ~StockBlocksPanel() { Destroy(); }
    StockBlocksPanel(const StockBlocksPanel&) = delete;
    StockBlocksPanel& operator=(const StockBlocksPanel&) = delete;

    // The list, hidden, as a child of `parent`; it carries `listId` and
    // notifies its double-clicks (LBN_DBLCLK).
    bool Create(HWND parent, int listId);
    void Destroy();

    // Shown in `strip` (of the parent's client area), or hidden; each a call
    // to the window system only when it changes something.
    void Place(const RECT& strip);
    void Hide();
    bool Shown() const { return m_shown; }

    // What the list shows: the caption line, then one line per block, the
    // first block's selected; an empty caption and no lines clear it.
    void SetLines(const std::string& caption, std::vector<StockBlockLine> lines);
    const std::vector<StockBlockLine>& Lines() const { return m_lines; }
    // The block of the list's selected line, null for none (or the caption).
    const BlockFlowItem* SelectedBlock() const;

    HWND ListWindow() const { return m_list; }

    // The grids' colours (names on the background) from `scheme`; a scheme
    // that gives both one colour (none set yet) leaves the system's.
    void SetColors(const ColorScheme& scheme);
    // The list's colours set into `dc` (WM_CTLCOLORLISTBOX) and its
    // background brush; null for the system's.
    HBRUSH Colour(HDC dc) const;

private:
    HWND m_list = nullptr;
    ScopedBrush m_background;
    COLORREF m_text = 0;
    COLORREF m_back = 0;
    bool m_shown = false;
    RECT m_strip{};
    std::vector<StockBlockLine> m_lines;
};
