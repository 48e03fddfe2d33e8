// The one text codec of our Windows code: GBK (code page 936) and UTF-8 to
// and from UTF-16, always through the code page named, so Chinese text shows
// right whatever the system's ANSI code page is. The module sets and draws
// text through the wide calls only. (The portable engine side converts with
// host/text_codec.h, which needs no Windows.)
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

std::wstring GbkToWide(const std::string& gbk);
std::string WideToGbk(const std::wstring& wide);
// A fixed field of at most `length` bytes, ending at its first zero byte if
// it has one: a record's name is read within its field, never past it.
std::wstring GbkFieldToWide(const char* field, size_t length);

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

void SetWindowTextGbk(HWND hwnd, const std::string& gbk);
std::string GetWindowTextGbk(HWND hwnd);
void SetDlgItemTextGbk(HWND dialog, int id, const std::string& gbk);
std::string GetDlgItemTextGbk(HWND dialog, int id);
// TextOutW of GBK text.
void TextOutGbk(HDC dc, int x, int y, const std::string& gbk);
