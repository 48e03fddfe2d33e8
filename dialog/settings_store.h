// The window's remembered choices and the per-user file that keeps them,
// from the read when the window is made to the last write when it goes.
// Nothing the user chose is lost to a file that cannot be read:
// - a file held by another program is read again briefly; if it stays
//   held, the window starts on the defaults and writes nothing until the
//   user changes a choice, and then only the keys of that choice, over the
//   file as it reads then;
// - a hand-edited file is read key by key and kept as it is, comments and
//   unknown keys included; a write rewrites only the keys that changed;
// - a file that is no text (NUL bytes, broken UTF-16, over 64 KiB) is moved
//   aside as quillmark.ini.bad before a clean one is written, and the user
//   is told once.
// A missing (or empty) file is written whole at once. Failed writes are
// reported through OutputDebugString and tried again at the next change.
#pragma once

#include <string>

#include "engine/settings_text.h"
#include "engine/window_settings.h"

class SettingsStore {
public:
    // An empty `file` remembers nothing.
    explicit SettingsStore(std::wstring file = std::wstring());

    bool Remembers() const { return !m_file.empty(); }
    const std::wstring& File() const { return m_file; }

    // Reads the file; Read() gives its choices, or the defaults where it
    // gives none.
    void Load();
    const WindowSettings& Read() const { return m_read; }
    // What was read or written last (while the file cannot be read: what
    // the window showed when it was made).
    const WindowSettings& Last() const { return m_base; }

    // The window shows its choices now; from here on Save writes. `shown`
    // is what it shows: what differs from the file (a placement brought on
    // screen) is written at once, unless the file could not be read.
    void StartWriting(const WindowSettings& shown);
    bool Writing() const { return m_writing; }

    // Writes the groups of keys in which `shown` differs from what was last
    // read or written; nothing when none does.
    void Save(const WindowSettings& shown);

    // The status line's text (GBK) the first time a file was moved aside,
    // then empty.
    std::string TakeNotice();

    // The maximised state of the window's last maximise or restore.
    bool WasMaximised() const { return m_wasMaximised; }
    void NoteMaximised(bool maximised) { m_wasMaximised = maximised; }

private:
    enum class FileState { Read, Missing, Unreadable, Held };
    // The file now: its text in `text` when it reads.
    FileState ReadNow(std::string& bytes, SettingsText& text);
    // Moves an unreadable file aside and writes `settings` whole in its
    // place; false when it could not be moved (the file is then left).
    bool ReplaceUnreadable(const WindowSettings& settings);
    bool WriteBytes(const std::string& bytes);

    std::wstring m_file;
    WindowSettings m_read;  // as the file gave them when the window was made
    WindowSettings m_base;  // what the file holds, as far as this window knows
    bool m_held = false;    // the read failed: nothing is written until a change
    bool m_writing = false;
    bool m_notice = false;  // a file was moved aside and the user not yet told
    bool m_noticeGiven = false;
    bool m_wasMaximised = false;
};
