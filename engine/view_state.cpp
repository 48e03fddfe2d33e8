#include "engine/view_state.h"

#include <algorithm>

void ViewState::ResetAfterQuery(int blockTotal) {
    m_level = ViewLevel::Blocks;
    m_blockRange = WholeRange(blockTotal);
    // The selected block may be a record of the run just replaced.
    m_selectedBlock = nullptr;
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
    if (m_blockHover >= m_blockRange.count) m_blockHover = -1;
    if (m_stockHover >= m_stockRange.count) m_stockHover = -1;
    if (m_blockHover < -1) m_blockHover = -1;
    if (m_stockHover < -1) m_stockHover = -1;
}

int ViewState::HighlightedItem() const {
    const int hover = Hover();
    return hover < 0 ? -1 : Range().first + hover;
}

void ViewState::ViewAndHighlight(const ItemRange& range, int item) {
    CurrentRange() = ClampRange(range);
    const ItemRange& r = CurrentRange();
    CurrentHover() = r.count > 0 ? item - r.first : -1;
    DropHoverOutsideView();
}

void ViewState::KeepHighlightIn(const ItemRange& range) {
    const int item = HighlightedItem();
    const ItemRange r = ClampRange(range);
    const bool inView = item >= r.first && item < r.first + r.count;
    ViewAndHighlight(r, inView ? item : r.first - 1);
}

void ViewState::MoveHighlight(int steps) {
    const ItemRange& r = Range();
    if (r.total <= 0 || steps == 0) return;
    const int current = HighlightedItem();
    int item = 0;
    if (current < 0) {
        item = steps > 0 ? r.first : r.first + r.count - 1;
    } else {
        const long long moved = static_cast<long long>(current) + steps;
        item = static_cast<int>(std::clamp<long long>(moved, 0, r.total - 1));
    }
    ViewAndHighlight(Showing(r, item), item);
}

void ViewState::HighlightFirst() {
    const ItemRange& r = Range();
    if (r.total > 0) ViewAndHighlight(Showing(r, 0), 0);
}

void ViewState::HighlightLast() {
    const ItemRange& r = Range();
    if (r.total > 0) ViewAndHighlight(Showing(r, r.total - 1), r.total - 1);
}

void ViewState::Page(int pages) {
    const int hover = Hover();
    const ItemRange moved = MovedByPages(Range(), pages);
    CurrentRange() = moved;
    CurrentHover() = hover;
    DropHoverOutsideView();
}

void ViewState::ZoomAroundHighlight(int count) {
    const ItemRange& r = Range();
    if (r.total <= 0) return;
    const int current = HighlightedItem();
    const int item = current >= 0 ? current : r.first + r.count / 2;
    ViewAndHighlight(ZoomedAround(r, item, count), item);
}

void ViewState::ZoomAround(int item, int count) {
    KeepHighlightIn(ZoomedAround(Range(), item, count));
}

void ViewState::ShowAll() { KeepHighlightIn(WholeRange(Range().total)); }
