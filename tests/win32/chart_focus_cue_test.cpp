// The chart's focus cue is drawn into its kept image, where a change of the
// focus inverts it once more: whatever the order of focus changes and
// layouts, the picture is the one a fresh layout in that focus state draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "tests/support/chart_test_support.h"

using namespace charttest;

namespace {

enum class Step { FocusIn, FocusOut, Layout };

struct CueCase {
    const char* name;
    std::vector<Step> steps;  // from the chart without the focus, laid out
    bool focused;             // the focus state the steps end in
};

class ChartFocusCue : public testing::TestWithParam<CueCase> {
protected:
    void SetUp() override {
        dlg = OpenChartDialog();
        ASSERT_TRUE(dlg);
        hwnd = dlg->GetSafeHwnd();
        combo = GetDlgItem(hwnd, IDC_PERIOD_COMBO);
        ASSERT_TRUE(combo);
        AddBlock(*dlg, "煤炭", 3000.0, 0);
        AddBlock(*dlg, "银行", -2000.0, 0);
        AddBlock(*dlg, "证券", 500.0, 0);
        ShowBlocks(*dlg, 0);
    }
    void Take(Step step) {
        switch (step) {
            case Step::FocusIn:
                SetFocus(hwnd);
                ASSERT_TRUE(DialogTestAccess::Chart(*dlg).FocusCue());
                break;
            case Step::FocusOut:
                SetFocus(combo);
                ASSERT_FALSE(DialogTestAccess::Chart(*dlg).FocusCue());
                break;
            case Step::Layout:
                DialogTestAccess::Refresh(*dlg);
                break;
        }
        PaintNow(hwnd);
    }
    // The picture of a layout made in the focus state asked for.
    Image Fresh(bool focused) {
        SetFocus(focused ? hwnd : combo);
        DialogTestAccess::Refresh(*dlg);
        PaintNow(hwnd);
        return Render(*dlg);
    }

    SchemeScope scheme;
    FundFlowDialog* dlg = nullptr;
    HWND hwnd = nullptr;
    HWND combo = nullptr;
};

TEST_P(ChartFocusCue, ThePictureIsTheFreshLayoutsOfTheFocusState) {
    const Image withCue = Fresh(true);
    const Image withoutCue = Fresh(false);
    // The two differ on the cue's top row, just above the plot.
    const RECT plot = DialogTestAccess::Chart(*dlg).PlotRect();
    int differing = 0;
    for (int x = plot.left + 1; x < plot.right; ++x)
        differing += withCue.At(x, plot.top - 3) != withoutCue.At(x, plot.top - 3);
    ASSERT_GT(differing, (plot.right - plot.left) / 4);

    for (Step step : GetParam().steps) {
        Take(step);
        if (HasFatalFailure()) return;
    }
    const Image now = Render(*dlg);
    const Image& expected = GetParam().focused ? withCue : withoutCue;
    ASSERT_EQ(now.pixels.size(), expected.pixels.size());
    int wrong = 0;
    for (size_t i = 0; i < now.pixels.size(); ++i) wrong += now.pixels[i] != expected.pixels[i];
    EXPECT_EQ(wrong, 0) << "pixels that differ from the fresh layout's picture";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ChartFocusCue,
    testing::Values(CueCase{"in", {Step::FocusIn}, true},
                    CueCase{"in_out", {Step::FocusIn, Step::FocusOut}, false},
                    CueCase{"in_out_in", {Step::FocusIn, Step::FocusOut, Step::FocusIn}, true},
                    CueCase{"in_twice", {Step::FocusIn, Step::FocusIn}, true},
                    CueCase{"in_layout", {Step::FocusIn, Step::Layout}, true},
                    CueCase{"in_layout_out", {Step::FocusIn, Step::Layout, Step::FocusOut}, false},
                    CueCase{
                        "layout_in_layout_out_layout",
                        {Step::Layout, Step::FocusIn, Step::Layout, Step::FocusOut, Step::Layout},
                        false}),
    [](const testing::TestParamInfo<CueCase>& info) { return std::string(info.param.name); });

}  // namespace
