// The settings file of this module: found once, on first use after the
// module is loaded, and kept until it is unloaded.
#pragma once

#include <string>

// The path to read and write, or empty when there is none (reported once):
// the window then opens with its defaults and remembers nothing.
const std::wstring& SettingsPath();
