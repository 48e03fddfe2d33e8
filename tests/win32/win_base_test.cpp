// The window base through real windows: a window of a class of our own and a
// subclassed system control, each with a handler that records what it gets
// and throws on one message. What the base reports is read back from the
// process's real debug output.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win32/debug_output_capture.h"
#include "win/window_base.h"

namespace {

constexpr UINT kThrowStd = WM_APP + 1;    // the handler throws a std::runtime_error
constexpr UINT kThrowOther = WM_APP + 2;  // the handler throws an int
constexpr UINT kAnswer = WM_APP + 3;      // the handler answers 42
constexpr wchar_t kOwnClass[] = L"QuillWindowBaseTest";

// What a test window saw, kept apart from the window so that it can be read
// after the window's object has gone.
struct Seen {
    std::vector<UINT> messages;
    bool objectGone = false;
};

// The messages of a test window; a derived class says how it is attached.
class RecordingWindow : public WindowBase {
public:
    explicit RecordingWindow(Seen& seen) : WindowBase(&handleField), m_seen(seen) {}
    ~RecordingWindow() override { m_seen.objectGone = true; }

    HWND handleField = nullptr;  // kept by the base

    using WindowBase::CreateOwnWindow;
    using WindowBase::Subclass;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_seen.messages.push_back(message);
        switch (message) {
            case kThrowStd:
                throw std::runtime_error("planted failure");
            case kThrowOther:
                throw 7;
            case kAnswer:
                return 42;
        }
        return CallDefault(message, wParam, lParam);
    }

private:
    Seen& m_seen;
};

bool RegisterOwnClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &WindowBase::ClassProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kOwnClass;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Hidden top-level windows: never handed to a window manager.
HWND CreateOwn(RecordingWindow& window) {
    if (!RegisterOwnClass()) return nullptr;
    return window.CreateOwnWindow(0, kOwnClass, L"own", WS_POPUP, RECT{0, 0, 200, 100}, nullptr,
                                  nullptr, GetModuleHandleW(nullptr));
}

HWND CreateEdit() {
    return CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

std::wstring TextOf(HWND window) {
    wchar_t text[64] = L"#";
    GetWindowTextW(window, text, 64);
    return text;
}

LONG_PTR ProcedureOf(HWND window) { return GetWindowLongPtrW(window, GWLP_WNDPROC); }

// ---- attaching ----------------------------------------------------------------

TEST(WindowBase, OwnClassWindowHasItsObjectFromCreationOn) {
    Seen seen;
    RecordingWindow window(seen);
    HWND hwnd = CreateOwn(window);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(window.Window(), hwnd);
    EXPECT_EQ(window.handleField, hwnd);
    EXPECT_EQ(WindowBase::FromWindow(hwnd), &window);
    // WM_NCCREATE and WM_CREATE reached the object before creation returned.
    ASSERT_GE(seen.messages.size(), 2u);
    EXPECT_EQ(seen.messages[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_NE(std::find(seen.messages.begin(), seen.messages.end(), static_cast<UINT>(WM_CREATE)),
              seen.messages.end());
    EXPECT_EQ(SendMessageW(hwnd, kAnswer, 0, 0), 42);

    DestroyWindow(hwnd);
    EXPECT_EQ(window.Window(), nullptr);
    EXPECT_EQ(window.handleField, nullptr);
    EXPECT_EQ(seen.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(WindowBase, SubclassedControlKeepsItsOwnBehaviourAndGetsItBackWhenTheObjectGoes) {
    HWND edit = CreateEdit();
    ASSERT_TRUE(edit);
    const LONG_PTR own = ProcedureOf(edit);
    Seen seen;
    {
        RecordingWindow window(seen);
        ASSERT_TRUE(window.Subclass(edit));
        EXPECT_FALSE(window.Subclass(edit));  // one window per object
        EXPECT_EQ(window.handleField, edit);
        EXPECT_EQ(WindowBase::FromWindow(edit), &window);
        EXPECT_NE(ProcedureOf(edit), own);
        // Unhandled messages reach the edit control's own procedure.
        SetWindowTextW(edit, L"abc");
        EXPECT_EQ(TextOf(edit), L"abc");
        EXPECT_EQ(SendMessageW(edit, kAnswer, 0, 0), 42);
        EXPECT_FALSE(seen.messages.empty());
    }
    // The object went first: the control is left as it was, and works.
    ASSERT_TRUE(seen.objectGone);
    EXPECT_TRUE(IsWindow(edit));
    EXPECT_EQ(ProcedureOf(edit), own);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
    EXPECT_EQ(WindowBase::FromWindow(edit), nullptr);
    const size_t before = seen.messages.size();
    SetWindowTextW(edit, L"after");
    EXPECT_EQ(TextOf(edit), L"after");
    EXPECT_EQ(seen.messages.size(), before);
    DestroyWindow(edit);
}

// A window whose class keeps its own object in the user data (the grid
// library's list view does) is subclassed all the same, and its fields stay
// its own.
TEST(WindowBase, SubclassesAWindowWhoseUserDataIsTakenAndLeavesItAlone) {
    HWND edit = CreateEdit();
    ASSERT_TRUE(edit);
    constexpr LONG_PTR kTheirs = 0x5A5A;
    SetWindowLongPtrW(edit, GWLP_USERDATA, kTheirs);
    Seen seen;
    {
        RecordingWindow window(seen);
        ASSERT_TRUE(window.Subclass(edit));
        EXPECT_EQ(WindowBase::FromWindow(edit), &window);
        EXPECT_EQ(SendMessageW(edit, kAnswer, 0, 0), 42);
        EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), kTheirs);
    }
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), kTheirs);
    EXPECT_EQ(WindowBase::FromWindow(edit), nullptr);
    DestroyWindow(edit);
}

// Our one procedure could not tell two of our objects on one window apart:
// the second is refused and the first keeps the window.
TEST(WindowBase, ASecondObjectOnOneWindowIsRefused) {
    HWND edit = CreateEdit();
    ASSERT_TRUE(edit);
    Seen firstSeen;
    Seen secondSeen;
    RecordingWindow first(firstSeen);
    {
        RecordingWindow second(secondSeen);
        ASSERT_TRUE(first.Subclass(edit));
        EXPECT_FALSE(second.Subclass(edit));
        EXPECT_EQ(second.Window(), nullptr);
        EXPECT_EQ(second.handleField, nullptr);
    }
    EXPECT_EQ(WindowBase::FromWindow(edit), &first);
    EXPECT_EQ(SendMessageW(edit, kAnswer, 0, 0), 42);
    EXPECT_TRUE(secondSeen.messages.empty());
    DestroyWindow(edit);
    EXPECT_EQ(first.Window(), nullptr);
    EXPECT_EQ(firstSeen.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

// A subclass put in front of ours by someone else, passing on to ours.
WNDPROC g_ourProcedure = nullptr;
int g_foreignCalls = 0;
LRESULT CALLBACK ForeignSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_foreignCalls;
    return CallWindowProcW(g_ourProcedure, hwnd, message, wParam, lParam);
}

TEST(WindowBase, DetachingLeavesALaterSubclassInFront) {
    HWND edit = CreateEdit();
    ASSERT_TRUE(edit);
    Seen seen;
    {
        RecordingWindow window(seen);
        ASSERT_TRUE(window.Subclass(edit));
        g_ourProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignSubclass)));
    }
    EXPECT_EQ(ProcedureOf(edit), reinterpret_cast<LONG_PTR>(&ForeignSubclass));
    g_foreignCalls = 0;
    SetWindowTextW(edit, L"still");
    EXPECT_GT(g_foreignCalls, 0);
    DestroyWindow(edit);
}

TEST(WindowBase, WindowOfSomeoneElseHasNoObject) {
    HWND edit = CreateEdit();
    ASSERT_TRUE(edit);
    Seen seen;
    RecordingWindow unrelated(seen);
    // User data pointing at an object does not make the window ours.
    SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&unrelated));
    EXPECT_EQ(WindowBase::FromWindow(edit), nullptr);
    EXPECT_EQ(WindowBase::FromWindow(nullptr), nullptr);
    DestroyWindow(edit);
}

// ---- a handler that throws ------------------------------------------------------

struct ThrowCase {
    const char* name;
    bool subclassed;  // an edit control, else a window of our own class
    UINT message;
    const wchar_t* classShown;
    const wchar_t* messageShown;
    const wchar_t* whatShown;
};

class WindowBaseThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(WindowBaseThrow, IsReportedOnceAndTheWindowKeepsWorking) {
    const ThrowCase& c = GetParam();
    Seen seen;
    RecordingWindow window(seen);
    HWND hwnd = nullptr;
    if (c.subclassed) {
        hwnd = CreateEdit();
        ASSERT_TRUE(window.Subclass(hwnd));
    } else {
        hwnd = CreateOwn(window);
    }
    ASSERT_TRUE(hwnd);

    DebugOutputCapture output;
    EXPECT_EQ(SendMessageW(hwnd, c.message, 0, 0), 0);
    EXPECT_EQ(seen.messages.back(), c.message);
    // One line: the program, the window's class, the message, what was thrown.
    EXPECT_EQ(output.CountContaining({L"win_tests.exe", c.classShown, c.messageShown, c.whatShown}),
              1)
        << output.Dump();
    EXPECT_EQ(output.Lines().size(), 1u) << output.Dump();

    // Still attached, still answering, still doing its own work.
    EXPECT_EQ(WindowBase::FromWindow(hwnd), &window);
    EXPECT_EQ(SendMessageW(hwnd, kAnswer, 0, 0), 42);
    SetWindowTextW(hwnd, L"works");
    EXPECT_EQ(TextOf(hwnd), L"works");
    DestroyWindow(hwnd);
    EXPECT_EQ(window.Window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowBaseThrow,
                         ::testing::Values(ThrowCase{"OwnClassStd", false, kThrowStd, kOwnClass,
                                                     L"message 0x8001", L"planted failure"},
                                           ThrowCase{"OwnClassOther", false, kThrowOther, kOwnClass,
                                                     L"message 0x8002", L"unknown type"},
                                           ThrowCase{"EditStd", true, kThrowStd, L"Edit",
                                                     L"message 0x8001", L"planted failure"},
                                           ThrowCase{"EditOther", true, kThrowOther, L"Edit",
                                                     L"message 0x8002", L"unknown type"}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WindowBase, ThrowingDuringCreationFailsTheCreationAndLeavesNoWindow) {
    // WM_NCCREATE answered 0 by the base after the throw: the system gives up
    // the window, and the object is free again.
    class ThrowsOnCreate : public RecordingWindow {
    public:
        using RecordingWindow::RecordingWindow;

    protected:
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_NCCREATE) throw std::runtime_error("no window today");
            return RecordingWindow::HandleMessage(message, wParam, lParam);
        }
    };
    Seen seen;
    ThrowsOnCreate window(seen);
    DebugOutputCapture output;
    EXPECT_EQ(CreateOwn(window), nullptr);
    EXPECT_EQ(window.Window(), nullptr);
    EXPECT_EQ(window.handleField, nullptr);
    EXPECT_EQ(output.CountContaining({L"message 0x0081", L"no window today"}), 1) << output.Dump();
    EXPECT_EQ(FindWindowW(kOwnClass, nullptr), nullptr);
}

}  // namespace
