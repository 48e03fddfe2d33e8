#include "tests/win32/harden_support.h"

#include <commctrl.h>
#include <psapi.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <sstream>

#include "dialog/resource.h"
#include "engine/local_time.h"
#include "host/terminal/host_schemes.h"
#include "tests/support/fresh_settings.h"
#include "win/child_window.h"

namespace {
const wchar_t kWindowTitle[] = L"大资金流向";

struct TitleSearch {
    HWND found = nullptr;
};

// A title over 31 characters arrives cut to the buffer, which is still too long to equal the
// wanted one. Returning FALSE ends the enumeration, so the first match wins.
BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM lParam) {
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    if (lstrcmpW(title, kWindowTitle) != 0) return TRUE;
    reinterpret_cast<TitleSearch*>(lParam)->found = hwnd;
    return FALSE;
}

bool Finite(double v) { return std::isfinite(v); }

// An empty string means that every figure listed is finite; otherwise the text names the stock by
// its code.
std::string CheckStock(const StockFlowItem& s) {
    const double figures[] = {s.dPrice,      s.dChange,    s.dVolume,         s.dTurnover,
                              s.dInVolume,   s.dInAmount,  s.dOutVolume,      s.dOutAmount,
                              s.dNetVolume,  s.dNetAmount, s.dNetVolumeRatio, s.dNetAmountRatio,
                              s.dFloatShares};
    for (double v : figures)
        if (!Finite(v)) return std::string("stock ") + s.szCode + " has a non-finite figure";
    return {};
}

std::string CheckBlock(const BlockFlowItem& b) {
    const double figures[] = {b.dChange,        b.dVolume,    b.dTurnover,       b.dInVolume,
                              b.dOutVolume,     b.dNetVolume, b.dNetVolumeRatio, b.dFloatValue,
                              b.dFloatShares,   b.dNetAmount, b.dInAmount,       b.dOutAmount,
                              b.dNetAmountRatio};
    for (double v : figures)
        if (!Finite(v)) return "a block has a non-finite figure";
    return {};
}

// The handle index of a GDI handle is its low word; the table asks for the
// high word only when it is nonzero, so each index can be asked about.
long CountGdiHandles() {
    long n = 0;
    // Index 0 would be the null handle, so the walk covers 1 to 65535, the rest of the low word's
    // range.
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++n;
    return n;
}

// Kernel handles are multiples of 4; GetHandleInformation fails for a value
// that names none.
long CountKernelHandles() {
    long n = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++n;
    }
    return n;
}

}  // namespace

HMODULE HostedModule::Library() const { return GetModuleHandleW(L"quillmark.dll"); }

std::unique_ptr<HostedModule> HostedModule::Open(HostDataFunc data, HostJumpFunc jump,
                                                 std::string& error) {
    testsupport::ForgetRememberedChoices();
    std::unique_ptr<ModuleLibrary> library =
        ModuleLibrary::Load(ProgramFolder() + L"quillmark.dll", error);
    if (!library) return nullptr;
    // From here the destructor covers a failure: if no window is found below, the early return
    // still runs unInitModule. The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<HostedModule> module(new HostedModule(std::move(library)));
    ModuleLibrary& lib = *module->m_library;
    lib.initModule("", "");
    lib.registerCallBack(data, jump);
    lib.setScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
    lib.showFunc(nullptr);
    // The search sees only windows of the calling thread, so showFunc must already have created
    // the window on this thread.
    module->m_window = FindFundFlowWindow();
    if (!module->m_window) {
        error = "KX_ShowFunc made no window titled 大资金流向";
        return nullptr;
    }
    PumpPending();
    return module;
}

HostedModule::~HostedModule() {
    // Members are destroyed after this body, so the library object still exists while the messages
    // left by the shutdown are dispatched.
    m_library->unInitModule();
    PumpPending();
}

void HostedModule::SetScheme(const ColorScheme& colors, const FontScheme& fonts) {
    m_library->setScheme(colors, fonts);
}

void HostedModule::Register(HostDataFunc data, HostJumpFunc jump) {
    m_library->registerCallBack(data, jump);
}

HWND FindFundFlowWindow() {
    TitleSearch search;
    EnumThreadWindows(GetCurrentThreadId(), &MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

WindowSnapshot Inspect(HWND window, bool* answered) {
    // Registering the same string gives the same number throughout the session, which is how
    // sender and window agree on it. Once per process is enough.
    static const UINT message = RegisterWindowMessageW(kInspectionMessage);
    WindowSnapshot snapshot;
    // Registration returns 0 on failure, and 0 is WM_NULL, so it is never sent. Only a reply of
    // exactly 1 counts as an answer.
    const bool ok = message != 0 && window &&
                    SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(&snapshot)) == 1;
    // Drops anything written before a different reply, so a caller that ignores `answered` sees
    // defaults and not half a snapshot.
    if (!ok) snapshot = WindowSnapshot{};
    if (answered) *answered = ok;
    return snapshot;
}

bool Inspectable(HWND window) {
    bool answered = false;
    Inspect(window, &answered);
    return answered;
}

const CFlowStatistics* StatisticsOf(HWND window) { return Inspect(window).statistics; }

void ShowList(HWND dialog) { PressButton(dialog, IDC_LIST_RADIO); }

void ShowChart(HWND dialog) { PressButton(dialog, IDC_CHART_RADIO); }

void PaintNow(HWND dialog) {
    // UpdateWindow sends WM_PAINT only when there is something to update, so the invalidation has
    // to come first.
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    PumpPending();
}

namespace {
struct ListSearch {
    HWND found = nullptr;
};

BOOL CALLBACK MatchVisibleList(HWND hwnd, LPARAM lParam) {
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    // IsWindowVisible also looks at the parents, so a list inside a hidden frame is passed over
    // although its own style says visible.
    if (lstrcmpiW(cls, WC_LISTVIEWW) != 0 || !IsWindowVisible(hwnd)) return TRUE;
    reinterpret_cast<ListSearch*>(lParam)->found = hwnd;
    return FALSE;
}
}  // namespace

HWND VisibleGridList(HWND dialog) {
    ListSearch search;
    // EnumChildWindows descends into grandchildren too, so a list nested in a frame is reached.
    EnumChildWindows(dialog, &MatchVisibleList, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool GridItemPoint(HWND list, int item, POINT& point) {
    if (!list || item < 0 || item >= ListView_GetItemCount(list)) return false;
    RECT rc{};
    // The message reads the wanted kind of rectangle from `left` before it overwrites the
    // structure.
    rc.left = LVIR_BOUNDS;
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item),
                      reinterpret_cast<LPARAM>(&rc)))
        return false;
    point = POINT{rc.left + 20, (rc.top + rc.bottom) / 2};  // in the row-number column
    return true;
}

// x goes into the low word and y into the high one: (20, 50) becomes 0x00320014.
LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

std::vector<POINT> BarCentres(HWND window) {
    const WindowSnapshot snapshot = Inspect(window);
    std::vector<POINT> centres;
    for (int k = 0; snapshot.bars && k < snapshot.barCount; ++k) {
        const RECT& bar = snapshot.bars[k];
        // Empty rectangles are skipped, so an index into the result need not be the bar's index. A
        // bar from (10, 40) to (30, 100) gives (20, 70).
        if (bar.bottom <= bar.top || bar.right <= bar.left) continue;
        centres.push_back(POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2});
    }
    return centres;
}

bool HandlePoints(HWND window, POINT& left, POINT& right) {
    const WindowSnapshot snapshot = Inspect(window);
    const int bottom = snapshot.leftHandle.bottom;
    // A window that does not answer yields a zero snapshot and ends here as well, with both points
    // left untouched.
    if (bottom <= 0) return false;
    // With handle lefts at 100 and 300 and both bottoms at 500, the points are (96, 490) and (304,
    // 490).
    left = POINT{snapshot.leftHandle.left - 4, bottom - 10};
    right = POINT{snapshot.rightHandle.left + 4, snapshot.rightHandle.bottom - 10};
    return true;
}

// selBlock is compared by address, so the same block name held in a different record makes two
// views unequal.
bool SeenView::operator==(const SeenView& o) const {
    return drillDown == o.drillDown && firstBar == o.firstBar && blockBars == o.blockBars &&
           blockTotal == o.blockTotal && stockBars == o.stockBars && stockTotal == o.stockTotal &&
           blockRow == o.blockRow && block == o.block && selBlock == o.selBlock &&
           start == o.start && end == o.end;
}

namespace {
SeenView ViewOf(const WindowSnapshot& snapshot) {
    SeenView v;
    v.drillDown = snapshot.atStocks;
    v.firstBar = snapshot.atStocks ? snapshot.stockRange.first : snapshot.blockRange.first;
    v.blockBars = snapshot.blockRange.count;
    v.blockTotal = snapshot.blockRange.total;
    v.stockBars = snapshot.stockRange.count;
    v.stockTotal = snapshot.stockRange.total;
    v.blockRow = snapshot.blockRow;
    // The length is bounded by the field's size, so a name that fills it without a terminator is
    // not read past its end.
    v.block = std::string(snapshot.selectedBlockName,
                          strnlen(snapshot.selectedBlockName, sizeof snapshot.selectedBlockName));
    v.selBlock = static_cast<const BlockFlowItem*>(snapshot.selectedBlock);
    v.start = snapshot.periodStart;
    v.end = snapshot.periodEnd;
    return v;
}
}  // namespace

SeenView ReadView(HWND window) { return ViewOf(Inspect(window)); }

std::string Describe(const SeenView& v) {
    std::ostringstream s;
    s << (v.drillDown ? "stock level" : "block level") << " first " << v.firstBar << " blocks "
      << v.blockBars << "/" << v.blockTotal << " stocks " << v.stockBars << "/" << v.stockTotal
      << " row " << v.blockRow << " dates " << v.start << "-" << v.end;
    return s.str();
}

std::string RangeFault(HWND window) {
    const WindowSnapshot snapshot = Inspect(window);
    // The view and the statistics come from one snapshot, so both describe the same moment.
    const SeenView v = ViewOf(snapshot);
    const CFlowStatistics* statistics = snapshot.statistics;
    const auto* selected = static_cast<const BlockFlowItem*>(snapshot.selectedBlock);
    const int count = v.drillDown ? v.stockBars : v.blockBars;
    const int total = v.drillDown ? v.stockTotal : v.blockTotal;
    // Without statistics, or at stock level without a selected block, the list counts as empty,
    // and a positive total is then reported.
    const size_t held = !statistics   ? 0
                        : v.drillDown ? (selected ? selected->arrStocks.size() : 0)
                                      : statistics->m_arrBlocks.size();
    std::ostringstream why;
    // Negative values are ruled out first, which keeps the later cast of `total` to size_t from
    // turning one into a huge number. First 25 with count 10 of 30 reaches 35 and is past the
    // total; all zeros pass.
    if (v.firstBar < 0 || count < 0 || total < 0)
        why << "negative range: ";
    else if (total > 0 && count < 1)
        why << "no item in view: ";
    else if (v.firstBar + count > total)
        why << "range past the total: ";
    else if (static_cast<size_t>(total) > held)
        why << "total past the list of " << held << ": ";
    else
        return {};
    why << Describe(v);
    return why.str();
}

std::string NonFiniteFigure(HWND window) {
    const CFlowStatistics* statistics = Inspect(window).statistics;
    // With no statistics there is nothing to test, so an empty result does not show that any
    // figure was read.
    if (!statistics) return {};
    for (const BlockFlowItem* b : statistics->m_arrBlocks) {
        if (!b) continue;
        std::string fault = CheckBlock(*b);
        if (!fault.empty()) return fault;
    }
    for (const StockFlowItem* s : statistics->m_arrStocks) {
        if (!s) continue;
        std::string fault = CheckStock(*s);
        if (!fault.empty()) return fault;
    }
    return {};
}

ProcessSample SampleProcess() {
    ProcessSample s;
    s.guiResources = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    s.gdiObjects = s.guiResources != 0 ? s.guiResources : CountGdiHandles();
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        s.privateBytes =
            counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    }
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles))
        s.handleCount = static_cast<long>(handles);
    s.kernelHandles = CountKernelHandles();
    return s;
}

int TodayYmd() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // For 15 June 2010 this is 20100000 + 600 + 15 = 20100615.
    return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

std::wstring StatusLine(HWND dialog) {
    HWND status = FindChildWindow(dialog, IDC_PROGRESS_STATIC, L"Static");
    wchar_t text[256] = {};
    // A missing control gives an empty string, and text beyond 255 characters is cut.
    if (status) GetWindowTextW(status, text, 256);
    return text;
}

std::wstring ControlText(HWND dialog, int id) {
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 256);
    return text;
}

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    // The count becomes a double before the multiplication, so the factor 1000 cannot overflow 64
    // bits. At 10,000,000 ticks a second, 25,000,000 ticks are 2500 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::wstring KeptResultsStatus(const std::wstring& period, const WindowSnapshot& shown) {
    const auto date = [](int32_t ymd) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%04d-%02d-%02d", static_cast<int>(ymd / 10000),
                      static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100));
        return std::wstring(text);
    };
    return L"已取消 · 保留上次结果：" + period + L" " + date(shown.periodStart) + L" 至 " +
           date(shown.periodEnd);
}
