/*
 * Keeps range and hover consistent: a new subject opens on all its days, while a repeated one
 * passes its new total through SetRange, which clamps first and then drops a hover beyond the
 * count.
 */
#include "engine/daily_view.h"

#include <algorithm>

bool CompareSet::Contains(const std::string& name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

bool CompareSet::Toggle(const std::string& name) {
    if (name.empty()) return false;
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found != m_names.end()) {
        m_names.erase(found);
        return true;
    }
    // Checked after the removal above, so a full set can still drop a name.
    if (Size() >= kMaxCompared) return false;
    m_names.push_back(name);
    return true;
}

void DailyView::Reset() {
    m_range = ItemRange{};
    m_hover = -1;
    m_subject.clear();
    m_shown = false;
    m_compare.Clear();
    m_pickedBlock.clear();
    m_pickedStock.clear();
}

void DailyView::Show(const std::string& subject, int dayTotal) {
    const int total = std::max(dayTotal, 0);
    // After Reset even the same subject, or an empty one, counts as new.
    if (!m_shown || subject != m_subject) {
        m_subject = subject;
        m_shown = true;
        m_range = WholeRange(total);
        m_hover = -1;
        return;
    }
    ItemRange fitted = m_range;
    fitted.total = total;
    SetRange(fitted);
}

void DailyView::SetRange(const ItemRange& range) {
    m_range = ClampRange(range);
    // A hover still below the count keeps its position, though the day there may differ.
    if (m_hover >= m_range.count) m_hover = -1;
}

void DailyView::SetHover(int position) {
    m_hover = position >= 0 && position < m_range.count ? position : -1;
}
