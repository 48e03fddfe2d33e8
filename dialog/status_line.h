// What the status static 7017 says outside a run: the last query's line; while
// a block's stocks are shown, that block's line in its place; after a stopped
// run, until the next one, that it was stopped (the results shown are an
// earlier run's); and, until the next change of any of these, a note on the
// last action (a comparison already full). GBK texts.
#pragma once

#include <string>

class StatusLine {
public:
    // A run ended (or was refused): its line, and no stop to tell.
    void SetQuery(std::string text) {
        m_query = std::move(text);
        m_stopped.clear();
        m_note.clear();
    }
    // A run was stopped: said over the query's and the block's lines.
    void SetStopped(std::string text) {
        m_stopped = std::move(text);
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
        if (!m_stopped.empty()) return m_stopped;
        return m_block.empty() ? m_query : m_block;
    }

private:
    std::string m_query;
    std::string m_stopped;
    std::string m_block;
    std::string m_note;
};
