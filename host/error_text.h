// A field of a market file as an error message quotes it: one line that any
// console, log or message box shows whole, however the field was made.
#pragma once

#include <cstddef>
#include <string>

// The longest part of a field an error quotes, in characters.
constexpr size_t kQuotedFieldChars = 80;

// The field between single quotes, at most kQuotedFieldChars characters of
// it, with a backslash, a control character (NUL, CR, LF, tab, ...), DEL,
// the C1 controls, the line and paragraph separators and every byte that is
// no part of a UTF-8 character written as an escape (\\, \r, \n, \t, \xNN
// for the others, byte by byte). A longer field is followed by "... (N bytes)".
std::string QuoteField(const std::string& field);
