// Writes a whole file so that readers see either the old file or the new one,
// never a part: the bytes go to a temporary file in the same folder, which is
// flushed and then renamed over the target. A failure (no space, no rights,
// a missing folder) leaves the target as it was and no temporary file behind.
#pragma once

#include <string>

// True when `path` now holds exactly `bytes`. On failure `error` holds the
// system's message for what went wrong and `failure`, when given, its code:
// ERROR_SHARING_VIOLATION when another program holds the target open.
// The temporary name is short, so any name the folder takes can be written.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes, std::wstring& error,
                        unsigned long* failure = nullptr);
