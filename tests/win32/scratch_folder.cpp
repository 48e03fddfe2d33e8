/*
 * Creates a directory under the temporary path in the constructor; the destructor lists what it
 * holds, deletes that, then removes the directory. m_made gates the cleanup: CreateDirectoryW
 * fails on a folder that already exists, so one that was there before is left alone.
 */
#include "tests/win32/scratch_folder.h"

#include <windows.h>

ScratchFolder::ScratchFolder(const std::wstring& prefix) {
    wchar_t base[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, base) == 0) return;
    m_path = std::wstring(base) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount());
    m_made = CreateDirectoryW(m_path.c_str(), nullptr) != FALSE;
}

ScratchFolder::~ScratchFolder() {
    if (!m_made) return;
    // Read-only files and the folders a test made inside go too.
    for (const std::wstring& name : Names()) {
        const std::wstring path = m_path + L"\\" + name;
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // DeleteFileW fails on a directory, which then goes to RemoveDirectoryW.
        if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
    }
    RemoveDirectoryW(m_path.c_str());
}

std::vector<std::wstring> ScratchFolder::Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((m_path + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}
