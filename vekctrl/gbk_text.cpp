/*
 * Measures with one conversion call and fills a string of that size with a second; null, empty,
 * oversized or failing input gives an empty string.
 */
#include "vekctrl/gbk_text.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace vek {

std::wstring GbkToWide(const char* text, size_t length) {
    if (!text || length == 0) return std::wstring();
    const void* zero = std::memchr(text, 0, length);
    if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - text);
    if (length == 0 || length > static_cast<size_t>(INT_MAX)) return std::wstring();
    // MultiByteToWideChar counts in int and adds no terminator when given a length.
    const int n = static_cast<int>(length);
    const int wide = MultiByteToWideChar(936, 0, text, n, nullptr, 0);
    if (wide <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(936, 0, text, n, &out[0], wide);
    return out;
}

}  // namespace vek
