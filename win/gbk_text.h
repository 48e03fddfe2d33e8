// GBK (code page 936) <-> UTF-16, always through code page 936 explicitly, so
// Chinese text shows right whatever the system's ANSI code page is. The module
// sets and draws text through the wide calls only.
#pragma once

#include <windows.h>

#include <string>

std::wstring GbkToWide(const std::string& gbk);
std::string WideToGbk(const std::wstring& wide);

void SetWindowTextGbk(HWND hwnd, const std::string& gbk);
std::string GetWindowTextGbk(HWND hwnd);
void SetDlgItemTextGbk(HWND dialog, int id, const std::string& gbk);
std::string GetDlgItemTextGbk(HWND dialog, int id);
// TextOutW of GBK text.
void TextOutGbk(HDC dc, int x, int y, const std::string& gbk);
