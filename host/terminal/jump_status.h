// The status-bar line the terminal shows for a jump request. Portable.
#pragma once

#include <string>

// UTF-8 text naming the stock's code and market. The code is read up to
// its terminator but never past 16 bytes; bytes that are not printable ASCII
// show as '?', and a null code as "-".
std::string JumpStatusText(const char* code, int market);
