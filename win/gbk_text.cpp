/*
 * Converts text between GBK or UTF-8 bytes and UTF-16, and carries GBK text to and from windows
 * through the wide calls. The conversions all end in ToWide or FromWide; the window, dialog and
 * drawing helpers build on the GBK pair. A failed conversion gives an empty string, with no error
 * reported.
 */
#include "win/gbk_text.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr UINT kGbk = 936;

std::wstring ToWide(UINT codePage, const char* text, size_t length) {
    if (!text || length == 0 || length > static_cast<size_t>(INT_MAX)) return std::wstring();
    const int bytes = static_cast<int>(length);
    // The first call only measures. With an explicit length no terminator is counted, and zeros
    // inside the text are converted too.
    const int n = MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text, bytes, &wide[0], n);
    return wide;
}

std::string FromWide(UINT codePage, const std::wstring& wide) {
    if (wide.empty() || wide.size() > static_cast<size_t>(INT_MAX)) return std::string();
    const int chars = static_cast<int>(wide.size());
    const int n =
        WideCharToMultiByte(codePage, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), chars, &text[0], n, nullptr, nullptr);
    return text;
}

}  // namespace

std::wstring GbkToWide(const std::string& gbk) { return ToWide(kGbk, gbk.data(), gbk.size()); }

std::string WideToGbk(const std::wstring& wide) { return FromWide(kGbk, wide); }

std::wstring GbkFieldToWide(const char* field, size_t length) {
    if (!field) return std::wstring();
    // The five bytes "AB\0xy" are cut to length 2 and give L"AB"; a full field without a zero
    // keeps its whole length.
    if (const void* zero = std::memchr(field, 0, length))
        length = static_cast<size_t>(static_cast<const char*>(zero) - field);
    return ToWide(kGbk, field, length);
}

std::wstring Utf8ToWide(const std::string& utf8) {
    return ToWide(CP_UTF8, utf8.data(), utf8.size());
}

std::string WideToUtf8(const std::wstring& wide) { return FromWide(CP_UTF8, wide); }

void SetWindowTextGbk(HWND hwnd, const std::string& gbk) {
    SetWindowTextW(hwnd, GbkToWide(gbk).c_str());
}

std::string GetWindowTextGbk(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    if (n <= 0) return std::string();
    std::vector<wchar_t> buf(static_cast<size_t>(n) + 1, L'\0');
    // The length asked for earlier may exceed what is copied, so `got` sets the size and no
    // padding zeros reach the result.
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
    // The count is in UTF-16 units, not GBK bytes: a two-byte Chinese character counts as one.
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}
