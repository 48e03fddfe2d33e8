/*
 * Turns debug-print exceptions into stored text lines that a test can count or dump. The
 * constructor registers a static handler, which reaches the object through a global pointer,
 * decodes the exception record to a wide string and passes it to Record. Writers and readers share
 * the line list under one mutex, and the readers work on a copy.
 */
#include "tests/win32/debug_output_capture.h"

namespace {

constexpr DWORD kDebugPrint = 0x40010006;      // DBG_PRINTEXCEPTION_C
constexpr DWORD kDebugPrintWide = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C

DebugOutputCapture* g_capture = nullptr;

std::wstring FromAnsi(const char* text, size_t length) {
    if (!text || length == 0) return std::wstring();
    // The explicit length keeps the terminator out of the count, so n is exactly the size of the
    // result.
    const int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), &wide[0], n);
    return wide;
}

// Both records carry the length with the terminator, then the text.
std::wstring LineOf(const EXCEPTION_RECORD& record, bool wide) {
    if (record.NumberParameters < 2 || !record.ExceptionInformation[1]) return std::wstring();
    size_t length = static_cast<size_t>(record.ExceptionInformation[0]);
    // Drops the terminator: "abc" arrives as 4 and becomes 3.
    if (length > 0) --length;
    if (wide) {
        return std::wstring(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]),
                            length);
    }
    return FromAnsi(reinterpret_cast<const char*>(record.ExceptionInformation[1]), length);
}

}  // namespace

DebugOutputCapture::DebugOutputCapture() {
    // Set before registration, so the handler's first call already finds the object.
    g_capture = this;
    m_handler = AddVectoredExceptionHandler(1, &DebugOutputCapture::Handler);
}

DebugOutputCapture::~DebugOutputCapture() {
    if (m_handler) RemoveVectoredExceptionHandler(m_handler);
    g_capture = nullptr;
}

LONG CALLBACK DebugOutputCapture::Handler(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
    if (record && g_capture) {
        const bool wide = record->ExceptionCode == kDebugPrintWide;
        if (wide || record->ExceptionCode == kDebugPrint)
            g_capture->Record(LineOf(*record, wide), wide);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void DebugOutputCapture::Record(std::wstring line, bool wide) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Goes by order alone, without comparing text: wide "a", narrow "a", narrow "b" stores "a" and
    // "b".
    if (!wide && m_narrowEchoDue) {
        m_narrowEchoDue = false;
        return;
    }
    m_narrowEchoDue = wide;
    m_lines.push_back(std::move(line));
}

std::vector<std::wstring> DebugOutputCapture::Lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

int DebugOutputCapture::CountContaining(std::initializer_list<std::wstring> parts) const {
    int count = 0;
    for (const std::wstring& line : Lines()) {
        bool all = true;
        // With no parts, every line counts.
        for (const std::wstring& part : parts) all = all && line.find(part) != std::wstring::npos;
        count += all;
    }
    return count;
}

std::string DebugOutputCapture::Dump() const {
    std::string text;
    for (const std::wstring& line : Lines()) {
        for (wchar_t c : line) text += c < 128 ? static_cast<char>(c) : '?';
        // Ends each line with one newline, so even a single empty line differs from no output.
        if (line.empty() || line.back() != L'\n') text += '\n';
    }
    return text.empty() ? "(no debug output)" : text;
}
