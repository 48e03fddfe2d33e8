// The date the module's window opens on: the host process's own date from
// its environment when it names a day the window's calendar holds, the
// local date otherwise.
// CTime::GetCurrentTime is declared before <windows.h> makes the name a macro.
#include "engine/local_time.h"
// The rest in the usual order.
#include <gtest/gtest.h>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "hostapi/opening_date.h"
#include "module/kx_exports.h"
#include "module/module_state.h"
#include "module/opening_date.h"
#include "tests/win32/dialog_test_support.h"

namespace {

// Sets the variable for one test and removes it afterwards.
class HostDate {
public:
    explicit HostDate(const char* value) { SetEnvironmentVariableA(kOpeningDateVariable, value); }
    ~HostDate() { SetEnvironmentVariableA(kOpeningDateVariable, nullptr); }
};

int LocalToday() { return (CTime::GetCurrentTime)().ToYmd(); }

// The local date, read around `read` so that a midnight in between passes.
template <typename Read>
void ExpectLocalDate(Read read) {
    const int before = LocalToday();
    const int got = read();
    const int after = LocalToday();
    EXPECT_TRUE(got == before || got == after) << got;
}

TEST(OpeningDate, IsTheLocalDateWhenTheHostStatesNone) {
    SetEnvironmentVariableA(kOpeningDateVariable, nullptr);
    ExpectLocalDate(OpeningDate);
}

TEST(OpeningDate, IsTheHostsDayWhenItStatesOne) {
    for (const auto& c : {std::pair<const char*, int>{"2024-01-12", 20240112},
                          {"2023-06-30", 20230630},
                          {"2024-02-29", 20240229},
                          {"1980-01-01", 19800101},
                          {"2037-12-31", 20371231}}) {
        HostDate date(c.first);
        EXPECT_EQ(OpeningDate(), c.second) << c.first;
    }
}

TEST(OpeningDate, IsTheLocalDateForAValueThatNamesNoDay) {
    for (const char* value :
         {"", "2024-1-12", "20240112", "2024-01-12 ", " 2024-01-12", "2024-01-1x", "2024/01/12",
          "2023-02-29", "2024-13-01", "2024-00-10", "2024-01-00", "2024-01-32", "0000-01-01",
          "9999-12-31", "2024-01-12-2024-01-12"}) {
        HostDate date(value);
        SCOPED_TRACE(value);
        ExpectLocalDate(OpeningDate);
    }
}

// Through the entry point the host calls: the window's periods end on the
// host's day.
TEST(OpeningDate, TheWindowOpensOnIt) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    HostDate date("2023-06-30");
    ASSERT_EQ(KX_ShowFunc(nullptr), 1);
    FundFlowDialog* dialog = GetModuleState().dialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogTestAccess::Today(*dialog), 20230630);
    HWND hwnd = dialog->GetSafeHwnd();
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, 2);  // one month
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_END_PICKER))), 20230630);
    KX_UnInitModule();
    PumpPending();
}

}  // namespace
