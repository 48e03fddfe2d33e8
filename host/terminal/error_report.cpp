/*
 * Sorts the standard error handle by its Win32 file type and shows UTF-8 messages in a modal box
 * without an owner window.
 */
#include "host/terminal/error_report.h"

#include <windows.h>

#include "win/gbk_text.h"

bool StandardErrorIsCaptured() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // Null means the process has no such handle.
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(error);
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_DISK;
}

void ShowErrorBox(const std::string& message) {
    MessageBoxW(nullptr, Utf8ToWide(message).c_str(), L"Quillmark 终端",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
