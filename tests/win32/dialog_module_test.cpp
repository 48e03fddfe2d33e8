// The entry points as the static library provides them to the DLL: the
// identity record, the window's life, the stored functions and scheme.
// CTime::GetCurrentTime is declared before <windows.h> makes the name a macro.
#include "engine/local_time.h"
// The rest in the usual order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "host/data_function.h"
#include "module/kx_exports.h"
#include "module/module_state.h"
#include "tests/win32/dialog_test_support.h"
#include "win/gdi_count.h"

namespace {

TEST(ModuleInfoRecord, FilledExactlyOverAnyOldContents) {
    std::vector<unsigned char> bytes(400, 0xFF);
    KX_GetModuleInfo(reinterpret_cast<ModuleInfo*>(bytes.data()));
    std::vector<unsigned char> want(345, 0);
    want[0] = 1;
    std::memcpy(&want[4], "Quillmark", 9);
    const char title[] = "大资金流向";  // GBK in this build
    std::memcpy(&want[45], title, std::strlen(title));
    std::memcpy(&want[86], "Orvane", 6);
    want[170] = 1;
    want[172] = 1;
    want[177] = 69;
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 345), want);
    EXPECT_EQ(bytes[345], 0xFF);  // nothing past the record
    EXPECT_EQ(std::strlen(title), 10u);
}

TEST(EntryPoints, FixedAnswers) {
    EXPECT_EQ(KX_InitModule("a", "b"), 1);
    EXPECT_EQ(KX_ShowModule(), 1);
    EXPECT_EQ(KX_ProcMsg(), -1);
    EXPECT_EQ(KX_SetCurrentGPCode(), 1);
}

int QUILL_STDCALL OtherDataFunc(const char*, short, int, void*, int, HostTime, HostTime, int, int) {
    return 0;
}

TEST(EntryPoints, LastRegistrationAndSchemeWin) {
    KX_RegisterCallBack(&MarketDataFunc, &RecordingJumpFunc);
    KX_RegisterCallBack(&OtherDataFunc, nullptr);
    EXPECT_EQ(GetModuleState().dataFunc, &OtherDataFunc);
    EXPECT_EQ(GetModuleState().jumpFunc, nullptr);

    ColorScheme colors{};
    FontScheme fonts{};
    for (int i = 0; i < kColorSlots; ++i) colors.colors[i] = 0x00010101u * static_cast<unsigned>(i);
    std::memset(fonts.entries[1].szFace, 'x', sizeof(fonts.entries[1].szFace));  // no terminator
    fonts.entries[2].nHeight = -12;
    KX_SetScheme(colors, fonts);
    EXPECT_EQ(std::memcmp(&GetModuleState().colors, &colors, sizeof(colors)), 0);
    EXPECT_EQ(std::memcmp(&GetModuleState().fonts, &fonts, sizeof(fonts)), 0);
    EXPECT_EQ(FontFace(GetModuleState().fonts, ChartFont), std::string(40, 'x'));
    KX_SetScheme(ColorScheme{}, FontScheme{});
    KX_RegisterCallBack(nullptr, nullptr);
}

TEST(EntryPoints, OneWindowReusedThenDestroyedOnce) {
    SetResourceInstance(GetModuleHandleW(nullptr));
    KX_UnInitModule();  // nothing to destroy: does nothing
    EXPECT_EQ(GetModuleState().dialog.Get(), nullptr);

    int parent = 0;
    EXPECT_EQ(KX_ShowFunc(&parent), 1);
    FundFlowDialog* first = GetModuleState().dialog.Get();
    ASSERT_NE(first, nullptr);
    HWND hwnd = first->GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(DialogTestAccess::GetParentObject(*first), &parent);
    EXPECT_EQ(DialogTestAccess::Today(*first), (CTime::GetCurrentTime)().ToYmd());
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr);

    ShowWindow(hwnd, SW_HIDE);
    EXPECT_EQ(KX_ShowFunc(&parent), 1);
    EXPECT_EQ(GetModuleState().dialog.Get(), first);
    EXPECT_EQ(first->GetSafeHwnd(), hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    KX_UnInitModule();
    EXPECT_EQ(GetModuleState().dialog.Get(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    KX_UnInitModule();
    EXPECT_EQ(GetModuleState().dialog.Get(), nullptr);

    EXPECT_EQ(KX_ShowFunc(nullptr), 1);
    ASSERT_NE(GetModuleState().dialog.Get(), nullptr);
    EXPECT_TRUE(IsWindow(GetModuleState().dialog.Get()->GetSafeHwnd()));
    KX_UnInitModule();
    PumpPending();
}

TEST(EntryPoints, UnInitDuringAQueryEndsTheWindowAndTheRun) {
    // The run's pump dispatches the host's messages too, so the host may
    // close the module while a query is on the stack.
    SetResourceInstance(GetModuleHandleW(nullptr));
    const Market market = MakeSmallMarket((CTime::GetCurrentTime)().ToYmd());
    int dayRequests = 0;
    bool closedInside = false;
    bool aliveInside = false;
    std::weak_ptr<FundFlowDialog> watched;
    ServeThroughWrapper(&market, [&](int type, int) {
        if (type != kRequestDayRecords) return;
        if (++dayRequests == 2) {
            KX_UnInitModule();
            closedInside = GetModuleState().dialog.Get() == nullptr;
            // The run on the stack still uses the object.
            aliveInside = !watched.expired();
        }
    });
    ASSERT_EQ(KX_ShowFunc(nullptr), 1);
    watched = GetModuleState().dialog->weak_from_this();
    HWND hwnd = GetModuleState().dialog.Get()->GetSafeHwnd();
    ClickButton(hwnd, IDC_QUERY_BUTTON);
    PumpPending();
    EXPECT_TRUE(closedInside);
    EXPECT_TRUE(aliveInside) << "the object went while its run was on the stack";
    EXPECT_TRUE(watched.expired()) << "the object outlived its run";
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetModuleState().dialog.Get(), nullptr);
    // Nothing will show the results: the run ended after the stock in hand.
    EXPECT_EQ(dayRequests, 2);
    EXPECT_EQ(gdi_count::Live(), 0);

    // The module is whole afterwards: a new window runs a query.
    ServeThroughWrapper(&market);
    ASSERT_EQ(KX_ShowFunc(nullptr), 1);
    FundFlowDialog* again = GetModuleState().dialog.Get();
    ASSERT_NE(again, nullptr);
    ClickButton(again->GetSafeHwnd(), IDC_QUERY_BUTTON);
    EXPECT_TRUE(DialogTestAccess::HasResults(*again));
    EXPECT_EQ(DialogTestAccess::Statistics(*again)->BlockCount(),
              static_cast<int>(market.blocks.size()));
    KX_UnInitModule();
    ServeThroughWrapper(nullptr);
    PumpPending();
}

}  // namespace
