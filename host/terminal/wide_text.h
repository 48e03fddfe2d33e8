// Text conversions of the terminal: UTF-8 (its own texts and arguments),
// GBK (the module's records, always code page 936) and UTF-16 (Win32).
#pragma once

#include <string>

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
std::wstring GbkToWide(const std::string& gbk);
