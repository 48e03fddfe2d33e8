/*
 * Looks up the system's text for an error code, trims its end and falls back to the number.
 */
#include "win/system_message.h"

#include <cwchar>

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    // No arguments are passed, so IGNORE_INSERTS must leave markers such as %1 unexpanded.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message;
    if (length && text) {
        message.assign(text, length);
        // A text of nothing but these characters ends up empty and gets the number below.
        while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                    message.back() == L' ' || message.back() == L'.'))
            message.pop_back();
    }
    if (text) LocalFree(text);
    if (message.empty()) {
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"error %lu", static_cast<unsigned long>(code));
        message = buffer;
    }
    return message;
}
