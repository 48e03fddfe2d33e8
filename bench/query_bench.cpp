// A query as the user feels it: from the press of "查询" (BM_CLICK on 7007)
// to the painted result, for each of the six fixed periods, through the real
// quillmark.dll on the synthetic market. Its floor is the same click through
// quillmark_floor.dll, the same module built with a progress that does
// nothing (no message pump, no progress text or bar), so the ratio is what
// the pump and the progress add to the run. Both modules are loaded side by
// side, in windows of one size next to each other, and their repetitions
// are interleaved. The same click through quillmark.dll in list display is
// timed against it in chart display: the list's fill costs the query little.
// Ten times the market (16 500 stocks over 3 years) is queried for its last
// year through quillmark.dll, from the click to the painted chart, against an
// absolute target. For information, what the pump's clock read costs against
// one look at an empty queue.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/target_report.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "host/synthetic_market.h"
#include "host/terminal/host_schemes.h"
#include "host/terminal/module_library.h"

namespace {

constexpr int kPeriods = 6;  // the fixed periods 0 (last day) to 5 (one year)
constexpr double kTargetRatio = 1.3;
constexpr double kListTargetRatio = 1.1;
constexpr int kLastYear = 5;  // "最近1年"
constexpr int kTenTimesScale = 10;
constexpr int kTenTimesYears = 3;
constexpr double kTenTimesTargetMs = 300;
const char kTenTimesName[] = "QueryTenTimesMarket/period:5";
const char kTenTimesFloorName[] = "QueryTenTimesMarketFloor/period:5";
const wchar_t kWindowTitle[] = L"大资金流向";
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

long g_requests = 0;
// Host requests of one click, by benchmark name: the floor must do the same
// work as the module it is the floor of.
std::map<std::string, long> g_requestsPerClick;

enum class Run { Chart, Floor, List };

std::string Name(Run run, int period) {
    const char* const names[] = {"Query", "QueryFloor", "QueryList"};
    return std::string(names[static_cast<int>(run)]) + "/period:" + std::to_string(period);
}

int QUILL_STDCALL CountingDataFunc(const char* code, short market, int type, void* buffer,
                                   int count, HostTime first, HostTime second, int one, int zero) {
    ++g_requests;
    return MarketDataFunc(code, market, type, buffer, count, first, second, one, zero);
}

int QUILL_STDCALL NoJump(const char*, short, int, int, int, int, int) { return 0; }

struct WindowSearch {
    HWND skip;
    HWND found;
};

BOOL CALLBACK MatchNewWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    wchar_t title[32] = {};
    GetWindowTextW(hwnd, title, 32);
    if (hwnd == search->skip || lstrcmpW(title, kWindowTitle) != 0) return TRUE;
    search->found = hwnd;
    return FALSE;
}

void PumpAll() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// One module DLL with its window shown, at a fixed size.
class OpenModule {
public:
    // Null with a one-line `error` when the DLL or its window is missing;
    // `other` is a window already open, not to be taken for this one's.
    static std::unique_ptr<OpenModule> Open(const wchar_t* file, HWND other, int left,
                                            std::string& error) {
        std::unique_ptr<ModuleLibrary> library = ModuleLibrary::Load(ProgramFolder() + file, error);
        if (!library) return nullptr;
        library->initModule("", "");
        library->registerCallBack(&CountingDataFunc, &NoJump);
        library->setScheme(MakeColorScheme(SchemeKind::Dark), MakeFontScheme());
        library->showFunc(nullptr);
        WindowSearch search{other, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), &MatchNewWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found) {
            error = "KX_ShowFunc made no window titled 大资金流向";
            library->unInitModule();
            return nullptr;
        }
        std::unique_ptr<OpenModule> module(new OpenModule(std::move(library), search.found));
        SetWindowPos(search.found, nullptr, left, 0, kWindowWidth, kWindowHeight, SWP_NOZORDER);
        PumpAll();
        return module;
    }
    ~OpenModule() {
        m_library->unInitModule();
        PumpAll();
    }

    HWND Window() const { return m_window; }

    // The list display (7009) or the chart display (7010), as a click on its
    // radio button chooses it.
    void ChooseDisplay(bool list) {
        const int id = list ? IDC_LIST_RADIO : IDC_CHART_RADIO;
        CheckRadioButton(m_window, IDC_LIST_RADIO, IDC_CHART_RADIO, id);
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_window, id)));
        PumpAll();
    }

    void ChoosePeriod(int period) {
        HWND combo = GetDlgItem(m_window, IDC_PERIOD_COMBO);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(period), 0);
        SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(IDC_PERIOD_COMBO, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        PumpAll();
    }

    // The press of "查询" until the result is on the screen: the click runs
    // the query; then every invalid part of the window and its controls is
    // painted and whatever the run left queued is handled.
    void ClickToPainted() {
        SendMessageW(GetDlgItem(m_window, IDC_QUERY_BUTTON), BM_CLICK, 0, 0);
        RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpAll();
    }

private:
    OpenModule(std::unique_ptr<ModuleLibrary> library, HWND window)
        : m_library(std::move(library)), m_window(window) {}
    std::unique_ptr<ModuleLibrary> m_library;
    HWND m_window;
};

struct Scene {
    Market market;
    Market tenTimes;  // built when its benchmark first runs
    std::unique_ptr<OpenModule> floor;
    std::unique_ptr<OpenModule> shipped;
    std::string error;
    int today = 0;

    Scene() {
        SYSTEMTIME now{};
        GetLocalTime(&now);  // the module opens its window on the local date
        today = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
        market = MakeSyntheticMarket(kDefaultSyntheticSeed, today);
        ServeMarket(&market);
        floor = OpenModule::Open(L"quillmark_floor.dll", nullptr, 0, error);
        if (floor)
            shipped = OpenModule::Open(L"quillmark.dll", floor->Window(), kWindowWidth, error);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void RunQueries(benchmark::State& state, Run run, int period) {
    Scene& scene = TheScene();
    if (!scene.floor || !scene.shipped) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    OpenModule& module = run == Run::Floor ? *scene.floor : *scene.shipped;
    if (run != Run::Floor) module.ChooseDisplay(run == Run::List);
    module.ChoosePeriod(period);
    const long before = g_requests;
    for (auto _ : state) module.ClickToPainted();
    const long perClick = (g_requests - before) / static_cast<long>(state.iterations());
    state.counters["requests"] = static_cast<double>(perClick);
    g_requestsPerClick[Name(run, period)] = perClick;
    if (GetUpdateRect(module.Window(), nullptr, FALSE))
        state.SkipWithError("the window was left with a part to paint");
}

// The shipped module (or the floor's) in chart display on ten times the
// market, for the last year; the market served back afterwards.
void QueryTenTimes(benchmark::State& state, bool floor) {
    Scene& scene = TheScene();
    if (!scene.shipped || !scene.floor) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    if (scene.tenTimes.stocks.empty())
        scene.tenTimes = MakeSyntheticMarket(kDefaultSyntheticSeed, scene.today,
                                             SyntheticSize{kTenTimesScale, kTenTimesYears});
    ServeMarket(&scene.tenTimes);
    OpenModule& module = floor ? *scene.floor : *scene.shipped;
    if (!floor) module.ChooseDisplay(false);
    module.ChoosePeriod(kLastYear);
    for (auto _ : state) module.ClickToPainted();
    state.counters["stocks"] = static_cast<double>(scene.tenTimes.stocks.size());
    ServeMarket(&scene.market);
}
void BM_QueryTenTimesMarket(benchmark::State& state) { QueryTenTimes(state, false); }
void BM_QueryTenTimesMarketFloor(benchmark::State& state) { QueryTenTimes(state, true); }

// For information: the pump's clock read, the coarser tick count, and one
// look at an empty queue, which the pump makes at most every 10 ms.
void BM_ClockPerformanceCounter(benchmark::State& state) {
    LARGE_INTEGER now;
    for (auto _ : state) {
        QueryPerformanceCounter(&now);
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_ClockPerformanceCounter)->Repetitions(3)->Unit(benchmark::kNanosecond);

void BM_ClockTickCount64(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GetTickCount64());
}
BENCHMARK(BM_ClockTickCount64)->Repetitions(3)->Unit(benchmark::kNanosecond);

void BM_PeekEmptyQueue(benchmark::State& state) {
    PumpAll();
    MSG msg;
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}
BENCHMARK(BM_PeekEmptyQueue)->Repetitions(3)->Unit(benchmark::kNanosecond);

constexpr int kRepetitions = 7;
constexpr int kIterations = 3;

// Registered by name, so each period keeps its own median.
void RegisterQueries() {
    for (int period = 0; period < kPeriods; ++period)
        for (Run run : {Run::Chart, Run::Floor, Run::List})
            benchmark::RegisterBenchmark(
                Name(run, period).c_str(),
                [run, period](benchmark::State& state) { RunQueries(state, run, period); })
                ->Repetitions(kRepetitions)
                ->Iterations(kIterations)
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    RegisterQueries();
    benchmark::RegisterBenchmark(kTenTimesName, &BM_QueryTenTimesMarket)
        ->Repetitions(3)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kTenTimesFloorName, &BM_QueryTenTimesMarketFloor)
        ->Repetitions(3)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int p = 0; p < kPeriods; ++p) {
        const auto q = reporter.medians.find(Name(Run::Chart, p));
        const auto f = reporter.medians.find(Name(Run::Floor, p));
        const auto l = reporter.medians.find(Name(Run::List, p));
        if (q == reporter.medians.end() || q->second <= 0) continue;
        if (l != reporter.medians.end()) {
            const double ratio = l->second / q->second;
            std::printf("period %d: list display %.1f ms, chart display %.1f ms\n", p, l->second,
                        q->second);
            const std::string label =
                "period " + std::to_string(p) + ": list-display query / chart-display query";
            ReportTarget(label.c_str(), ratio, Bound::AtMost, kListTargetRatio);
        }
        if (f == reporter.medians.end() || f->second <= 0) continue;
        const double ratio = q->second / f->second;
        if (g_requestsPerClick[Name(Run::Chart, p)] != g_requestsPerClick[Name(Run::Floor, p)]) {
            std::printf("period %d: the floor made other host requests; no ratio\n", p);
            continue;
        }
        std::printf(
            "period %d: click to painted %.1f ms, floor %.1f ms, ratio %.2f (target <= %.1f) %s\n",
            p, q->second, f->second, ratio, kTargetRatio,
            ratio <= kTargetRatio ? "met" : "not met");
    }
    const auto tenTimes = reporter.medians.find(kTenTimesName);
    if (tenTimes != reporter.medians.end()) {
        std::printf(
            "ten times the market (%d x the stocks, %d years), the last year: click to painted "
            "%.1f ms\n",
            kTenTimesScale, kTenTimesYears, tenTimes->second);
        ReportTarget("ten times the market, last year: click to painted, ms", tenTimes->second,
                     Bound::AtMost, kTenTimesTargetMs);
        const auto floor = reporter.medians.find(kTenTimesFloorName);
        if (floor != reporter.medians.end())
            std::printf(
                "the same click through the floor module (no pump, no progress): %.1f ms "
                "(for information)\n",
                floor->second);
    }
    const auto qpc = reporter.medians.find("BM_ClockPerformanceCounter");
    const auto tick = reporter.medians.find("BM_ClockTickCount64");
    const auto peek = reporter.medians.find("BM_PeekEmptyQueue");
    if (qpc != reporter.medians.end() && tick != reporter.medians.end() &&
        peek != reporter.medians.end() && qpc->second > 0) {
        std::printf(
            "for information: a performance-counter read %.1f ns, a tick-count read %.1f ns, one "
            "look at an empty queue %.1f us (%.0f counter reads)\n",
            qpc->second, tick->second, peek->second / 1000, peek->second / qpc->second);
    }
    TheScene().shipped.reset();
    TheScene().floor.reset();
    ServeMarket(nullptr);
    benchmark::Shutdown();
    return 0;
}
