/*
 * Converts between GBK and UTF-16 and builds the window, dialog and drawing helpers on those two
 * conversions. Each converter asks the system for the length first, then fills a string of exactly
 * that size. Empty input and a failed length query both give an empty string.
 */
#include "win/gbk_text.h"

#include <vector>

namespace {
constexpr UINT kGbk = 936;
}

std::wstring GbkToWide(const std::string& gbk) {
    if (gbk.empty()) return std::wstring();
    // Passing the length instead of -1 keeps the terminator out of the count and converts zeros
    // inside the text.
    const int n =
        MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()), &wide[0], n);
    return wide;
}

std::string WideToGbk(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int n = WideCharToMultiByte(kGbk, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                      0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string gbk(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(kGbk, 0, wide.data(), static_cast<int>(wide.size()), &gbk[0], n, nullptr,
                        nullptr);
    return gbk;
}

void SetWindowTextGbk(HWND hwnd, const std::string& gbk) {
    SetWindowTextW(hwnd, GbkToWide(gbk).c_str());
}

std::string GetWindowTextGbk(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    if (n <= 0) return std::string();
    std::vector<wchar_t> buf(static_cast<size_t>(n) + 1, L'\0');
    // The length asked for above can be larger than the real text, so the count returned here
    // decides how much is kept.
    const int got = GetWindowTextW(hwnd, buf.data(), n + 1);
    return WideToGbk(std::wstring(buf.data(), got > 0 ? static_cast<size_t>(got) : 0));
}

void SetDlgItemTextGbk(HWND dialog, int id, const std::string& gbk) {
    SetWindowTextGbk(GetDlgItem(dialog, id), gbk);
}

std::string GetDlgItemTextGbk(HWND dialog, int id) {
    return GetWindowTextGbk(GetDlgItem(dialog, id));
}

void TextOutGbk(HDC dc, int x, int y, const std::string& gbk) {
    const std::wstring wide = GbkToWide(gbk);
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}
