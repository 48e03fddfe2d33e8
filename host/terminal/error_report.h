// Where the terminal's startup errors go: always one line on standard error;
// a message box as well when that line may reach no one.
#pragma once

#include <string>

// True when standard error goes to a pipe or a file, where a program or a
// log reads it (the tests, scripts): no box is needed there, and one would
// wait for a click that never comes. A console, a terminal or no standard
// error at all (a program started from the desktop) is read by a person,
// or by nobody: the box is shown.
bool StandardErrorIsCaptured();

// A modal box with `message` (UTF-8) and an error icon.
void ShowErrorBox(const std::string& message);
