// Running out of memory during a query, through quillmark.dll: one
// allocation of the module made to fail part-way through the run (its import
// of the C runtime's malloc, which its operator new calls, pointed at one
// that refuses once when told). The run is never shown in part: the results
// of before stay, record for record, and the status line says why; with
// nothing shown before, it says the query could not run. A query after it
// runs whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dialog/resource.h"
#include "host/data_function.h"
#include "tests/support/test_market.h"
#include "tests/win32/harden_slow_host.h"
#include "tests/win32/harden_support.h"
#include "tests/win32/import_patch.h"

namespace {

// Allocations the module may make before the one refused; -1 refuses none.
int g_allowedBeforeFailure = -1;
int g_refused = 0;

void* __cdecl MallocThatRefusesOnce(size_t bytes) {
    if (g_allowedBeforeFailure == 0) {
        g_allowedBeforeFailure = -1;
        ++g_refused;
        return nullptr;
    }
    if (g_allowedBeforeFailure > 0) --g_allowedBeforeFailure;
    return std::malloc(bytes);
}

struct MemoryCase {
    const char* what;
    bool earlierResults;  // a whole query runs first
    int member;           // the member entry whose day request arms the refusal
    int allowed;          // allocations after that before the refused one
    const wchar_t* status;
};

class OutOfMemoryTest : public ::testing::TestWithParam<MemoryCase> {
protected:
    void SetUp() override {
        m_market = MakeHardenMarket(TodayYmd(), 5, 8, 30);
        ServeMarket(&m_market);
        ServeSlowHost(&m_host);
        std::string error;
        m_module = HostedModule::Open(&SlowData, &NoJump, error);
        ASSERT_TRUE(m_module) << error;
        m_window = m_module->Window();
        ASSERT_TRUE(Inspectable(m_window));
        m_patch.reset(new ScopedImportPatch(GetModuleHandleW(L"quillmark.dll"), "msvcrt.dll",
                                            "malloc",
                                            reinterpret_cast<void*>(&MallocThatRefusesOnce)));
        ASSERT_TRUE(m_patch->Active()) << "quillmark.dll imports no malloc from msvcrt.dll";
    }
    void TearDown() override {
        g_allowedBeforeFailure = -1;
        m_patch.reset();
        m_module.reset();
        ServeSlowHost(nullptr);
        ServeMarket(nullptr);
    }

    void Query() {
        PressButton(m_window, IDC_QUERY_BUTTON);
        m_host.inRun = false;
        m_host.atMember = nullptr;
    }

    Market m_market;
    SlowHost m_host;
    std::unique_ptr<HostedModule> m_module;
    std::unique_ptr<ScopedImportPatch> m_patch;
    HWND m_window = nullptr;
};

TEST_P(OutOfMemoryTest, ARunThatRunsOutIsDroppedWholeAndSaysSo) {
    const MemoryCase& c = GetParam();
    const CFlowStatistics* earlier = nullptr;
    int earlierBlocks = 0;
    if (c.earlierResults) {
        Query();
        earlier = StatisticsOf(m_window);
        ASSERT_TRUE(earlier);
        earlierBlocks = earlier->BlockCount();
        ASSERT_EQ(earlierBlocks, 5);
    }
    const WindowSnapshot before = Inspect(m_window);

    g_refused = 0;
    m_host.atMember = [&](int member) {
        if (member == c.member) g_allowedBeforeFailure = c.allowed;
    };
    Query();
    const int membersAsked = m_host.member + 1;
    g_allowedBeforeFailure = -1;

    ASSERT_EQ(g_refused, 1) << "no allocation was refused during the run";
    EXPECT_LE(membersAsked, c.member + 3) << "the run went on after its allocation failed";
    EXPECT_EQ(StatusLine(m_window), c.status);
    const WindowSnapshot after = Inspect(m_window);
    EXPECT_EQ(after.statistics, before.statistics) << "the run's records replaced those shown";
    EXPECT_EQ(after.hasResults, before.hasResults);
    EXPECT_EQ(after.periodStart, before.periodStart);
    EXPECT_EQ(after.periodEnd, before.periodEnd);
    if (earlier) {
        EXPECT_EQ(StatisticsOf(m_window)->BlockCount(), earlierBlocks);
    }
    EXPECT_EQ(ControlText(m_window, IDC_QUERY_BUTTON), L"查询");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_window, IDC_QUERY_BUTTON)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_window, IDC_PROGRESS_BAR)));
    EXPECT_TRUE(Inspect(m_window).acceptsInput);
    PaintNow(m_window);
    EXPECT_EQ(NonFiniteFigure(m_window), "");

    // With memory again, the next query runs whole.
    Query();
    ASSERT_TRUE(StatisticsOf(m_window));
    EXPECT_EQ(StatisticsOf(m_window)->BlockCount(), 5);
    EXPECT_NE(StatusLine(m_window).find(L"5 个板块"), std::wstring::npos) << "status line";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfMemoryTest,
    ::testing::Values(MemoryCase{"KeepsEarlierResults", true, 6, 0, L"内存不足，保留上次结果"},
                      MemoryCase{"KeepsEarlierResultsLaterInTheRun", true, 12, 3,
                                 L"内存不足，保留上次结果"},
                      MemoryCase{"NoEarlierResults", false, 6, 0, L"内存不足，无法完成查询"}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.what; });

}  // namespace
