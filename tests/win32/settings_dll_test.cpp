// The remembered choices through quillmark.dll as a host loads it: what the
// window writes to its settings file, what it shows after the module is
// unloaded and loaded again, and what it makes of a damaged file, a
// placement off every monitor and a folder it cannot write to.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "dialog/resource.h"
#include "engine/window_settings.h"
#include "host/data_function.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/module_library.h"
#include "tests/win32/debug_output_capture.h"
#include "tests/win32/harden_support.h"
#include "tests/win32/settings_dll_fixture.h"

namespace {

using namespace settingstest;

TEST_F(SettingsDll, ChoicesComeBackAfterTheModuleIsLoadedAgain) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    // Period 6 is the choice that goes with dates of one's own: the start picker is expected
    // enabled with it after the reload, and disabled with period 3 in the next test.
    ChooseComboItem(w, IDC_PERIOD_COMBO, 6);
    PickDate(w, IDC_START_PICKER, 20240109);
    PickDate(w, IDC_END_PICKER, 20240311);
    ChooseComboItem(w, IDC_INDICATOR_COMBO, 1);
    ShowList(w);
    SetWindowPos(w, nullptr, 130, 90, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos does not run the move loop that a drag does, so the message that ends such a
    // drag is sent by hand.
    SendMessageW(w, WM_EXITSIZEMOVE, 0, 0);
    PumpPending();
    // Read back from the window instead of assumed from the numbers above, since the window may
    // adjust a size it is given.
    const RECT placed = WindowRect(w);

    // Written when they changed, not only when the window goes.
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.period, 6);
    EXPECT_EQ(written.customStart, 20240109);
    EXPECT_EQ(written.customEnd, 20240311);
    EXPECT_EQ(written.indicator, 1);
    EXPECT_EQ(written.displayMode, kDisplayModeList);
    EXPECT_TRUE(written.placement.set);
    EXPECT_EQ(written.placement.left, placed.left);
    EXPECT_EQ(written.placement.bottom, placed.bottom);

    Unload();
    // Without this check the second Load could find the old window and the test would pass without
    // anything being restored.
    ASSERT_EQ(FindFundFlowWindow(), nullptr);
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 6);
    EXPECT_EQ(PickerYmd(w, IDC_START_PICKER), 20240109);
    EXPECT_EQ(PickerYmd(w, IDC_END_PICKER), 20240311);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_START_PICKER)));
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 1);
    EXPECT_TRUE(Checked(w, IDC_LIST_RADIO));
    EXPECT_FALSE(Checked(w, IDC_CHART_RADIO));
    EXPECT_EQ(Text(WindowRect(w)), Text(placed));

    // The restored range is the one a query runs on.
    PressButton(w, IDC_QUERY_BUTTON);
    PumpPending();
    const WindowSnapshot seen = Inspect(w);
    EXPECT_EQ(seen.periodStart, 20240109);
    EXPECT_EQ(seen.periodEnd, 20240311);
}

// Each remembered choice is written the moment it is made, with no other
// message after it: one case per row of the message map that changes one.
struct MadeChoice {
    const char* name;
    void (*make)(HWND dialog);
    bool (*written)(const WindowSettings& settings);
};

void ClickRadio(HWND dialog, int id) {
    CheckRadioButton(dialog, IDC_LIST_RADIO, IDC_CHART_RADIO, 0);
    CheckDlgButton(dialog, IDC_DAILY_RADIO, BST_UNCHECKED);
    CheckDlgButton(dialog, id, BST_CHECKED);
    testsupport::ClickButton(dialog, id);
}

const MadeChoice kMadeChoices[] = {
    {"Period", [](HWND w) { ChooseComboItem(w, IDC_PERIOD_COMBO, 3); },
     [](const WindowSettings& s) { return s.period == 3; }},
    {"Statistic", [](HWND w) { ChooseComboItem(w, IDC_INDICATOR_COMBO, 1); },
     [](const WindowSettings& s) { return s.indicator == 1; }},
    {"ListRadio", [](HWND w) { ClickRadio(w, IDC_LIST_RADIO); },
     [](const WindowSettings& s) { return s.displayMode == kDisplayModeList; }},
    {"DailyRadio", [](HWND w) { ClickRadio(w, IDC_DAILY_RADIO); },
     [](const WindowSettings& s) { return s.displayMode == kDisplayModeDaily; }},
    {"StartDate", [](HWND w) { PickDate(w, IDC_START_PICKER, 20240109); },
     [](const WindowSettings& s) { return s.customStart == 20240109; }},
    {"EndDate", [](HWND w) { PickDate(w, IDC_END_PICKER, 20240311); },
     [](const WindowSettings& s) { return s.customEnd == 20240311; }},
};

class SettingsDllChoice : public SettingsDll, public ::testing::WithParamInterface<MadeChoice> {};

TEST_P(SettingsDllChoice, IsWrittenTheMomentItIsMade) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    // The dates are kept for the custom range.
    ChooseComboItem(w, IDC_PERIOD_COMBO, 6);
    ASSERT_FALSE(GetParam().written(ParseWindowSettings(ReadBytes(File()))));
    GetParam().make(w);
    EXPECT_TRUE(GetParam().written(ParseWindowSettings(ReadBytes(File()))));
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsDllChoice, ::testing::ValuesIn(kMadeChoices),
                         [](const ::testing::TestParamInfo<MadeChoice>& info) {
                             return info.param.name;
                         });

TEST_F(SettingsDll, FixedPeriodAndMaximisedWindowComeBack) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    ChooseComboItem(w, IDC_PERIOD_COMBO, 3);
    ShowWindow(w, SW_MAXIMIZE);
    PumpPending();
    ASSERT_TRUE(IsZoomed(w));
    // Read while the window is still open: maximising has to reach the file without the write that
    // comes at the end.
    EXPECT_TRUE(ParseWindowSettings(ReadBytes(File())).placement.maximised);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 3);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_START_PICKER)));
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_TRUE(Checked(w, IDC_CHART_RADIO));
}

// The items after the old ones: a period of trading days (近5日, 9) and
// 净占比 (4) are written as chosen and come back with the module loaded again,
// the pickers disabled as for the fixed periods.
TEST_F(SettingsDll, TradingDayPeriodAndNetAmountShareComeBack) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    ChooseComboItem(w, IDC_PERIOD_COMBO, 9);
    ChooseComboItem(w, IDC_INDICATOR_COMBO, 4);
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.period, 9);
    EXPECT_EQ(written.indicator, 4);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 9);
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 4);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_START_PICKER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_END_PICKER)));
    EXPECT_EQ(PickerYmd(w, IDC_END_PICKER), TodayYmd());
}

TEST_F(SettingsDll, TheDailyDisplayComesBack) {
    ASSERT_TRUE(Load());
    HWND w = Window();
    // BM_CLICK makes the button notify the dialog as a real click does; setting the check mark
    // alone would not.
    SendMessageW(GetDlgItem(w, IDC_DAILY_RADIO), BM_CLICK, 0, 0);
    PumpPending();
    EXPECT_EQ(ParseWindowSettings(ReadBytes(File())).displayMode, kDisplayModeDaily);
    Unload();
    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_TRUE(Checked(w, IDC_DAILY_RADIO));
    EXPECT_FALSE(Checked(w, IDC_CHART_RADIO));
    EXPECT_FALSE(Checked(w, IDC_LIST_RADIO));
}

// A press and release of the mouse on the middle of head `column` of the
// grid list display shows, as a user clicks it.
void ClickHead(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    RECT item{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                             reinterpret_cast<LPARAM>(&item)));
    // The middle of the head keeps the click away from the dividers at its edges, where a press
    // starts a resize. A head from 100 to 180 is clicked at x = 140.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // Both messages are in the queue before the header handles the press, so a handler that waits
    // for the release finds it.
    PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(header, WM_LBUTTONUP, 0, at);
    PumpPending();
}

std::wstring HeadText(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    // Zeroed, so a head that cannot be read comes back as an empty string, which the sort test
    // checks for.
    wchar_t text[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

// The sort arrow of a head's header item: HDF_SORTUP, HDF_SORTDOWN or 0.
int HeadArrow(HWND dialog, int column) {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(VisibleGridList(dialog), LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST_F(SettingsDll, GridSortComesBack) {
    constexpr int kColumn = 5;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    ClickHead(w, kColumn);  // descending
    ClickHead(w, kColumn);  // ascending
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.blockGrid.sortColumn, kColumn);
    EXPECT_TRUE(written.blockGrid.sortAscending);
    EXPECT_EQ(written.stockGrid.sortColumn, -1);
    const std::wstring marked = HeadText(w, kColumn);
    ASSERT_FALSE(marked.empty());
    Unload();

    ASSERT_TRUE(Load());
    w = Window();
    EXPECT_TRUE(Checked(w, IDC_LIST_RADIO));
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    EXPECT_EQ(HeadText(w, kColumn), marked);
    EXPECT_EQ(HeadArrow(w, kColumn), HDF_SORTUP);  // the ascending arrow
    const WindowSettings reopened = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(reopened.blockGrid.sortColumn, kColumn);
    EXPECT_TRUE(reopened.blockGrid.sortAscending);
}

int HeadWidth(HWND dialog, int column) {
    return static_cast<int>(
        SendMessageW(VisibleGridList(dialog), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

TEST_F(SettingsDll, ColumnWidthsTheUserDraggedComeBack) {
    constexpr int kDragged = 260;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ShowList(w);
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // A drag of the name column's divider, as the head sets it.
    SendMessageW(VisibleGridList(w), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(kDragged, 0));
    std::vector<int> shown;
    for (int k = 0; k < 10; ++k) shown.push_back(HeadWidth(w, k));
    Unload();  // the window's end writes what it shows
    // The base widths: the columns' own, with the one the user dragged; not
    // the widths the window stretched them to.
    std::vector<int> base = {40, kDragged};
    base.resize(10, 100);
    const WindowSettings written = ParseWindowSettings(ReadBytes(File()));
    EXPECT_EQ(written.blockGrid.columnWidths, base);
    ASSERT_GT(shown[2], base[2]) << "the window no longer stretches the columns";

    ASSERT_TRUE(Load());
    w = Window();
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // The same window size: the base with the dragged column is wider than
    // the window, so it comes back as it is.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(HeadWidth(w, k), base[k]) << "column " << k;
    EXPECT_EQ(HeadWidth(w, 1), kDragged);
}

// What the window of a fresh terminal shows.
void ExpectDefaults(HWND w, int today) {
    // The same values, period 0 and indicator 3, are expected in the rewritten file by the damage
    // test, so a changed default must be changed in both places.
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 0);
    EXPECT_EQ(ComboSelection(w, IDC_INDICATOR_COMBO), 3);
    EXPECT_TRUE(Checked(w, IDC_CHART_RADIO));
    EXPECT_EQ(PickerYmd(w, IDC_START_PICKER), today);
}

struct DamagedFile {
    const char* name;
    std::string bytes;
    bool present;
    bool movedAside;  // kept as quillmark.ini.bad
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SettingsDllDamage : public SettingsDll, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsDllDamage, GivesDefaultsAndIsRewrittenClean) {
    const DamagedFile& damage = GetParam();
    if (damage.present) {
        CreateDirectoryW(m_folder.c_str(), nullptr);
        WriteBytes(File(), damage.bytes);
    }
    ASSERT_TRUE(Load());
    ExpectDefaults(Window(), TodayYmd());
    // Rewritten at once, while the window is open, in its clean form.
    const std::string now = ReadBytes(File());
    const WindowSettings read = ParseWindowSettings(now);
    EXPECT_NE(now, damage.bytes);
    EXPECT_EQ(SerializeWindowSettings(read), now);
    EXPECT_EQ(read.period, 0);
    EXPECT_EQ(read.indicator, 3);
    EXPECT_EQ(read.displayMode, kDisplayModeChart);
    EXPECT_TRUE(read.placement.set);  // the window's own place
    // What could not be read is kept whole beside it.
    const std::wstring aside = File() + L".bad";
    if (damage.movedAside) {
        EXPECT_EQ(ReadBytes(aside), damage.bytes);
    } else {
        EXPECT_EQ(GetFileAttributesW(aside.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// The two lines take 8 + 9 = 17 bytes, so the file is 17 bytes over the limit. Its period line is
// valid, which leaves the size as the reason to refuse it.
std::string BigFile() {
    std::string s = "[Query]\nperiod=4\n";
    s.append(kSettingsFileMaxBytes, ';');
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsDllDamage,
    ::testing::Values(
        DamagedFile{"missing", "", false, false}, DamagedFile{"empty", "", true, false},
        DamagedFile{"binary", std::string("\x00\xFF\xFE[Query]\nperiod=4\n\x9C", 19), true, true},
        DamagedFile{"UTF-16 without its mark",
                    std::string("[\0Q\0u\0e\0r\0y\0]\0\n\0p\0e\0r\0i\0o\0d\0=\0004\0\n\0", 34),
                    true, true},
        DamagedFile{"over 64 KiB", BigFile(), true, true}));

struct FarPlacement {
    const char* name;
    RECT rect;
};

void PrintTo(const FarPlacement& f, std::ostream* os) { *os << f.name; }

class SettingsDllFar : public SettingsDll, public ::testing::WithParamInterface<FarPlacement> {};

TEST_P(SettingsDllFar, PlacementOffEveryMonitorComesBackOnScreen) {
    const RECT wanted = GetParam().rect;
    WindowSettings kept;
    // Differs from the default 0, so finding it in the combo box later shows that the file was
    // accepted and just its placement corrected.
    kept.period = 2;
    kept.placement =
        PlacementSettings{true, wanted.left, wanted.top, wanted.right, wanted.bottom, false};
    CreateDirectoryW(m_folder.c_str(), nullptr);
    WriteBytes(File(), SerializeWindowSettings(kept));
    ASSERT_TRUE(Load());
    HWND w = Window();
    const RECT r = WindowRect(w);
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info));
    // The work area leaves out the taskbar, so the window must not end up beneath it.
    const RECT work = info.rcWork;
    EXPECT_GE(r.left, work.left) << Text(r);
    EXPECT_GE(r.top, work.top) << Text(r);
    EXPECT_LE(r.right, work.right) << Text(r);
    EXPECT_LE(r.bottom, work.bottom) << Text(r);
    // Kept at its size where that fits, grown to the window's minimum
    // where it is smaller, shrunk to the work area where it is larger.
    MINMAXINFO limits{};
    SendMessageW(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The structure starts zeroed, so a positive width shows that the window really answered with
    // its minimum.
    ASSERT_GT(limits.ptMinTrackSize.x, 0);
    const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // The far right case is 50900 - 50000 = 900 wide and keeps that if the minimum is smaller and
    // the work area larger; the 4000 wide case is cut to a narrower work area. The work area is
    // applied last, so it wins over the minimum.
    EXPECT_EQ(r.right - r.left,
              std::min(std::max(wanted.right - wanted.left, limits.ptMinTrackSize.x), workWidth));
    EXPECT_EQ(r.bottom - r.top,
              std::min(std::max(wanted.bottom - wanted.top, limits.ptMinTrackSize.y), workHeight));
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 2);
    // What is kept now is where the window is.
    const PlacementSettings now = ParseWindowSettings(ReadBytes(File())).placement;
    EXPECT_EQ(Text(RECT{now.left, now.top, now.right, now.bottom}), Text(r));
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsDllFar,
    ::testing::Values(FarPlacement{"far right", {50000, 300, 50900, 940}},
                      FarPlacement{"far above left", {-99000, -99000, -98200, -98400}},
                      FarPlacement{"larger than the screen", {-90000, 10, -86000, 5010}}));

TEST_F(SettingsDll, UnreadableFileGivesDefaultsAndIsReported) {
    // A folder where the file should be: it can be neither read nor replaced.
    CreateDirectoryW(m_folder.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(File().c_str(), nullptr));
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    ExpectDefaults(Window(), TodayYmd());
    EXPECT_EQ(reports.CountContaining({L"LoadSettings"}), 1) << reports.Dump();
    // Nothing is written over a file that could not be read, until a change;
    // then the read fails again and the change is not written either.
    EXPECT_EQ(reports.CountContaining({L"WriteSettings"}), 0) << reports.Dump();
    ChooseComboItem(Window(), IDC_PERIOD_COMBO, 4);
    EXPECT_EQ(ComboSelection(Window(), IDC_PERIOD_COMBO), 4);
    EXPECT_GE(reports.CountContaining({L"WriteSettings"}), 1) << reports.Dump();
    EXPECT_NE(GetFileAttributesW(File().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(SettingsDll, UnwritableFolderDoesNotStopTheWindow) {
    // The folder's parent is a file: the folder can be neither made nor
    // written to.
    CreateDirectoryW(m_folder.c_str(), nullptr);
    const std::wstring blocker = m_folder + L"\\blocker";
    WriteBytes(blocker, "not a folder");
    // Replaces the folder from SetUp before the module reads the variable. The blocker itself lies
    // in m_folder, so TearDown still removes it.
    UseFolder(blocker + L"\\settings");
    DebugOutputCapture reports;
    ASSERT_TRUE(Load());
    HWND w = Window();
    ASSERT_TRUE(IsWindowVisible(w));
    ExpectDefaults(w, TodayYmd());
    ChooseComboItem(w, IDC_PERIOD_COMBO, 2);
    PressButton(w, IDC_QUERY_BUTTON);
    PumpPending();
    EXPECT_TRUE(Inspect(w).hasResults);
    EXPECT_EQ(ComboSelection(w, IDC_PERIOD_COMBO), 2);
    // At least two reports: a first failed write must not keep the module from trying again when a
    // choice changes.
    EXPECT_GE(reports.CountContaining({L"WriteSettings"}), 2) << reports.Dump();
    Unload();
    EXPECT_EQ(FindFundFlowWindow(), nullptr);
    // Checked after the unload, so the write at the window's end is covered too: nothing may have
    // appeared at that path.
    EXPECT_EQ(GetFileAttributesW((blocker + L"\\settings").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
