#include "dialog/copy_export.h"

// commdlg.h needs windows.h first
#include <commdlg.h>

#include <cwchar>

#include "listview/grid_export.h"
#include "win/clipboard.h"
#include "win/error_report.h"
#include "win/gbk_text.h"
#include "win/replace_file.h"

namespace {

// A spreadsheet opening the file reads it as UTF-8 by this mark.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

}  // namespace

void CopyExport::ShowMessage(const std::wstring& text) const {
    if (m_reportMessage) {
        m_reportMessage(text);
        return;
    }
    MessageBoxW(m_owner, text.c_str(), GbkToWide("大资金流向").c_str(), MB_OK | MB_ICONWARNING);
}

bool CopyExport::Copy(const ShownTable& table) const {
    std::wstring error;
    if (PutClipboardText(m_owner, GbkToWide(TableToTsv(table)), error)) return true;
    ReportError(L"CopyExport::Copy", error.c_str());
    ShowMessage(GbkToWide("复制失败：") + error);
    return false;
}

bool CopyExport::Export(const ShownTable& table, ListGrid grid, const std::wstring& path) const {
    const std::string csv = ExportCsv(table, grid);
    std::wstring error;
    unsigned long code = 0;
    if (WriteFileReplacing(path, kUtf8Bom + WideToUtf8(GbkToWide(csv)), error, &code)) return true;
    ReportError(L"CopyExport::Export", error.c_str());
    // The system's own text for a file held open reads as a matter of rights.
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
        error = GbkToWide("文件正被其他程序使用");
    ShowMessage(GbkToWide("导出失败：") + path + L"\n" + error);
    return false;
}

void CopyExport::ExportWithFileDialog(const ShownTable& table, ListGrid grid,
                                      const std::wstring& defaultName) const {
    std::wstring path = defaultName;
    path.resize(MAX_PATH * 4, L'\0');
    // Pairs of name and pattern, the list ending in an empty pair.
    static const wchar_t kFilter[] = L"CSV (*.csv)\0*.csv\0\0";
    OPENFILENAMEW file{};
    file.lStructSize = sizeof file;
    file.hwndOwner = m_owner;
    file.lpstrFilter = kFilter;
    file.lpstrFile = &path[0];
    file.nMaxFile = static_cast<DWORD>(path.size());
    file.lpstrDefExt = L"csv";
    file.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&file)) {
        // Nothing chosen: cancelled, or the file dialog itself failed.
        if (const DWORD code = CommDlgExtendedError()) {
            wchar_t text[96];
            std::swprintf(text, 96, L"%ls (0x%lX)", GbkToWide("无法打开保存文件对话框").c_str(),
                          static_cast<unsigned long>(code));
            ShowMessage(text);
        }
        return;
    }
    path.resize(wcslen(path.c_str()));
    Export(table, grid, path);
}
