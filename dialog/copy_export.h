// Copy and export of what the grids show: a table as tab-separated text on
// the clipboard, as a UTF-8 CSV file written whole (through a temporary file
// renamed into place), and the save dialog that asks where. A failure is
// reported (OutputDebugString) and told to the user with the reason; the
// clipboard and the file are then as they were.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "engine/view_state.h"
#include "listview/grid_columns.h"
#include "listview/grid_table.h"

class CopyExport {
public:
    // Shows a message to the user (a message box unless replaced).
    using MessageReporter = std::function<void(const std::wstring& text)>;

    // `owner`: the window that owns the clipboard's text, the save dialog
    // and the message boxes.
    void SetOwner(HWND owner) { m_owner = owner; }
    void SetMessageReporter(MessageReporter reporter) { m_reportMessage = std::move(reporter); }

    // Puts `table` on the clipboard as tab-separated text.
    bool Copy(const ShownTable& table) const;
    // Writes `table`, shown by a grid of kind `grid`, to `path` as the
    // export's CSV (ExportCsv) in UTF-8 with a byte-order mark.
    bool Export(const ShownTable& table, ListGrid grid, const std::wstring& path) const;
    // Asks for a file, starting at `defaultName`, and exports `table` there;
    // nothing happens when the user cancels.
    void ExportWithFileDialog(const ShownTable& table, ListGrid grid,
                              const std::wstring& defaultName) const;

    void ShowMessage(const std::wstring& text) const;

private:
    HWND m_owner = nullptr;
    MessageReporter m_reportMessage;  // empty: a message box
};

// The grid that shows `level`.
inline ListGrid GridOfLevel(ViewLevel level) {
    return level == ViewLevel::Stocks ? ListGrid::Stock : ListGrid::Block;
}
