// The dialog's message map, row by row, on a real dialog with the results of
// a query on a market of 30 blocks and a settings file of its own. Each case
// names a row by its message, control and notification code, and says how to
// make its message and how to see that its handler ran. The message is sent
// once from inside a run (from the data function, which the run calls while
// it pumps) and once with the window at rest: a row the map marks gated must
// do nothing during the run and its work at rest; every other row does its
// work both times; a row marked remembered writes the settings file at rest.
// Every gated or remembered row of the map must have a case, so a new row
// comes with one.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "listview/grid_keys.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "vekctrl/grid_library.h"

namespace {

using testsupport::SetClientSize;
using testsupport::TurnWheel;
// The fixed day, as yyyymmdd, handed to both the market and the dialog, so the results don't
// depend on when the test runs.
constexpr int kDay = 20100615;
using Row = DialogTestAccess::Row;

// Gives an empty string when the file does not exist or cannot be opened, so a first write already
// shows as a difference. Binary mode compares the bytes as they were written, with no line-end
// translation.
std::string ReadFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Declared ahead because the function pointers in MapCase take the fixture by reference.
class MessageMapTest;

// A row's case. `setup` runs once at rest before both sends; `prepare`
// before each send notes what `happened` compares with.
struct MapCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Message, control and code together are the key looked up in the map. Messages that belong to
    // no control carry the two wildcards, which must equal the row's own wildcards.
    UINT message;
    int control;
    UINT code;
    // Waits while a run rebuilds the results; writes a remembered choice.
    bool gated;
    bool remembered;
    void (*setup)(MessageMapTest& t);
    void (*prepare)(MessageMapTest& t);
    void (*send)(MessageMapTest& t);
    // Called once after each send. It may also put the window back as it was, as DraggingLeft and
    // Hidden do, so calling it twice for one send can give two answers.
    bool (*happened)(MessageMapTest& t);
};

class MessageMapTest : public ::testing::Test {
public:
    // The order matters: the market is served before anything can query, the settings file and
    // menu chooser are set before Create, and the window has its size and a result set before a
    // test body starts. If an assertion fails here, the test body is skipped but TearDown still
    // runs.
    void SetUp() override {
        m_market = MakeHardenMarket(kDay, 30, 3, 40);
        // Fires `inRun` on exactly the second day-records request since Query last set the count
        // to zero, so the hook acts once per run, with the run still on the stack. While `inRun`
        // is empty, as during SetUp's own query, requests are only counted.
        ServeThroughWrapper(&m_market, [this](int type, int) {
            if (type == kRequestDayRecords && ++dayRequests == 2 && inRun) inRun();
        });
        GetModuleState().jumpFunc = &RecordingJumpFunc;
        ClearRecordedJumps();
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        // The process id keeps test processes running side by side from sharing one file.
        settingsFile = std::wstring(folder) + L"quill_message_map_" +
                       std::to_wstring(GetCurrentProcessId()) + L".ini";
        // A file left under the same name would supply old settings to the new dialog, so it goes
        // before the dialog is made.
        DeleteFileW(settingsFile.c_str());
        SetResourceInstance(GetModuleHandleW(nullptr));
        dialog =
            std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr, kDay);
        dialog->SetSettingsFile(settingsFile);
        // A real popup menu would hold the test in its modal loop until somebody chose. This
        // chooser only counts the call and returns 0 at once.
        DialogTestAccess::SetMenuChooser(*dialog, [this](HMENU, POINT) {
            ++menus;
            return 0;
        });
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
        ShowWindow(hwnd, SW_SHOW);
        SetClientSize(hwnd, 900, 600);
        PumpPending();
        ChooseComboItem(hwnd, IDC_PERIOD_COMBO, kPeriodLastDay);
        Query();
        ASSERT_TRUE(DialogTestAccess::HasResults(*dialog));
        ASSERT_EQ(DialogTestAccess::Statistics(*dialog)->BlockCount(), 30);
    }
    // `inRun` goes first, because it may still refer to locals of a test that left early through a
    // failed assertion. The dialog goes before its market is withdrawn, and the settings file is
    // deleted after the dialog, since the window's end writes it and would bring it back.
    void TearDown() override {
        inRun = nullptr;
        dialog.reset();
        GetModuleState().jumpFunc = nullptr;
        ServeThroughWrapper(nullptr);
        DeleteFileW(settingsFile.c_str());
        PumpPending();
    }

    // Zeroing the count makes "second request" mean the second one of this run, whatever earlier
    // runs asked for.
    void Query() {
        dayRequests = 0;
        ClickButton(hwnd, IDC_QUERY_BUTTON);
        PumpPending();
    }
    // CheckDlgButton only moves the mark and sends no BN_CLICKED, so the click that follows is
    // what makes the dialog change its display.
    void Show(int radio) {
        for (int id : {IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_DAILY_RADIO})
            CheckDlgButton(hwnd, id, id == radio ? BST_CHECKED : BST_UNCHECKED);
        ClickButton(hwnd, radio);
    }
    // The index wraps round the number of bars: with a single bar, index 1 gives bar 0 again. With
    // no bars the result is the client corner (0, 0), which also avoids a remainder by zero.
    POINT BarCentre(int index) const {
        const std::vector<RECT>& bars =
            DialogTestAccess::Chart(*dialog).BarRects(DialogTestAccess::View(*dialog).Level());
        if (bars.empty()) return POINT{0, 0};
        const RECT& r = bars[static_cast<size_t>(index) % bars.size()];
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The point is in client coordinates, as button and move messages expect. The message is sent,
    // not posted, so its effect can be checked as soon as this returns.
    void SendAt(UINT msg, WPARAM flags, POINT p) {
        SendMessageW(hwnd, msg, flags, MAKELPARAM(p.x, p.y));
    }
    // Uses the same double-clicks as the cases do, and both are gated, so a call made during a run
    // leaves the view at the blocks. In the list it takes row 2, below the totals; in any other
    // display it takes bar 0.
    void EnterFirstBlock() {
        if (DialogTestAccess::View(*dialog).Display() == DisplayMode::List) {
            NotifyGrid(IDC_BLOCK_GRID, static_cast<UINT>(NM_DBLCLK), 2, 1);
            return;
        }
        PaintNow();
        SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, BarCentre(0));
    }
    void PaintNow() {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
    }
    // Speaks to the dialog in the grid's name; the grid itself takes no part. Any id other than
    // the block grid's gets the stock grid's window. Row 0 is the head. The record lives on this
    // stack frame, so it has to be sent and not posted.
    void NotifyGrid(int id, UINT code, int row, int column) {
        GridNotify n{};
        n.hdr.hwndFrom = DialogTestAccess::Grids(*dialog).GridWindow(
            id == IDC_BLOCK_GRID ? ViewLevel::Blocks : ViewLevel::Stocks);
        n.hdr.idFrom = static_cast<UINT_PTR>(id);
        n.hdr.code = code;
        n.nRow = row;
        n.nColumn = column;
        SendMessageW(hwnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
    }
    // Reports the date the picker shows now, so a test sets the date first and then calls this.
    // GDT_VALID says that `st` holds a date.
    void NotifyPicker(int id) {
        NMDATETIMECHANGE n{};
        n.nmhdr.hwndFrom = GetDlgItem(hwnd, id);
        n.nmhdr.idFrom = static_cast<UINT_PTR>(id);
        n.nmhdr.code = static_cast<UINT>(DTN_DATETIMECHANGE);
        n.dwFlags = GDT_VALID;
        n.st = PickerDate(GetDlgItem(hwnd, id));
        SendMessageW(hwnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
    }
    // The picker one day further than it is.
    void StepPicker(int id) {
        HWND picker = GetDlgItem(hwnd, id);
        const int ymd = SystemTimeYmd(PickerDate(picker));
        // Plain arithmetic on yyyymmdd must not leave the month, so from the 20th on it steps
        // back: 20100615 becomes 20100616, but 20100630 becomes 20100629.
        SetPickerDate(picker, ymd % 100 < 20 ? ymd + 1 : ymd - 1);
    }
    std::string Settings() const { return ReadFile(settingsFile); }

    // Served by its address, so it has to stay in place until TearDown withdraws it.
    Market m_market;
    std::unique_ptr<FundFlowDialog> dialog;
    HWND hwnd = nullptr;
    std::wstring settingsFile;
    // What to do from inside a run; empty whenever the window is to be left alone.
    std::function<void()> inRun;
    int dayRequests = 0;
    int menus = 0;
    // What `prepare` noted.
    int noted = 0;
    POINT notedPoint{};
    RECT notedRect{};
    std::string notedText;
    MINMAXINFO minMax{};
};

void Nothing(MessageMapTest&) {}

// Only a change of content counts: writing the same bytes again looks like no write. The matching
// `prepare` must therefore have changed something worth saving.
bool SettingsWritten(MessageMapTest& t) { return t.Settings() != t.notedText; }
void NoteSettings(MessageMapTest& t) { t.notedText = t.Settings(); }

void NoteStartPicker(MessageMapTest& t) {
    t.noted = SystemTimeYmd(PickerDate(GetDlgItem(t.hwnd, IDC_START_PICKER)));
}

// Starts from a display the case's radio button does not stand for, since choosing the current one
// would change nothing: the chart for the list button, the list for the other two. The control is
// a template argument because MapCase holds plain function pointers, which can carry no data.
template <int Radio>
void ShowOtherThan(MessageMapTest& t) {
    t.Show(Radio == IDC_LIST_RADIO ? IDC_CHART_RADIO : IDC_LIST_RADIO);
}
// Moves the mark as a user's click would, but leaves the notification to Command. The view's
// display is unchanged until that message is handled.
template <int Radio>
void CheckOnly(MessageMapTest& t) {
    t.noted = static_cast<int>(DialogTestAccess::View(*t.dialog).Display());
    for (int id : {IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_DAILY_RADIO})
        CheckDlgButton(t.hwnd, id, id == Radio ? BST_CHECKED : BST_UNCHECKED);
}
template <int Radio>
bool DisplayChanged(MessageMapTest& t) {
    return static_cast<int>(DialogTestAccess::View(*t.dialog).Display()) != t.noted;
}
// Packs the message as a real control does: id in the low word, notification code in the high
// word, the control's window in lParam.
template <int Id, UINT Code>
void Command(MessageMapTest& t) {
    SendMessageW(t.hwnd, WM_COMMAND, MAKEWPARAM(Id, Code),
                 reinterpret_cast<LPARAM>(GetDlgItem(t.hwnd, Id)));
}
// The gate closes the controls for the run, as the host sees them: the
// selection is changed under it, as the combo's own list would.
void OtherPeriod(MessageMapTest& t) {
    NoteStartPicker(t);
    NoteSettings(t);
    HWND combo = GetDlgItem(t.hwnd, IDC_PERIOD_COMBO);
    const int now = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog learns of the choice only from Command.
    // The new entry always differs from the current one: last day goes to last week, and last week
    // to last month.
    SendMessageW(combo, CB_SETCURSEL, now == kPeriodLastWeek ? kPeriodLastMonth : kPeriodLastWeek,
                 0);
}
bool StartPickerMoved(MessageMapTest& t) {
    return SystemTimeYmd(PickerDate(GetDlgItem(t.hwnd, IDC_START_PICKER))) != t.noted;
}
// The next choice is counted from the view, not from the combo. If the view holds 0 and the run
// refuses 1, the send at rest selects 1 again and the change still shows. The remainder brings 3
// back to 0.
void OtherStatistic(MessageMapTest& t) {
    t.noted = DialogTestAccess::View(*t.dialog).Statistic();
    HWND combo = GetDlgItem(t.hwnd, IDC_INDICATOR_COMBO);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>((t.noted + 1) % 4), 0);
}
bool StatisticChanged(MessageMapTest& t) {
    return DialogTestAccess::View(*t.dialog).Statistic() != t.noted;
}

void EnterBlock(MessageMapTest& t) { t.EnterFirstBlock(); }
bool AtBlocks(MessageMapTest& t) { return !DialogTestAccess::View(*t.dialog).AtStocks(); }
bool AtStocks(MessageMapTest& t) { return DialogTestAccess::View(*t.dialog).AtStocks(); }
// Enters a block only when none is open, and counts the jumps after that, so only the stock's own
// double-click can raise the number.
void EnterAndNoteJumps(MessageMapTest& t) {
    if (!DialogTestAccess::View(*t.dialog).AtStocks()) t.EnterFirstBlock();
    t.noted = static_cast<int>(RecordedJumps().size());
}
bool Jumped(MessageMapTest& t) { return static_cast<int>(RecordedJumps().size()) > t.noted; }

void ListDisplay(MessageMapTest& t) { t.Show(IDC_LIST_RADIO); }
// Only picks the list; the block itself is entered by EnterAndNoteJumps, just before each send.
void ListDisplayInABlock(MessageMapTest& t) { t.Show(IDC_LIST_RADIO); }

// Packs the range into one number: 30 bars from 0 give 30000, 28 bars from 1 give 28001. With 30
// blocks, `first` stays far below 1000, so two different ranges cannot give the same number.
void NoteBlockRange(MessageMapTest& t) {
    t.PaintNow();
    t.noted = DialogTestAccess::View(*t.dialog).BlockRange().count * 1000 +
              DialogTestAccess::View(*t.dialog).BlockRange().first;
}
bool BlockRangeChanged(MessageMapTest& t) {
    return DialogTestAccess::View(*t.dialog).BlockRange().count * 1000 +
               DialogTestAccess::View(*t.dialog).BlockRange().first !=
           t.noted;
}
// One notch forward over the middle of the display area.
void Wheel(MessageMapTest& t) {
    const RECT& d = DialogTestAccess::DisplayArea(*t.dialog);
    TurnWheel(t.hwnd, WHEEL_DELTA, (d.left + d.right) / 2, (d.top + d.bottom) / 2);
}

void NotePointer(MessageMapTest& t) {
    t.PaintNow();
    t.notedPoint = DialogTestAccess::Pointer(*t.dialog);
}
// A move to the place where the pointer already is would look like no move, so the next bar is
// used when the pointer rests on bar 0.
void MoveToABar(MessageMapTest& t) {
    POINT p = t.BarCentre(0);
    if (p.x == t.notedPoint.x && p.y == t.notedPoint.y) p = t.BarCentre(1);
    t.SendAt(WM_MOUSEMOVE, 0, p);
}
bool PointerMoved(MessageMapTest& t) {
    const POINT p = DialogTestAccess::Pointer(*t.dialog);
    return p.x != t.notedPoint.x || p.y != t.notedPoint.y;
}

// On the left handle's grip, at the foot of its line.
POINT LeftGrip(MessageMapTest& t) {
    const RECT& h = DialogTestAccess::Chart(*t.dialog).LeftHandle();
    return POINT{h.left - 4, h.bottom - 10};
}
void PressLeftHandle(MessageMapTest& t) {
    t.PaintNow();
    t.SendAt(WM_LBUTTONDOWN, MK_LBUTTON, LeftGrip(t));
}
// The state has to be read before the button is released, because the release ends the drag.
bool DraggingLeft(MessageMapTest& t) {
    const bool dragging = DialogTestAccess::Chart(*t.dialog).DraggingLeft();
    // Let go, so the next send starts from the same place.
    t.SendAt(WM_LBUTTONUP, 0, LeftGrip(t));
    return dragging;
}
void DoubleClickBar(MessageMapTest& t) {
    t.PaintNow();
    t.SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, t.BarCentre(0));
}

void NoteMenus(MessageMapTest& t) { t.noted = t.menus; }
// WM_CONTEXTMENU carries screen coordinates, so the bar's centre is converted and SendAt is not
// used.
void ContextMenuOnTheChart(MessageMapTest& t) {
    t.PaintNow();
    POINT p = t.BarCentre(0);
    ClientToScreen(t.hwnd, &p);
    SendMessageW(t.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(t.hwnd), MAKELPARAM(p.x, p.y));
}
bool MenuOpened(MessageMapTest& t) { return t.menus > t.noted; }

// F5 asks for the last query again: a run, seen by its block list request.
void NoteRuns(MessageMapTest& t) { t.noted = BlockListRequests(); }
bool Ran(MessageMapTest& t) { return BlockListRequests() > t.noted; }
void KeyF5(MessageMapTest& t) { SendMessageW(t.hwnd, WM_KEYDOWN, VK_F5, 0); }
void GridKeyF5(MessageMapTest& t) {
    SendMessageW(t.hwnd, kGridKeyMessage, VK_F5, GridKeyFlags(ViewLevel::Blocks, false, false));
}

void CustomPeriod(MessageMapTest& t) { ChooseComboItem(t.hwnd, IDC_PERIOD_COMBO, kPeriodCustom); }
template <int Id>
void StepAndNote(MessageMapTest& t) {
    t.StepPicker(Id);
    NoteSettings(t);
}
template <int Id>
void PickerChanged(MessageMapTest& t) {
    t.NotifyPicker(Id);
}

// Every call widens the window by another 17 pixels, so the send at rest has a new size to save
// even though the one during the run has already written. SetWindowPos enters no sizing loop and
// so brings no WM_EXITSIZEMOVE; the case sends that itself.
void ResizeAndNote(MessageMapTest& t) {
    RECT r{};
    GetWindowRect(t.hwnd, &r);
    SetWindowPos(t.hwnd, nullptr, 0, 0, r.right - r.left + 17, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    NoteSettings(t);
}
void ExitSizeMove(MessageMapTest& t) { SendMessageW(t.hwnd, WM_EXITSIZEMOVE, 0, 0); }

void NoteDisplay(MessageMapTest& t) { t.notedRect = DialogTestAccess::DisplayArea(*t.dialog); }
// Switches the client height between 600 and 700, so both sends change it: 600 to 700 during the
// run, then back to 600.
void Size(MessageMapTest& t) {
    RECT client{};
    GetClientRect(t.hwnd, &client);
    SetClientSize(t.hwnd, client.right, client.bottom == 600 ? 700 : 600);
}
bool DisplayResized(MessageMapTest& t) {
    return DialogTestAccess::DisplayArea(*t.dialog).bottom != t.notedRect.bottom;
}

void Close(MessageMapTest& t) { SendMessageW(t.hwnd, WM_CLOSE, 0, 0); }
// Shows the window again after looking, so the second send also starts from a visible window.
bool Hidden(MessageMapTest& t) {
    const bool hidden = !IsWindowVisible(t.hwnd);
    ShowWindow(t.hwnd, SW_SHOW);
    return hidden;
}

void GetMinMax(MessageMapTest& t) {
    // Cleared before each send, so an answer left from the first cannot pass for the second.
    t.minMax = MINMAXINFO{};
    SendMessageW(t.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&t.minMax));
}
bool MinimumGiven(MessageMapTest& t) { return t.minMax.ptMinTrackSize.y > 0; }

// Column and direction share one number: column 2 ascending is 5, column 2 descending is 4, column
// 3 descending is 6. A change of either is seen, which matters because both sends click the same
// column.
void NoteBlockSort(MessageMapTest& t) {
    const GridSort s = DialogTestAccess::View(*t.dialog).Sort(ViewLevel::Blocks);
    t.noted = s.column * 2 + (s.ascending ? 1 : 0);
}
bool BlockSortChanged(MessageMapTest& t) {
    const GridSort s = DialogTestAccess::View(*t.dialog).Sort(ViewLevel::Blocks);
    return s.column * 2 + (s.ascending ? 1 : 0) != t.noted;
}
void HeadClick(MessageMapTest& t) {
    t.NotifyGrid(IDC_BLOCK_GRID, static_cast<UINT>(NM_CLICK), 0, 2);
}
void BlockRowDoubleClick(MessageMapTest& t) {
    // Row 1 is the totals row, which enters nothing.
    t.NotifyGrid(IDC_BLOCK_GRID, static_cast<UINT>(NM_DBLCLK), 2, 1);
}
void StockRowDoubleClick(MessageMapTest& t) {
    t.NotifyGrid(IDC_STOCK_GRID, static_cast<UINT>(NM_DBLCLK), 1, 1);
}

constexpr int kAny = DialogTestAccess::kAnyControl;
constexpr UINT kAnyCode = DialogTestAccess::kAnyCode;

// One entry for each row under test, in the order of MapCase's members. Where `prepare` is
// Nothing, `happened` looks at a plain state, so `setup` or the opening state must not already
// satisfy it for a gated row.
const MapCase kCases[] = {
    {"PeriodChoice", WM_COMMAND, IDC_PERIOD_COMBO, CBN_SELCHANGE, true, true, &Nothing,
     &OtherPeriod, &Command<IDC_PERIOD_COMBO, CBN_SELCHANGE>, &StartPickerMoved},
    {"ListRadio", WM_COMMAND, IDC_LIST_RADIO, BN_CLICKED, true, true,
     &ShowOtherThan<IDC_LIST_RADIO>, &CheckOnly<IDC_LIST_RADIO>,
     &Command<IDC_LIST_RADIO, BN_CLICKED>, &DisplayChanged<IDC_LIST_RADIO>},
    {"ChartRadio", WM_COMMAND, IDC_CHART_RADIO, BN_CLICKED, true, true,
     &ShowOtherThan<IDC_CHART_RADIO>, &CheckOnly<IDC_CHART_RADIO>,
     &Command<IDC_CHART_RADIO, BN_CLICKED>, &DisplayChanged<IDC_CHART_RADIO>},
    {"DailyRadio", WM_COMMAND, IDC_DAILY_RADIO, BN_CLICKED, true, true,
     &ShowOtherThan<IDC_DAILY_RADIO>, &CheckOnly<IDC_DAILY_RADIO>,
     &Command<IDC_DAILY_RADIO, BN_CLICKED>, &DisplayChanged<IDC_DAILY_RADIO>},
    {"BackButton", WM_COMMAND, IDC_BACK_BUTTON, BN_CLICKED, true, false, &EnterBlock, &Nothing,
     &Command<IDC_BACK_BUTTON, BN_CLICKED>, &AtBlocks},
    {"StatisticChoice", WM_COMMAND, IDC_INDICATOR_COMBO, CBN_SELCHANGE, true, true, &Nothing,
     &OtherStatistic, &Command<IDC_INDICATOR_COMBO, CBN_SELCHANGE>, &StatisticChanged},
    {"BlockRowDoubleClick", WM_NOTIFY, IDC_BLOCK_GRID, static_cast<UINT>(NM_DBLCLK), true, false,
     &ListDisplay, &Nothing, &BlockRowDoubleClick, &AtStocks},
    {"StockRowDoubleClick", WM_NOTIFY, IDC_STOCK_GRID, static_cast<UINT>(NM_DBLCLK), true, false,
     &ListDisplayInABlock, &EnterAndNoteJumps, &StockRowDoubleClick, &Jumped},
    {"BlockHeadClick", WM_NOTIFY, IDC_BLOCK_GRID, static_cast<UINT>(NM_CLICK), false, false,
     &ListDisplay, &NoteBlockSort, &HeadClick, &BlockSortChanged},
    {"StartPickerChange", WM_NOTIFY, IDC_START_PICKER, static_cast<UINT>(DTN_DATETIMECHANGE), false,
     true, &CustomPeriod, &StepAndNote<IDC_START_PICKER>, &PickerChanged<IDC_START_PICKER>,
     &SettingsWritten},
    {"EndPickerChange", WM_NOTIFY, IDC_END_PICKER, static_cast<UINT>(DTN_DATETIMECHANGE), false,
     true, &CustomPeriod, &StepAndNote<IDC_END_PICKER>, &PickerChanged<IDC_END_PICKER>,
     &SettingsWritten},
    {"BarDoubleClick", WM_LBUTTONDBLCLK, kAny, kAnyCode, true, false, &Nothing, &Nothing,
     &DoubleClickBar, &AtStocks},
    {"HandlePress", WM_LBUTTONDOWN, kAny, kAnyCode, true, false, &Nothing, &Nothing,
     &PressLeftHandle, &DraggingLeft},
    {"MouseMove", WM_MOUSEMOVE, kAny, kAnyCode, true, false, &Nothing, &NotePointer, &MoveToABar,
     &PointerMoved},
    {"Wheel", WM_MOUSEWHEEL, kAny, kAnyCode, true, false, &Nothing, &NoteBlockRange, &Wheel,
     &BlockRangeChanged},
    {"KeyF5", WM_KEYDOWN, kAny, kAnyCode, true, false, &Nothing, &NoteRuns, &KeyF5, &Ran},
    {"ContextMenu", WM_CONTEXTMENU, kAny, kAnyCode, true, false, &Nothing, &NoteMenus,
     &ContextMenuOnTheChart, &MenuOpened},
    {"GridKeyF5", kGridKeyMessage, kAny, kAnyCode, true, false, &ListDisplay, &NoteRuns, &GridKeyF5,
     &Ran},
    {"ExitSizeMove", WM_EXITSIZEMOVE, kAny, kAnyCode, false, true, &Nothing, &ResizeAndNote,
     &ExitSizeMove, &SettingsWritten},
    {"Size", WM_SIZE, kAny, kAnyCode, false, false, &Nothing, &NoteDisplay, &Size, &DisplayResized},
    {"CloseBox", WM_CLOSE, kAny, kAnyCode, false, false, &Nothing, &Nothing, &Close, &Hidden},
    {"MinMaxInfo", WM_GETMINMAXINFO, kAny, kAnyCode, false, false, &Nothing, &Nothing, &GetMinMax,
     &MinimumGiven},
};

// The map's row for a case: the one its message is routed to.
const Row* RowOf(const std::vector<Row>& rows, const MapCase& c) {
    for (const Row& r : rows) {
        if (r.message == c.message && r.control == c.control && r.code == c.code) return &r;
    }
    return nullptr;
}

class MessageMapRowTest : public MessageMapTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MessageMapRowTest, GatedRowsWaitForTheRunOthersPassAndRememberedOnesWrite) {
    const MapCase& c = GetParam();
    // Kept in a local because `row` points into it.
    const std::vector<Row> rows = DialogTestAccess::Rows();
    const Row* row = RowOf(rows, c);
    ASSERT_TRUE(row) << "the map has no row for this case";
    EXPECT_EQ(row->gated, c.gated) << "the map's row is gated otherwise";
    EXPECT_EQ(row->remembered, c.remembered) << "the map's row is remembered otherwise";
    c.setup(*this);
    PumpPending();

    // From inside a run: a gated row's handler must not run.
    bool during = false;
    bool reached = false;
    inRun = [&] {
        // Keeps the send to one per test, and tells the assertion after the query that the run got
        // this far.
        if (reached) return;
        reached = true;
        // Noted here, inside the run, so that whatever the run changed before this point is not
        // credited to the message.
        c.prepare(*this);
        c.send(*this);
        during = c.happened(*this);
    };
    // A window that takes no input would ignore the query button, and the run would never start.
    ASSERT_TRUE(DialogTestAccess::AcceptsInput(*dialog));
    Query();
    // Some sends at rest, such as F5, start a run of their own, which must not come back into the
    // lambda.
    inRun = nullptr;
    ASSERT_TRUE(reached) << "the run never reached its second member";
    EXPECT_EQ(during, !c.gated) << (c.gated ? "a gated row was handled during a run"
                                            : "a row left open was refused during a run");
    PumpPending();
    ASSERT_TRUE(DialogTestAccess::AcceptsInput(*dialog));

    // At rest: every row's handler runs, and a remembered row writes.
    c.prepare(*this);
    // Read between `prepare` and the send, so that a write made by `prepare` does not count as the
    // handler's.
    const std::string settingsBefore = Settings();
    c.send(*this);
    // Read before `happened`, which may itself send messages or show the window.
    const std::string settingsAfter = Settings();
    EXPECT_TRUE(c.happened(*this)) << "the row's handler was not reached";
    if (c.remembered) {
        EXPECT_NE(settingsAfter, settingsBefore) << "a remembered choice was not written";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MessageMapRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MapCase>& info) {
                             return info.param.name;
                         });

// Looks from the map to the cases; the parameterised test looks the other way and fails for a case
// without a row.
TEST(MessageMap, EveryGatedOrRememberedRowHasACase) {
    for (const Row& r : DialogTestAccess::Rows()) {
        if (!r.gated && !r.remembered) continue;
        // The window's end writes the settings; a case of its own follows.
        if (r.message == WM_DESTROY) continue;
        bool found = false;
        for (const MapCase& c : kCases)
            found = found || (c.message == r.message && c.control == r.control && c.code == r.code);
        EXPECT_TRUE(found) << "row " << r.index << " (message 0x" << std::hex << r.message
                           << std::dec << ", control " << r.control << ") has no case";
    }
}

// Each row is the one its own message reaches: no row stands in front of a
// later one, and no two rows name the same message, control and code.
TEST(MessageMap, EachRowIsReachedByItsOwnMessage) {
    const std::vector<Row> rows = DialogTestAccess::Rows();
    ASSERT_FALSE(rows.empty());
    for (const Row& r : rows) {
        // A wildcard row needs some actual control and code to be reached by. If an earlier row
        // also took the message, RowFor would give that row's index and the comparison would fail.
        // Two rows with the same key fail likewise, as both cannot be the answer.
        const int control = r.control == DialogTestAccess::kAnyControl ? 4321 : r.control;
        const UINT code = r.code == DialogTestAccess::kAnyCode ? 0x4321u : r.code;
        NMHDR header{};
        header.idFrom = static_cast<UINT_PTR>(control);
        header.code = code;
        WPARAM wParam = 0;
        // Stays zero except for WM_NOTIFY, the one message here whose control and code are read
        // from a header.
        LPARAM lParam = 0;
        if (r.message == WM_COMMAND) {
            wParam = MAKEWPARAM(control, code);
        } else if (r.message == WM_NOTIFY) {
            wParam = static_cast<WPARAM>(control);
            lParam = reinterpret_cast<LPARAM>(&header);
        }
        EXPECT_EQ(DialogTestAccess::RowFor(r.message, wParam, lParam), static_cast<int>(r.index))
            << "message 0x" << std::hex << r.message << std::dec << ", control " << r.control;
    }
    // A command or notification of a control no row names is the default's.
    EXPECT_EQ(DialogTestAccess::RowFor(WM_COMMAND, MAKEWPARAM(IDC_PERIOD_COMBO, CBN_DROPDOWN), 0),
              -1);
    // The block grid does have rows, for NM_CLICK and NM_DBLCLK, so this shows that the code must
    // match as well as the control.
    NMHDR other{};
    other.idFrom = IDC_BLOCK_GRID;
    other.code = static_cast<UINT>(NM_RCLICK);
    EXPECT_EQ(DialogTestAccess::RowFor(WM_NOTIFY, IDC_BLOCK_GRID, reinterpret_cast<LPARAM>(&other)),
              -1);
    // A notification without a header belongs to no row, and the lookup has to answer that with a
    // null lParam.
    EXPECT_EQ(DialogTestAccess::RowFor(WM_NOTIFY, 0, 0), -1);
}

TEST_F(MessageMapTest, TheWindowsEndWritesWhatChangedSinceTheLastWrite) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left + 23, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    // Read after the resize has been dispatched, so the difference found below comes from the
    // window's destruction alone.
    const std::string before = Settings();
    // Destroys only the window, and WM_DESTROY is handled before this returns, so the file can be
    // read at once. The dialog object stays until TearDown.
    dialog->DestroyWindow();
    EXPECT_NE(Settings(), before) << "the placement was not written when the window went";
}

}  // namespace
