// The period combo: the dates it puts into the pickers and the statistics,
// and the pickers enabled only for the custom range.
#include <gtest/gtest.h>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "tests/win32/dialog_test_support.h"

namespace {

// Opens the dialog on a fixed date, picks entries of the period combo and compares the dates that
// arrive in the pickers, in the dialog and in its statistics. No query is run: choosing a fixed
// period is enough to set all three, while the custom entry leaves the dates alone and only
// unlocks the pickers. The last test locks and unlocks the controls directly, as around a query,
// and checks that the pickers come back only for the custom range. Dates are compared as YYYYMMDD
// numbers.
struct PeriodCase {
    int today;
    // The index of the combo entry, which is also the period number PeriodDates takes.
    int period;
    int start;  // the expected first day of the period
};

// GoogleTest prints a failing case with this operator, which it finds because it shares a
// namespace with PeriodCase.
std::ostream& operator<<(std::ostream& os, const PeriodCase& c) {
    return os << c.today << " period " << c.period << " -> " << c.start;
}

class PeriodComboTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodComboTest, PickersAndStatisticsGetThePeriodsDates) {
    const PeriodCase& c = GetParam();
    auto dialog = OpenDialog(c.today);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, c.period);

    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_START_PICKER))), c.start);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_END_PICKER))), c.today);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodStart(*dialog)), c.start);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::PeriodEnd(*dialog)), c.today);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodStart), c.start);
    // The statistics hold the end of the data apart from the end of the period. For the periods
    // tested here both are the opening date; a custom range may end earlier.
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmDataEnd), c.today);
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodEnd), c.today);
    // The engine's own table of the same period agrees with the dialog.
    EXPECT_EQ(HostTimeToDate(PeriodDates(c.today, c.period).start), c.start);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)));
}

// The opening day counts as part of the period: a week from 15 June starts 6 days back, on the
// 9th, and a year starts on 16 June 2009. Months have no fixed length: one month goes back 30 days
// from 15 June but 31 from 20 January and from 10 March. The January dates cross a year's end and
// the March ones a 29 February.
INSTANTIATE_TEST_SUITE_P(
    OpeningDates, PeriodComboTest,
    ::testing::Values(PeriodCase{20100615, 0, 20100615}, PeriodCase{20100615, 1, 20100609},
                      PeriodCase{20100615, 2, 20100516}, PeriodCase{20100615, 3, 20100316},
                      PeriodCase{20100615, 4, 20091216}, PeriodCase{20100615, 5, 20090616},
                      PeriodCase{20110120, 0, 20110120}, PeriodCase{20110120, 1, 20110114},
                      PeriodCase{20110120, 2, 20101220}, PeriodCase{20110120, 3, 20101019},
                      PeriodCase{20110120, 4, 20100718}, PeriodCase{20110120, 5, 20100121},
                      PeriodCase{20120310, 0, 20120310}, PeriodCase{20120310, 1, 20120304},
                      PeriodCase{20120310, 2, 20120208}, PeriodCase{20120310, 3, 20111210},
                      PeriodCase{20120310, 4, 20110908}, PeriodCase{20120310, 5, 20110311},
                      // Trading days: which they are only the run finds out, so
                      // before it both dates are the opening date.
                      PeriodCase{20120310, 7, 20120310}, PeriodCase{20120310, 8, 20120310},
                      PeriodCase{20120310, 9, 20120310}, PeriodCase{20120310, 10, 20120310},
                      PeriodCase{20120310, 11, 20120310}));

TEST(PeriodCombo, CustomRangeOnlyEnablesThePickersAndKeepsTheirDates) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    // Moves the start away from the opening date first. Otherwise dates that were kept and dates
    // that were reset to the opening day would look the same.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLast3Months);
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodCustom);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)));
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_START_PICKER))), 20100316);
    EXPECT_EQ(SystemTimeYmd(PickerDate(GetDlgItem(hwnd, IDC_END_PICKER))), 20100615);
    // The statistics keep the dates of the last fixed period.
    EXPECT_EQ(HostTimeToDate(DialogTestAccess::Statistics(*dialog)->m_tmPeriodStart), 20100316);

    // Going back to a fixed period must lock the pickers again.
    ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastWeek);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)));
}

TEST(PeriodCombo, EnablingAfterAQueryFollowsThePeriod) {
    auto dialog = OpenDialog(20100615);
    ASSERT_TRUE(dialog);
    HWND hwnd = dialog->GetSafeHwnd();
    // One fixed period and the custom one, since the pickers' state after unlocking depends on
    // which is chosen.
    for (int period : {kPeriodLastMonth, kPeriodCustom}) {
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, period);
        DialogTestAccess::EnableQueryControls(*dialog, FALSE);
        // The dialog's own input flag is checked beside the controls, because messages such as
        // mouse clicks on the chart do not pass through a disabled control.
        EXPECT_FALSE(DialogTestAccess::AcceptsInput(*dialog));
        for (int id :
             {IDC_QUERY_BUTTON, IDC_BACK_BUTTON, IDC_INDICATOR_COMBO, IDC_LIST_RADIO,
              IDC_CHART_RADIO, IDC_DAILY_RADIO, IDC_PERIOD_COMBO, IDC_START_PICKER, IDC_END_PICKER})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, id))) << id;
        DialogTestAccess::EnableQueryControls(*dialog, TRUE);
        EXPECT_TRUE(DialogTestAccess::AcceptsInput(*dialog));
        // The pickers are left out of this list: unlocking must not enable them blindly, so they
        // are checked against the period below.
        for (int id : {IDC_QUERY_BUTTON, IDC_BACK_BUTTON, IDC_INDICATOR_COMBO, IDC_LIST_RADIO,
                       IDC_CHART_RADIO, IDC_DAILY_RADIO, IDC_PERIOD_COMBO})
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, id))) << id;
        const bool custom = period == kPeriodCustom;
        // IsWindowEnabled returns a BOOL, in which any nonzero value means enabled, so it is
        // turned into a bool before the comparison.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hwnd, IDC_START_PICKER)) != FALSE, custom);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hwnd, IDC_END_PICKER)) != FALSE, custom);
    }
}

}  // namespace
