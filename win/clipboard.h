// Unicode text onto the clipboard, for copies the user pastes elsewhere.
#pragma once

#include <windows.h>

#include <string>

// Replaces the clipboard's contents with `text` as CF_UNICODETEXT, owned by
// `owner`. Another program may hold the clipboard for a moment, so opening it
// is tried a few times. False when the text could not be put there, with the
// reason in `error`; the clipboard's block is freed then.
bool PutClipboardText(HWND owner, const std::wstring& text, std::wstring& error);

// The clipboard's CF_UNICODETEXT, or false when it holds none or cannot be
// opened.
bool ReadClipboardText(HWND owner, std::wstring& text);
