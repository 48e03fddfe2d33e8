// Records, while it lives, every line this process writes with
// OutputDebugString. The system raises a debug-print exception for each line;
// a vectored exception handler sees it first and lets the system's own
// handling go on unchanged, so what is recorded is the real output.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    std::vector<std::wstring> Lines() const;
    // The lines that contain every one of `parts`.
    int CountContaining(std::initializer_list<std::wstring> parts) const;
    // All lines in one text, for a failure message.
    std::string Dump() const;

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* pointers);
    void Record(std::wstring line, bool wide);

    PVOID m_handler = nullptr;
    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
    // A wide line is raised again as a narrow one by some systems' fallback:
    // that copy is not a line of its own.
    bool m_narrowEchoDue = false;
};
