// 200 queries in a row through quillmark.dll, alternating periods,
// indicators, display modes (list, chart, 逐日) and levels on a small
// well-formed market; every third query is stopped with the 停止 button
// part-way, every fifth exports its grid through the grid's menu, and every
// 50 the DLL is unloaded and loaded again. Every 10 queries the process's
// GDI objects, kernel handles and private memory are sampled; after the
// warm-up all stay flat: under 5 objects, under 5 handles and under 1 MB of
// growth. The market is sized so that keeping the records of each query (36
// member entries, some 11 KB) would pass the 1 MB well within the run.
#include <gtest/gtest.h>
#include <windows.h>
// The common dialogs need the base types first.
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "dialog/context_menu.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "host/data_function.h"
#include "tests/win32/harden_support.h"
#include "tests/win32/import_patch.h"
#include "tests/win32/scratch_folder.h"

namespace {

constexpr int kQueries = 200;
constexpr int kSampleEvery = 10;
constexpr int kWarmUpSamples = 3;  // samples after queries 10, 20 and 30
constexpr long kMaxObjectGrowth = 5;
constexpr long kMaxHandleGrowth = 5;
constexpr int kExportEvery = 5;
constexpr int kReloadEvery = 50;
// What one unload leaves behind of the statically linked C++ runtime: the
// exception frames' registration at load takes a mutex through winpthreads,
// which keeps a thread record (a handle of the loading thread and an event)
// and the mutex's own handles. A bare LoadLibrary and FreeLibrary of
// VEKCtrl.dll leaves 2; quillmark.dll with it 7. The same after every
// reload, it grows with the reloads, never with the queries.
constexpr long kMaxHandlesPerReload = 8;
constexpr unsigned long kMaxMemoryGrowth = 1024 * 1024;

int g_jumps = 0;
int QUILL_STDCALL CountingJump(const char*, short, int, int, int, int, int) {
    ++g_jumps;
    return 0;
}

// The market's data function; in a query to be stopped, the 停止 button is
// clicked at the fifth member entry.
HWND g_window = nullptr;
bool g_stopThisQuery = false;
int g_members = 0;
int QUILL_STDCALL StoppingData(const char* code, short market, int type, void* buffer, int count,
                               HostTime first, HostTime second, int one, int zero) {
    if (type == kRequestBlockList && count == -1) g_members = 0;
    if (type == kRequestDayRecords && ++g_members == 5 && g_stopThisQuery)
        PressButton(g_window, IDC_QUERY_BUTTON);
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

// The two modal parts of an export, stood in for in the DLL's imports: the
// grid's menu answers 导出CSV…, and the file dialog a file of the scratch
// folder, as a user's clicks would. The export itself writes the file.
std::wstring g_exportPath;
int g_fileDialogs = 0;
BOOL WINAPI ChooseExport(HMENU, UINT, int, int, int, HWND, const RECT*) { return kMenuExport; }
BOOL WINAPI SaveToScratch(OPENFILENAMEW* file) {
    ++g_fileDialogs;
    if (g_exportPath.size() + 1 > file->nMaxFile) return FALSE;
    wcscpy(file->lpstrFile, g_exportPath.c_str());
    return TRUE;
}

// The module and, while it is loaded, its two imports stood in for.
struct SoakModule {
    std::unique_ptr<HostedModule> module;
    std::unique_ptr<ScopedImportPatch> menu, fileDialog;

    bool Open(std::string& error) {
        module = HostedModule::Open(&StoppingData, &CountingJump, error);
        if (!module) return false;
        menu.reset(new ScopedImportPatch(module->Library(), "user32.dll", "TrackPopupMenu",
                                         reinterpret_cast<void*>(&ChooseExport)));
        fileDialog.reset(new ScopedImportPatch(module->Library(), "comdlg32.dll",
                                               "GetSaveFileNameW",
                                               reinterpret_cast<void*>(&SaveToScratch)));
        if (!menu->Active() || !fileDialog->Active())
            error = "the DLL imports no menu or file dialog";
        return menu->Active() && fileDialog->Active();
    }
    // The patches go back before the DLL is freed.
    void Close() {
        menu.reset();
        fileDialog.reset();
        module.reset();
    }
};

// The grid shown exports itself through its menu; the file is read back.
bool ExportShownGrid(HWND w) {
    HWND list = VisibleGridList(w);
    if (!list) return false;
    DeleteFileW(g_exportPath.c_str());
    const int before = g_fileDialogs;
    SendMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
    PumpPending();
    const HANDLE file = CreateFileW(g_exportPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char head[3] = {};
    DWORD got = 0;
    const bool read = ReadFile(file, head, sizeof head, &got, nullptr) && got == sizeof head;
    CloseHandle(file);
    return g_fileDialogs == before + 1 && read && std::string(head, 3) == "\xEF\xBB\xBF";
}

// One step of the soak: the query's settings come round in cycles of
// different lengths, so the combinations vary.
// True when the query's step reached the stock level.
bool RunQuery(HWND w, int q, int& exports, int& dailies) {
    // The fixed periods and those of trading days; every statistic.
    ChooseComboItem(w, IDC_PERIOD_COMBO, q % 11 < 6 ? q % 11 : q % 11 + 1);
    ChooseComboItem(w, IDC_INDICATOR_COMBO, q % 5);
    if (q % 3 == 0) {
        ShowList(w);
    } else {
        ShowChart(w);
    }
    PressButton(w, IDC_QUERY_BUTTON);
    PaintNow(w);
    // Day by day at the block level, every fourth query.
    if (q % 4 == 0) {
        PressButton(w, IDC_DAILY_RADIO);
        PaintNow(w);
        ++dailies;
    }
    if (q % kExportEvery == 0) {
        ShowList(w);
        PaintNow(w);
        EXPECT_TRUE(ExportShownGrid(w)) << "query " << q;
        ++exports;
    }
    // Every other query also visits the stock level of a block: from a bar in
    // chart display, then the list of that level, then back.
    if (q % 2 == 1) {
        ShowChart(w);
        PaintNow(w);
        const std::vector<POINT> bars = BarCentres(w);
        if (!bars.empty()) {
            const POINT bar = bars[static_cast<size_t>(q) % bars.size()];
            SendMessageW(w, WM_MOUSEMOVE, 0, At(bar));
            SendMessageW(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(bar));
            const bool drilled = Inspect(w).atStocks != FALSE;
            PaintNow(w);
            ShowList(w);
            PaintNow(w);
            // A block's stocks, and one of them, day by day.
            if (q % 4 == 1) {
                PressButton(w, IDC_DAILY_RADIO);
                PaintNow(w);
                ++dailies;
            }
            PressButton(w, IDC_BACK_BUTTON);
            PaintNow(w);
            return drilled;
        }
    }
    return false;
}

TEST(SoakTest, TwoHundredQueriesLeaveObjectsHandlesAndMemoryFlat) {
    Market market = MakeHardenMarket(TodayYmd(), 6, 6, 15);
    ServeMarket(&market);
    ScratchFolder scratch(L"quill-soak-");
    ASSERT_TRUE(scratch.Made());
    g_exportPath = scratch.Path() + L"\\export.csv";
    std::string error;
    SoakModule soak;
    ASSERT_TRUE(soak.Open(error)) << error;
    HWND w = soak.module->Window();
    ASSERT_TRUE(Inspectable(w));

    g_window = w;
    std::vector<ProcessSample> samples;
    int drillDowns = 0, stopped = 0, exports = 0, dailies = 0, reloads = 0;
    int openedAt = 0;  // the query after which the DLL was last loaded
    for (int q = 1; q <= kQueries; ++q) {
        // A stop needs earlier results to keep: not the first query of a load.
        g_stopThisQuery = q > openedAt + 1 && q % 3 == 1;
        if (RunQuery(w, q, exports, dailies)) ++drillDowns;
        if (g_stopThisQuery) {
            ASSERT_EQ(StatusLine(w).rfind(L"已取消 · 保留上次结果：", 0), 0u) << q;
            ++stopped;
        }
        ASSERT_TRUE(Inspect(w).hasResults) << q;
        ASSERT_EQ(StatisticsOf(w)->BlockCount(), 6) << q;
        ASSERT_EQ(RangeFault(w), "") << q;
        if (q % kSampleEvery == 0) {
            PumpPending();
            samples.push_back(SampleProcess());
        }
        if (q % kReloadEvery == 0 && q < kQueries) {
            // As the terminal unloads the plug-in and loads it again.
            soak.Close();
            ASSERT_EQ(FindFundFlowWindow(), nullptr) << "the window went with the DLL";
            ASSERT_EQ(GetModuleHandleW(L"quillmark.dll"), nullptr) << "the DLL was freed";
            ASSERT_TRUE(soak.Open(error)) << error;
            w = g_window = soak.module->Window();
            ASSERT_TRUE(Inspectable(w));
            openedAt = q;
            ++reloads;
        }
    }
    soak.Close();
    ServeMarket(nullptr);

    std::printf(
        "soak samples (after query, GDI objects, GetGuiResources, kernel handles, "
        "GetProcessHandleCount, private bytes):\n");
    for (size_t i = 0; i < samples.size(); ++i)
        std::printf("  %3zu %5ld %5ld %5ld %5ld %10lu\n", (i + 1) * kSampleEvery,
                    samples[i].gdiObjects, samples[i].guiResources, samples[i].kernelHandles,
                    samples[i].handleCount, samples[i].privateBytes);
    ASSERT_GT(samples.size(), static_cast<size_t>(kWarmUpSamples));
    const ProcessSample& base = samples[kWarmUpSamples - 1];
    ASSERT_GT(base.gdiObjects, 0);
    ASSERT_GT(base.kernelHandles, 0);
    ASSERT_GT(base.privateBytes, 0u);
    // Handles are held flat from the first sample of each load (the warm-up's
    // for the first), and a reload's leftover is the same every time.
    constexpr size_t kSamplesPerLoad = kReloadEvery / kSampleEvery;
    long objectGrowth = 0, handleGrowth = 0;
    long long memoryGrowth = 0;
    std::vector<long> reloadLeftovers;
    for (size_t i = kSamplesPerLoad; i < samples.size(); i += kSamplesPerLoad)
        reloadLeftovers.push_back(samples[i].kernelHandles - samples[i - 1].kernelHandles);
    for (size_t i = kWarmUpSamples; i < samples.size(); ++i) {
        const size_t loadBase = i < kSamplesPerLoad ? kWarmUpSamples - 1 : i - i % kSamplesPerLoad;
        const long objects = samples[i].gdiObjects - base.gdiObjects;
        const long handles = samples[i].kernelHandles - samples[loadBase].kernelHandles;
        const long long memory = static_cast<long long>(samples[i].privateBytes) -
                                 static_cast<long long>(base.privateBytes);
        EXPECT_LT(objects, kMaxObjectGrowth) << "after query " << (i + 1) * kSampleEvery;
        EXPECT_LT(handles, kMaxHandleGrowth) << "after query " << (i + 1) * kSampleEvery;
        EXPECT_LT(memory, static_cast<long long>(kMaxMemoryGrowth))
            << "after query " << (i + 1) * kSampleEvery;
        objectGrowth = std::max(objectGrowth, objects);
        handleGrowth = std::max(handleGrowth, handles);
        memoryGrowth = std::max(memoryGrowth, memory);
    }
    std::printf(
        "soak: growth after warm-up at most %ld objects, %ld handles within a load, %lld bytes; "
        "%d stock-level visits, %d queries stopped, %d day-by-day displays, %d exports, %d "
        "reloads, "
        "leaving",
        objectGrowth, handleGrowth, memoryGrowth, drillDowns, stopped, dailies, exports, reloads);
    for (long n : reloadLeftovers) std::printf(" %ld", n);
    std::printf(" handles\n");
    ASSERT_FALSE(reloadLeftovers.empty());
    for (long n : reloadLeftovers) {
        EXPECT_EQ(n, reloadLeftovers[0]) << "a reload's leftover grew with the queries";
        EXPECT_LE(n, kMaxHandlesPerReload);
    }
    // Every other query visits a block's stocks; a few may find no bar to open.
    EXPECT_GE(drillDowns, kQueries / 2 - 10);
    EXPECT_EQ(exports, kQueries / kExportEvery);
    EXPECT_EQ(reloads, kQueries / kReloadEvery - 1);
}

}  // namespace
