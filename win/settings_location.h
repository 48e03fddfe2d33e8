// Where the per-user settings file lives and how its bytes are read: the
// folder named by QUILLMARK_SETTINGS_DIR when that is set (tests point it
// elsewhere), else %APPDATA%\Quillmark.
#pragma once

#include <cstddef>
#include <string>

constexpr const wchar_t* kSettingsDirVariable = L"QUILLMARK_SETTINGS_DIR";
constexpr const wchar_t* kSettingsFileName = L"quillmark.ini";

// The full path of the settings file, or empty (with `error`) when neither
// the variable nor the user's roaming application-data folder gives one.
std::wstring FindSettingsFile(std::wstring& error);

// Creates the folder that holds `file` when it is missing (its own parent
// must exist). False, with the system's message, when it cannot be made.
bool MakeSettingsFolder(const std::wstring& file, std::wstring& error);

enum class SettingsRead { Read, Missing, TooLarge, Failed };

// Reads the whole file into `bytes` when it holds at most `maxBytes`;
// nothing larger is read. `error` says what failed.
SettingsRead ReadSettingsBytes(const std::wstring& file, std::size_t maxBytes, std::string& bytes,
                               std::wstring& error);

// Moves `file` to the same name with `suffix` added, replacing a file left
// there before. False, with the system's message, when it cannot be moved.
bool MoveSettingsAside(const std::wstring& file, const wchar_t* suffix, std::wstring& error);
