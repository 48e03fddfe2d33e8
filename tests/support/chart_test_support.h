// Shared set-up of the chart's Windows tests: a dialog made from the template
// linked into the test program, a fixed colour and font scheme, handmade
// statistics put into the dialog's statistics object, and the chart rendered
// through the dialog's own drawing code (WM_PRINTCLIENT into a 32-bit DIB).
// The paint only draws what the update step laid out: a test that changes
// the results or the view by hand calls the dialog's Refresh() before it
// renders or reads the layout.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog/fund_flow_dialog.h"
#include "hostapi/scheme.h"
#include "tests/support/window_input.h"

namespace charttest {

using testsupport::ClickButton;
using testsupport::PumpPending;

// The scheme of every chart test: colours that a pixel check can tell apart.
constexpr COLORREF kBack = RGB(16, 16, 16);
constexpr COLORREF kAxis = RGB(255, 255, 0);
constexpr COLORREF kUp = RGB(255, 0, 0);
constexpr COLORREF kDown = RGB(0, 255, 0);
constexpr COLORREF kLevel = RGB(0, 0, 255);
constexpr COLORREF kTitle = RGB(255, 0, 255);
constexpr COLORREF kName = RGB(255, 255, 254);
extern const char* const kFace;  // a face the test machine has
constexpr int kFontHeight = -12;

// Sets the scheme above into the module state; the previous one comes back
// on destruction.
class SchemeScope {
public:
    SchemeScope();
    ~SchemeScope();
    SchemeScope(const SchemeScope&) = delete;
    SchemeScope& operator=(const SchemeScope&) = delete;

private:
    ColorScheme m_colors;
    FontScheme m_fonts;
};

// The pixels of one rendering, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB as a DIB holds them
    COLORREF At(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The dialog, shown, with the chart display selected, a client area of
// 1000 x 700 and fresh, empty statistics. One window serves every test of
// the program (destroying one takes Wine seconds); each call puts it back
// into the state a newly opened window has.
FundFlowDialog* OpenChartDialog();

// The rows of a line of the bar names' font in the scheme set now, measured
// here.
int MeasuredNameLineHeight();
// The rows of the chart's name band under the plot in the scheme set now:
// six lines of the bar names' font, measured here, the gap above them and
// the range bar.
int MeasuredNameBandHeight();

// Gives the dialog a client area of this size.
void SetClientSize(HWND hwnd, int width, int height);

// Handmade results: records owned by the dialog's statistics object.
BlockFlowItem* AddBlock(FundFlowDialog& dlg, const std::string& gbkName, double value,
                        int indicator);
StockFlowItem* AddStock(FundFlowDialog& dlg, BlockFlowItem& block, const std::string& gbkName,
                        const char* code, short market, double value, int indicator);
// The indicator's field of a record.
double& Field(BlockFlowItem& block, int indicator);
double& Field(StockFlowItem& stock, int indicator);

// Results present, block level, all blocks in view, the indicator selected
// (nothing ranked or laid out yet).
void ShowBlocks(FundFlowDialog& dlg, int indicator);
// The stocks of `block` in view (as entering it does; nothing laid out yet).
void ShowStocks(FundFlowDialog& dlg, BlockFlowItem& block, int indicator);
void SelectIndicator(FundFlowDialog& dlg, int indicator);

// The client area drawn by the dialog's own paint code into a DIB.
Image Render(FundFlowDialog& dlg);
// Render, then a PNG of the rendering under QUILL_SCREENSHOT_DIR.
Image RenderAndSave(FundFlowDialog& dlg, const std::string& name);
void SavePng(const Image& image, const std::string& name);

// GBK text drawn with the test scheme's font in `color` on `background` by
// DrawText into a box of `box` (the text's own size when empty) with
// `format`: the reference a chart text is compared with.
Image ReferenceText(const std::string& gbk, COLORREF color, COLORREF background,
                    SIZE box = SIZE{0, 0}, UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP);
SIZE TextSize(const std::string& gbk);

// The hover tip drawn in the image at `box` matches its text, drawn on white
// in BackColor in a box of its width + 2 and 20 rows.
void ExpectTip(const Image& image, const std::string& text, const RECT& box);

// The pixels of exactly `color` within `area` of the image, relative to
// `origin`: a mask that two renderings of the same text share.
std::vector<POINT> PixelsOf(const Image& image, const RECT& area, COLORREF color, POINT origin);

// The display area's update region is not empty (a repaint is pending).
bool RepaintPending(HWND hwnd);
// Paints what is pending, so that the update region is empty again.
void PaintNow(HWND hwnd);

using testsupport::SendMouse;

// Centre of a stored bar rectangle.
POINT CentreOf(const RECT& r);

}  // namespace charttest
