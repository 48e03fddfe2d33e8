// A paint of the chart only draws: it sends no message to any control of the
// dialog. Under Wine a message to a control goes through the control's key
// subclass, whose lookup is a round trip to the server; one such message in
// the paint (the statistic read back from its combo) cost the ranking chart's
// paint twice the copy of its kept image.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialog/resource.h"
#include "tests/win32/chart_test_support.h"

using namespace charttest;

namespace {

struct SentMessage {
    HWND window;
    UINT message;
};

// The messages this thread sends to windows other than `dialog` while
// `paint` runs, as a hook on the thread's window procedures sees them.
class ControlMessages {
public:
    explicit ControlMessages(HWND dialog) {
        s_dialog = dialog;
        s_seen = &m_seen;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
    }
    ~ControlMessages() {
        if (m_hook) UnhookWindowsHookEx(m_hook);
        s_seen = nullptr;
        s_dialog = nullptr;
    }
    ControlMessages(const ControlMessages&) = delete;
    ControlMessages& operator=(const ControlMessages&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    const std::vector<SentMessage>& Seen() const { return m_seen; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && s_seen) {
            const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (sent->hwnd != s_dialog) s_seen->push_back(SentMessage{sent->hwnd, sent->message});
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static HWND s_dialog;
    static std::vector<SentMessage>* s_seen;
    HHOOK m_hook = nullptr;
    std::vector<SentMessage> m_seen;
};

HWND ControlMessages::s_dialog = nullptr;
std::vector<SentMessage>* ControlMessages::s_seen = nullptr;

std::string Describe(const std::vector<SentMessage>& seen) {
    std::string text;
    for (const SentMessage& m : seen) {
        char line[64];
        const int id = GetDlgCtrlID(m.window);
        std::snprintf(line, sizeof line, " control %d message 0x%04X;", id, m.message);
        text += line;
    }
    return text;
}

enum class Scene { Blocks, BlocksWithTip, BlocksFocused, Stocks, NoResults };

struct QuietCase {
    const char* name;
    Scene scene;
};

class ChartPaintQuiet : public testing::TestWithParam<QuietCase> {};

TEST_P(ChartPaintQuiet, APaintSendsNoMessageToAnyControl) {
    SchemeScope scheme;
    FundFlowDialog* dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HWND hwnd = dlg->GetSafeHwnd();
    BlockFlowItem* coal = AddBlock(*dlg, "煤炭", 3000.0, 1);
    AddStock(*dlg, *coal, "神华", "600002", 1, 200.0, 1);
    AddStock(*dlg, *coal, "兖煤", "000003", 0, -100.0, 1);
    AddBlock(*dlg, "银行", -2000.0, 1);
    const Scene scene = GetParam().scene;
    if (scene == Scene::Stocks)
        ShowStocks(*dlg, *coal, 1);
    else if (scene != Scene::NoResults)
        ShowBlocks(*dlg, 1);
    dlg->Refresh();
    PaintNow(hwnd);
    if (scene == Scene::BlocksWithTip) {
        const RECT bar = dlg->Chart().BarRects(ViewLevel::Blocks).at(0);
        SendMouse(hwnd, WM_MOUSEMOVE, CentreOf(bar).x, CentreOf(bar).y);
        ASSERT_EQ(dlg->View().Hover(), 0);
    }
    if (scene == Scene::BlocksFocused) {
        SetFocus(hwnd);
        ASSERT_TRUE(dlg->Chart().FocusCue());
    }
    // Whatever else the set-up left to repaint (a control that lost the
    // focus) is painted before the hook counts.
    PaintNow(hwnd);
    const Image before = Render(*dlg);
    ASSERT_GT(before.width, 0);

    ControlMessages messages(hwnd);
    ASSERT_TRUE(messages.Hooked());
    const Image painted = Render(*dlg);
    // The real paint too, through WM_PAINT of the display area.
    InvalidateRect(hwnd, &dlg->DisplayArea(), FALSE);
    UpdateWindow(hwnd);
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_TRUE(messages.Seen().empty()) << Describe(messages.Seen());
    // What was painted under the hook is the picture of the case.
    EXPECT_EQ(painted.pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChartPaintQuiet,
                         testing::Values(QuietCase{"blocks", Scene::Blocks},
                                         QuietCase{"blocks_with_tip", Scene::BlocksWithTip},
                                         QuietCase{"blocks_focused", Scene::BlocksFocused},
                                         QuietCase{"stocks", Scene::Stocks},
                                         QuietCase{"no_results", Scene::NoResults}),
                         [](const testing::TestParamInfo<QuietCase>& info) {
                             return std::string(info.param.name);
                         });

// The hook the test above relies on does see a message sent to a control:
// without it the test above could not fail.
TEST(ChartPaintQuietHook, SeesAMessageSentToAControl) {
    SchemeScope scheme;
    FundFlowDialog* dlg = OpenChartDialog();
    ASSERT_TRUE(dlg);
    HWND hwnd = dlg->GetSafeHwnd();
    HWND combo = GetDlgItem(hwnd, IDC_INDICATOR_COMBO);
    ASSERT_TRUE(combo);
    ControlMessages messages(hwnd);
    ASSERT_TRUE(messages.Hooked());
    SendMessageW(combo, CB_GETCURSEL, 0, 0);
    ASSERT_FALSE(messages.Seen().empty());
    EXPECT_EQ(messages.Seen().front().window, combo);
    EXPECT_EQ(messages.Seen().front().message, static_cast<UINT>(CB_GETCURSEL));
}

}  // namespace
