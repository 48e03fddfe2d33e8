// The system's text for an error code, for messages the user reads.
#pragma once

#include <windows.h>

#include <string>

// Without its line end; "error N" when the system has no text for `code`.
std::wstring SystemMessage(DWORD code);
