/*
 * Looks up the settings path on first call and caches it.
 */
#include "module/settings_path.h"

#include "win/error_report.h"
#include "win/settings_location.h"

const std::wstring& SettingsPath() {
    // An empty result is kept too: a failed search is not repeated.
    static const std::wstring path = [] {
        std::wstring error;
        std::wstring found = FindSettingsFile(error);
        if (found.empty()) ReportError(L"SettingsPath", error.c_str());
        return found;
    }();
    return path;
}
