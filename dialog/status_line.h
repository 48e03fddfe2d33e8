// What the status static 7017 says outside a run: the last query's line; while
// a block's stocks are shown, that block's line in its place; and, until the
// next change of either, a note on the last action (a comparison already
// full). GBK texts.
#pragma once

#include <string>

class StatusLine {
public:
    void SetQuery(std::string text) {
        m_query = std::move(text);
        m_note.clear();
    }
    // Empty at the block level.
    void SetBlock(std::string text) {
        if (text == m_block) return;
        m_block = std::move(text);
        m_note.clear();
    }
    void SetNote(std::string text) { m_note = std::move(text); }
    void ClearNote() { m_note.clear(); }

    const std::string& Text() const {
        if (!m_note.empty()) return m_note;
        return m_block.empty() ? m_query : m_block;
    }
    const std::string& Query() const { return m_query; }

private:
    std::string m_query;
    std::string m_block;
    std::string m_note;
};
