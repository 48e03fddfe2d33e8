// UTF-8 and GBK (code page 936) conversion for the host side.
#pragma once

#include <cstddef>
#include <string>

// False when the text is not valid UTF-8 or has a character GBK lacks.
bool Utf8ToGbk(const std::string& utf8, std::string& gbk);
bool GbkToUtf8(const std::string& gbk, std::string& utf8);
// Cuts GBK text to at most maxBytes without splitting a two-byte character.
std::string CutGbk(const std::string& gbk, size_t maxBytes);
// GBK text as UTF-8 for display; bytes that are no GBK character become '?'.
std::string GbkToUtf8Lossy(const std::string& gbk);
// True for well-formed UTF-8 (no overlong forms, surrogates or code points
// past U+10FFFF), the same on every platform.
bool IsUtf8(const char* text, size_t size);
