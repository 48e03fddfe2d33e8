// CTime::GetCurrentTime is declared before <windows.h> makes the name a macro.
#include "engine/local_time.h"
// The rest in the usual order.
#include <windows.h>

#include "hostapi/opening_date.h"
#include "module/opening_date.h"
#include "win/error_report.h"

namespace {

// A strict YYYY-MM-DD that names a real day the C runtime's calendar holds:
// the day's local midnight must read back as the same day.
bool ParseHostDate(const char* text, int& ymd) {
    for (int i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
    }
    if (text[10] != '\0') return false;
    auto number = [&](int at, int digits) {
        int v = 0;
        for (int i = at; i < at + digits; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const CTime midnight(year, month, day);
    const int wanted = year * 10000 + month * 100 + day;
    if (month < 1 || month > 12 || day < 1 || midnight.GetTime() <= 0 ||
        midnight.ToYmd() != wanted) {
        return false;
    }
    ymd = wanted;
    return true;
}

}  // namespace

int OpeningDate() {
    char value[16] = {};
    const DWORD length = GetEnvironmentVariableA(kOpeningDateVariable, value, sizeof value);
    if (length == 0) return (CTime::GetCurrentTime)().ToYmd();  // not set: a terminal's case
    int ymd = 0;
    if (length < sizeof value && ParseHostDate(value, ymd)) return ymd;
    ReportError(L"OpeningDate",
                L"QUILLMARK_TODAY names no date the window can open on; the local date is used");
    return (CTime::GetCurrentTime)().ToYmd();
}
