// A paint of the chart only draws: it sends no message to any control of the
// dialog. Under Wine a message to a control goes through the control's key
// subclass, whose lookup is a round trip to the server; one such message in
// the paint (the statistic read back from its combo) cost the ranking chart's
// paint twice the copy of its kept image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "tests/support/chart_test_support.h"
#include "tests/support/message_sequence.h"

using namespace charttest;

namespace {

using testsupport::kOptional;
using testsupport::kSent;
using testsupport::MatchesSequence;
using testsupport::MessageRecorder;

// The messages of every window of the thread but `dialog`.
struct ControlMessages : MessageRecorder {
    explicit ControlMessages(HWND dialog) { Ignore(dialog); }
};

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
    DialogTestAccess::Refresh(*dlg);
    PaintNow(hwnd);
    if (scene == Scene::BlocksWithTip) {
        const RECT bar = DialogTestAccess::Chart(*dlg).BarRects(ViewLevel::Blocks).at(0);
        SendMouse(hwnd, WM_MOUSEMOVE, CentreOf(bar).x, CentreOf(bar).y);
        ASSERT_EQ(DialogTestAccess::View(*dlg).Hover(), 0);
    }
    if (scene == Scene::BlocksFocused) {
        SetFocus(hwnd);
        ASSERT_TRUE(DialogTestAccess::Chart(*dlg).FocusCue());
    }
    // Whatever else the set-up left to repaint (a control that lost the
    // focus) is painted before the hook counts.
    PaintNow(hwnd);
    const Image before = Render(*dlg);
    ASSERT_GT(before.width, 0);

    ControlMessages messages(hwnd);
    ASSERT_TRUE(messages.Recording());
    const Image painted = Render(*dlg);
    // The real paint too, through WM_PAINT of the display area.
    InvalidateRect(hwnd, &DialogTestAccess::DisplayArea(*dlg), FALSE);
    UpdateWindow(hwnd);
    EXPECT_FALSE(RepaintPending(hwnd));
    EXPECT_TRUE(MatchesSequence(messages.Seen(), {}));  // no message at all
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
    ASSERT_TRUE(messages.Recording());
    SendMessageW(combo, CB_GETCURSEL, 0, 0);
    EXPECT_FALSE(MatchesSequence(messages.Seen(), {}));
    // The combo may ask its own list in turn.
    EXPECT_TRUE(MatchesSequence(messages.Seen(),
                                {{CB_GETCURSEL, kSent}, {LB_GETCURSEL, kSent | kOptional}}));
    ASSERT_FALSE(messages.Seen().empty());
    EXPECT_EQ(messages.Seen().front().window, combo);
}

}  // namespace
