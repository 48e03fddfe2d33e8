// What the 逐日 (day by day) display shows of the results: the days in view
// and the day under the pointer of the series shown, and the blocks picked
// for comparison. Portable; the dialog changes it only through these
// transitions, as it does the level's view.
//
// Invariants after every transition: the range lies within the series
// (first + count <= total, count >= 1 while the series has a day), the hover
// is -1 or a position within the range, and the compare set holds at most
// kMaxCompared distinct names.
#pragma once

#include <string>
#include <vector>

#include "engine/item_range.h"

// The blocks a comparison shows, in the order they were picked.
class CompareSet {
public:
    static constexpr int kMaxCompared = 5;

    const std::vector<std::string>& Names() const { return m_names; }
    bool Empty() const { return m_names.empty(); }
    int Size() const { return static_cast<int>(m_names.size()); }
    bool Contains(const std::string& name) const;

    // Adds `name`, or removes it when it is there already. A sixth name is
    // refused (false), as is an empty one; true when the set changed.
    bool Toggle(const std::string& name);
    void Clear() { m_names.clear(); }

private:
    std::vector<std::string> m_names;
};

class DailyView {
public:
    const ItemRange& Range() const { return m_range; }
    // The position in view of the day under the pointer, -1 for none.
    int Hover() const { return m_hover; }
    // The name of the series shown (a block, a stock's code, the market).
    const std::string& Subject() const { return m_subject; }
    const CompareSet& Compared() const { return m_compare; }
    // The block and the stock (its code) the user last pointed at in the
    // chart; empty for none. They pick the item whose days are shown.
    const std::string& PickedBlock() const { return m_pickedBlock; }
    const std::string& PickedStock() const { return m_pickedStock; }

    // A query has ended: no series shown yet, nothing picked or compared.
    void Reset();
    // The series named `subject` with `dayTotal` days is shown: all its days
    // come into view when it is another series than before, otherwise the
    // range is brought within it.
    void Show(const std::string& subject, int dayTotal);
    // A new range (a handle drag, a key); made sound first.
    void SetRange(const ItemRange& range);
    // The day under the pointer; outside the view reads -1.
    void SetHover(int position);
    // The days in view with the hovered day as the keyboard's highlight, for
    // the moves of item_range.h, and a move's result made the view's.
    HighlightedRange Highlighted() const { return HighlightedRange{m_range, m_hover}; }
    void Apply(const HighlightedRange& view) {
        SetRange(view.range);
        SetHover(view.highlight);
    }
    // Ctrl+click on a block: see CompareSet::Toggle.
    bool ToggleCompared(const std::string& blockName) { return m_compare.Toggle(blockName); }
    void ClearCompared() { m_compare.Clear(); }
    void PickBlock(const std::string& name) { m_pickedBlock = name; }
    void PickStock(const std::string& code) { m_pickedStock = code; }

private:
    ItemRange m_range;
    int m_hover = -1;
    std::string m_subject;
    bool m_shown = false;
    CompareSet m_compare;
    std::string m_pickedBlock;
    std::string m_pickedStock;
};
