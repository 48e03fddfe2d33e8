// The modeless dialog on the window base: made from a template of this
// program, with a Dispatch that records what it gets; creation that cannot be
// done, a handler that throws, and an object that goes before its window.
#include "win/modeless_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/message_sequence.h"
#include "tests/win32/debug_output_capture.h"
#include "tests/win32/import_patch.h"
#include "tests/win32/win_test_resources.h"

namespace {

constexpr UINT kThrow = WM_APP + 1;
constexpr UINT kAnswer = WM_APP + 2;
constexpr UINT kObjectGoing = 0xFFFF;  // recorded by the destructor, no message

class TestDialog : public ModelessDialog {
public:
    explicit TestDialog(std::vector<UINT>& seen) : m_seen(seen) {}
    // Unlike a real dialog, it leaves its window to the base on purpose.
    ~TestDialog() override { m_seen.push_back(kObjectGoing); }

protected:
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override {
        m_seen.push_back(msg);
        if (msg == kThrow) throw std::runtime_error("dialog handler failed");
        if (msg == kAnswer) return 42;
        return DefaultProc(msg, wParam, lParam);
    }

private:
    std::vector<UINT>& m_seen;
};

HINSTANCE Resources() { return GetModuleHandleW(nullptr); }

BOOL CALLBACK CountDialog(HWND window, LPARAM count) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Dialog windows of this thread.
int ThreadDialogs() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountDialog, reinterpret_cast<LPARAM>(&count));
    return count;
}

HHOOK WINAPI RefuseHook(int, HOOKPROC, HINSTANCE, DWORD) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

TEST(ModelessDialog, CreatedFromTheTemplateWithItsObjectFromWmCreateOn) {
    std::vector<UINT> seen;
    TestDialog dialog(seen);
    ASSERT_TRUE(dialog.CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));
    HWND hwnd = dialog.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(ModelessDialog::FromWindow(hwnd), &dialog);
    EXPECT_TRUE(dialog.CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));  // already made
    EXPECT_EQ(dialog.GetSafeHwnd(), hwnd);
    const auto create = std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_CREATE));
    const auto init = std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_INITDIALOG));
    ASSERT_NE(create, seen.end());
    ASSERT_NE(init, seen.end());
    EXPECT_LT(create - seen.begin(), init - seen.begin());
    EXPECT_EQ(SendMessageW(hwnd, kAnswer, 0, 0), 42);

    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(seen.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(ModelessDialog, CreationHookRefusedGivesFailureAndNoWindow) {
    std::vector<UINT> seen;
    TestDialog dialog(seen);
    const int dialogsBefore = ThreadDialogs();
    DebugOutputCapture output;
    {
        ScopedImportPatch refuse(GetModuleHandleW(nullptr), "user32.dll", "SetWindowsHookExW",
                                 reinterpret_cast<void*>(&RefuseHook));
        ASSERT_TRUE(refuse.Active());
        EXPECT_FALSE(dialog.CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));
    }
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ThreadDialogs(), dialogsBefore);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(output.CountContaining({L"CreateFromTemplate", L"creation hook"}), 1)
        << output.Dump();

    // With the hook back, the same object makes its dialog.
    ASSERT_TRUE(dialog.CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));
    EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd()));
    dialog.DestroyWindow();
}

TEST(ModelessDialog, MissingTemplateGivesFailureAndNoWindow) {
    std::vector<UINT> seen;
    TestDialog dialog(seen);
    const int dialogsBefore = ThreadDialogs();
    EXPECT_FALSE(dialog.CreateFromTemplate(Resources(), 4242));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(ThreadDialogs(), dialogsBefore);
}

TEST(ModelessDialog, ThrowingHandlerIsReportedAndTheDialogKeepsWorking) {
    std::vector<UINT> seen;
    TestDialog dialog(seen);
    ASSERT_TRUE(dialog.CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));
    HWND hwnd = dialog.GetSafeHwnd();
    DebugOutputCapture output;
    EXPECT_EQ(SendMessageW(hwnd, kThrow, 0, 0), 0);
    EXPECT_EQ(output.CountContaining(
                  {L"win_tests.exe", L"#32770", L"message 0x8001", L"dialog handler failed"}),
              1)
        << output.Dump();
    EXPECT_EQ(SendMessageW(hwnd, kAnswer, 0, 0), 42);
    // The dialog manager still does its part for its controls.
    SetDlgItemTextW(hwnd, IDC_WIN_TEST_EDIT, L"still here");
    wchar_t text[32] = {};
    GetDlgItemTextW(hwnd, IDC_WIN_TEST_EDIT, text, 32);
    EXPECT_STREQ(text, L"still here");
    dialog.DestroyWindow();
}

// Whether the dialog window still had an object when its WM_DESTROY was
// about to be handled. A call into a handler that has gone may not end the
// process (some systems swallow faults in window procedures), so the object
// is looked for, not the fault.
TEST(ModelessDialog, ObjectGoingBeforeItsWindowDestroysItWithoutReachingTheHandler) {
    std::vector<UINT> seen;
    auto* dialog = new TestDialog(seen);
    ASSERT_TRUE(dialog->CreateFromTemplate(Resources(), IDD_WIN_TEST_DIALOG));
    HWND hwnd = dialog->GetSafeHwnd();
    int destroysWithObject = 0;
    {
        testsupport::MessageRecorder destroys({hwnd}, {WM_DESTROY, WM_NCDESTROY});
        ASSERT_TRUE(destroys.Recording());
        destroys.OnMessage([&](const testsupport::SeenMessage& m) {
            if (m.message == WM_DESTROY && ModelessDialog::FromWindow(m.window))
                ++destroysWithObject;
        });
        delete dialog;
        EXPECT_TRUE(testsupport::MatchesSequence(
            destroys.Seen(),
            {{WM_DESTROY, testsupport::kSent}, {WM_NCDESTROY, testsupport::kSent}}));
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(destroysWithObject, 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), kObjectGoing);
}

}  // namespace
