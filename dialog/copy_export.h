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
#include "hostapi/host_types.h"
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
    // Writes `table` to `path` as UTF-8 CSV with a byte-order mark.
    bool Export(const ShownTable& table, const std::wstring& path) const;
    // Asks for a file, starting at `defaultName`, and exports `table` there;
    // nothing happens when the user cancels.
    void ExportWithFileDialog(const ShownTable& table, const std::wstring& defaultName) const;

    void ShowMessage(const std::wstring& text) const;

private:
    HWND m_owner = nullptr;
    MessageReporter m_reportMessage;  // empty: a message box
};

// The save dialog's first name for a grid of `level` shown up to `end`:
// "大资金流向-板块-20261224.csv".
std::wstring DefaultExportName(ViewLevel level, const HostTime& end);
