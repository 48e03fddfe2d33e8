// One way to report an error that was caught and handled: a line through
// OutputDebugStringW, which a debugger or a debug-output monitor shows and
// which costs nothing when no one listens. Nothing caught is ever dropped
// without one.
#pragma once

// Reports the exception now being handled: the module this code is linked
// into, `where` it was caught, and what was thrown (its what() text, or that
// it was of an unknown type). Call it from inside a catch block. It allocates
// nothing (the error may be an exhausted heap) and never throws.
void ReportCaughtException(const wchar_t* where) noexcept;

// Reports an error that is no exception, in the same form.
void ReportError(const wchar_t* where, const wchar_t* what) noexcept;
