#include "dialog/settings_store.h"

#include <windows.h>

#include "win/error_report.h"
#include "win/replace_file.h"
#include "win/settings_location.h"

namespace {

// Another program (an editor saving, a backup, a virus scanner) holds the
// file for a moment: about a quarter of a second of tries before the window
// gives up on it.
constexpr int kReadTries = 6;
constexpr DWORD kReadPause = 50;

constexpr const wchar_t* kAsideSuffix = L".bad";
constexpr const char* kMovedAsideNotice = "设置文件无法读取，已改用默认值并备份";

}  // namespace

SettingsStore::SettingsStore(std::wstring file) : m_file(std::move(file)) {}

SettingsStore::FileState SettingsStore::ReadNow(std::string& bytes, SettingsText& text) {
    std::wstring error;
    SettingsRead read = SettingsRead::Failed;
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        if (attempt) Sleep(kReadPause);
        error.clear();
        read = ReadSettingsBytes(m_file, kSettingsFileMaxBytes, bytes, error);
        if (read != SettingsRead::Failed) break;
    }
    switch (read) {
        case SettingsRead::Missing:
            text = SettingsText{};
            return FileState::Missing;
        case SettingsRead::TooLarge:
            text = SettingsText{};
            text.readable = false;
            return FileState::Unreadable;
        case SettingsRead::Failed:
            ReportError(m_writing ? L"WriteSettings" : L"LoadSettings", error.c_str());
            return FileState::Held;
        case SettingsRead::Read:
            break;
    }
    text = DecodeSettingsText(bytes);
    if (!text.readable) return FileState::Unreadable;
    // An empty file holds nothing to keep: it is written whole, as a
    // missing one.
    return IsBlankSettingsText(text) ? FileState::Missing : FileState::Read;
}

bool SettingsStore::WriteBytes(const std::string& bytes) {
    std::wstring error;
    if (!MakeSettingsFolder(m_file, error) || !WriteFileReplacing(m_file, bytes, error)) {
        // The choices stay in the window; the next change tries again.
        ReportError(L"WriteSettings", error.c_str());
        return false;
    }
    return true;
}

bool SettingsStore::ReplaceUnreadable(const WindowSettings& settings) {
    std::wstring error;
    if (!MoveSettingsAside(m_file, kAsideSuffix, error)) {
        // Never written over: the file stays for the user to mend.
        ReportError(L"LoadSettings", error.c_str());
        return false;
    }
    ReportError(L"LoadSettings",
                L"the settings file cannot be read; the window uses the defaults and keeps the "
                L"file as quillmark.ini.bad");
    if (!m_noticeGiven) m_notice = true;
    return WriteBytes(SerializeWindowSettings(settings));
}

void SettingsStore::Load() {
    if (!Remembers()) return;
    std::string bytes;
    SettingsText text;
    switch (ReadNow(bytes, text)) {
        case FileState::Read:
            m_read = ParseWindowSettings(text);
            break;
        case FileState::Missing:
            m_read = WindowSettings{};
            WriteBytes(SerializeWindowSettings(m_read));
            break;
        case FileState::Unreadable:
            // What could be read of it, key by key.
            m_read = ParseWindowSettings(text);
            m_held = !ReplaceUnreadable(m_read);
            break;
        case FileState::Held:
            m_read = WindowSettings{};
            m_held = true;
            break;
    }
    m_base = m_read;
}

void SettingsStore::StartWriting(const WindowSettings& shown) {
    if (!Remembers()) return;
    m_writing = true;
    if (m_held) {
        // The defaults the window shows are no choice of the user's: only
        // what changes from here on is written.
        m_base = shown;
        return;
    }
    Save(shown);
}

void SettingsStore::Save(const WindowSettings& shown) {
    if (!m_writing || !Remembers() || shown == m_base) return;
    std::string bytes;
    SettingsText text;
    std::string out;
    switch (ReadNow(bytes, text)) {
        case FileState::Held:
            // Tried again at the next change.
            return;
        case FileState::Unreadable:
            if (!ReplaceUnreadable(shown)) return;
            m_base = shown;
            m_held = false;
            return;
        case FileState::Missing:
            out = SerializeWindowSettings(shown);
            break;
        case FileState::Read:
            WriteChangedKeys(text, m_base, shown);
            out = EncodeSettingsText(text);
            break;
    }
    if (out != bytes && !WriteBytes(out)) return;
    m_base = shown;
    m_held = false;
}

std::string SettingsStore::TakeNotice() {
    if (!m_notice) return std::string();
    m_notice = false;
    m_noticeGiven = true;
    return kMovedAsideNotice;
}
