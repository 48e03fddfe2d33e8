// GBK (code page 936) to UTF-16, whatever the system's ANSI code page is.
#pragma once

#include <cstddef>
#include <string>

namespace vek {

// Converts at most `length` bytes of GBK text (stopping at a zero byte).
std::wstring GbkToWide(const char* text, size_t length);
inline std::wstring GbkToWide(const std::string& text) {
    return GbkToWide(text.data(), text.size());
}

}  // namespace vek
