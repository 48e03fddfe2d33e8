/*
 * Moves the window between the block list and one block's stocks. Keyboard, paging and zoom moves
 * take the shown level's range and hover as one value, have a free function compute the new pair
 * and store it through Apply. Whatever changes a range or a hover then calls DropHoverOutsideView,
 * which restores the hover rule for both levels.
 */
#include "engine/view_state.h"

#include <algorithm>

void ViewState::ResetAfterQuery(int blockTotal) {
    m_level = ViewLevel::Blocks;
    m_blockRange = WholeRange(blockTotal);
    // The selected block may be a record of the run just replaced.
    m_selectedBlock = nullptr;
    // The row number in m_blockRow is kept; only the pointer to its block is dropped.
    m_blockRowItem = nullptr;
    DropHoverOutsideView();
    // The compared blocks are names of the run just replaced.
    m_daily.Reset();
}

void ViewState::EnterBlock(BlockFlowItem* block, const std::string& name, int stockTotal) {
    m_level = ViewLevel::Stocks;
    m_selectedBlock = block;
    m_selectedName = name;
    m_stockRange = WholeRange(stockTotal);
    DropHoverOutsideView();
}

// The selected block and its name stay set, so callers can still tell which block was last shown.
void ViewState::Back(int blockTotal) {
    m_level = ViewLevel::Blocks;
    m_blockRange = WholeRange(blockTotal);
    DropHoverOutsideView();
}

void ViewState::SetRange(const ItemRange& range) {
    CurrentRange() = ClampRange(range);
    DropHoverOutsideView();
}

void ViewState::FitRange(int total) {
    ItemRange& range = CurrentRange();
    range = ClampRange(ItemRange{range.first, range.count, total});
    DropHoverOutsideView();
}

void ViewState::SetHover(int position) {
    CurrentHover() = position;
    DropHoverOutsideView();
}

void ViewState::DropHoverOutsideView() {
    // A hover is a position in the view, not a list index: with 10 items in view 9 stays and 10
    // becomes -1, as does any position in an empty view.
    if (m_blockHover >= m_blockRange.count) m_blockHover = -1;
    if (m_stockHover >= m_stockRange.count) m_stockHover = -1;
    if (m_blockHover < -1) m_blockHover = -1;
    if (m_stockHover < -1) m_stockHover = -1;
}

int ViewState::HighlightedItem() const {
    return HighlightedEntry(HighlightedRange{Range(), Hover()});
}

void ViewState::Apply(const HighlightedRange& view) {
    // The range is stored first because the hover is checked against its clamped count.
    CurrentRange() = ClampRange(view.range);
    CurrentHover() = view.highlight;
    DropHoverOutsideView();
}

HighlightedRange ViewState::Highlighted() const { return HighlightedRange{Range(), Hover()}; }

void ViewState::MoveHighlight(int steps) { Apply(HighlightMoved(Highlighted(), steps)); }

void ViewState::HighlightFirst() { Apply(HighlightedFirst(Highlighted())); }

void ViewState::HighlightLast() { Apply(HighlightedLast(Highlighted())); }

void ViewState::Page(int pages) { Apply(PagedKeepingPlace(Highlighted(), pages)); }

void ViewState::ZoomAroundHighlight(int count) {
    Apply(ZoomedAroundHighlight(Highlighted(), count));
}

void ViewState::ZoomAround(int item, int count) {
    Apply(ZoomedKeepingHighlight(Highlighted(), item, count));
}

void ViewState::ShowAll() { Apply(AllKeepingHighlight(Highlighted())); }
