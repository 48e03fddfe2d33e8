// The remembered choices through quillmark.dll as a host loads it: a fixture
// that gives each test a settings folder of its own, loads the module and
// shows its window as the terminal does, and the few helpers the settings
// tests share.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/module_library.h"
#include "tests/win32/harden_support.h"

namespace settingstest {

inline constexpr wchar_t kSettingsVariable[] = L"QUILLMARK_SETTINGS_DIR";

// A folder of its own for each test of this process.
inline std::wstring TempFolder() {
    static int tests = 0;
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    return std::wstring(base) + L"quillmark-settings-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(++tests);
}

inline void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

inline std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline int PickerYmd(HWND dialog, int id) {
    SYSTEMTIME st{};
    SendDlgItemMessageW(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// A date picked as a user picks it: the control's new date, then its
// notification to the dialog.
inline void PickDate(HWND dialog, int id, int ymd) {
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = GetDlgItem(dialog, id);
    change.nmhdr.idFrom = static_cast<UINT_PTR>(id);
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st.wYear = static_cast<WORD>(ymd / 10000);
    change.st.wMonth = static_cast<WORD>(ymd / 100 % 100);
    change.st.wDay = static_cast<WORD>(ymd % 100);
    SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&change.st));
    SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
}

inline int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

inline bool Checked(HWND dialog, int id) {
    return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

inline std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class SettingsDll : public ::testing::Test {
protected:
    void SetUp() override {
        m_market = MakeSmallMarket(TodayYmd());
        ServeMarket(&m_market);
        m_folder = TempFolder();
        RemoveTree(m_folder);
        UseFolder(m_folder);
    }
    void TearDown() override {
        Unload();
        ServeMarket(nullptr);
        SetEnvironmentVariableW(kSettingsVariable, nullptr);
        RemoveTree(m_folder);
    }

    // The module reads the variable once per load, on its first window.
    static void UseFolder(const std::wstring& folder) {
        SetEnvironmentVariableW(kSettingsVariable, folder.c_str());
    }
    std::wstring File() const { return m_folder + L"\\quillmark.ini"; }

    // Loads the module and shows its window as the terminal does; false
    // with the reason.
    ::testing::AssertionResult Load() {
        std::string error;
        m_module = ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error);
        if (!m_module) return ::testing::AssertionFailure() << error;
        m_module->initModule("", "");
        m_module->registerCallBack(&MarketDataFunc, &RecordingJumpFunc);
        m_module->setScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
        m_module->showFunc(nullptr);
        PumpPending();
        m_window = FindFundFlowWindow();
        if (!m_window) return ::testing::AssertionFailure() << "no window titled 大资金流向";
        return ::testing::AssertionSuccess();
    }
    // Lets go of the window and unloads the module, as the host does on exit.
    void Unload() {
        if (m_module) m_module->unInitModule();
        PumpPending();
        m_module.reset();
        m_window = nullptr;
    }
    HWND Window() const { return m_window; }

    Market m_market;
    std::wstring m_folder;
    std::unique_ptr<ModuleLibrary> m_module;
    HWND m_window = nullptr;
};

}  // namespace settingstest
