/*
 * Drives a real fund flow window for the chart tests and turns what it paints into pixels they can
 * check. One window serves all tests: OpenChartDialog creates it on first use and puts it back to
 * a fresh state on each call. A test then adds blocks and stocks to the window's statistics, picks
 * what is in view with ShowBlocks or ShowStocks, and gets the picture from Render. The records
 * have to be added before the Show call, which takes its counts from them. Expected text is drawn
 * apart from the window with the face and height that SchemeScope puts into the module's font
 * scheme, so the two can be compared pixel by pixel.
 */
#include "tests/support/chart_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chart/chart_gdi.h"
#include "chart/chart_geometry.h"
#include "dialog/dialog_test_access.h"
#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "host/terminal/png_writer.h"
#include "module/module_state.h"
#include "tests/support/window_input.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace charttest {

// Used both for the scheme's entries and for the reference font; if the two differed, text would
// no longer match pixel for pixel.
const char* const kFace = "WenQuanYi Zen Hei";

// Asks for the font the chart itself uses for bar names, built from the font scheme in force, so
// the result follows a SchemeScope. The selection is declared last and therefore ends before the
// DC and the font go.
int MeasuredNameLineHeight() {
    ScopedFont names(chart::CreateBarNameFont(GetModuleState().fonts));
    ScopedGetDC screen(nullptr);
    ScopedSelectObject select(screen, names.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    return metrics.tmHeight;
}

// Measured and not fixed, as the height depends on the font: a line one pixel taller makes the
// band kVerticalNameChars pixels taller.
int MeasuredNameBandHeight() {
    return 5 + chart::kVerticalNameChars * MeasuredNameLineHeight() + 20;
}

// Checks the size of the box, its white corners and the pixels just outside them, then the text
// itself against a reference drawn in the same colours and size. A failed ASSERT leaves only this
// function; the calling test goes on.
void ExpectTip(const Image& image, const std::string& text, const RECT& box) {
    const COLORREF white = RGB(255, 255, 255);
    const SIZE size = TextSize(text);
    ASSERT_EQ(box.right - box.left, size.cx + 2);
    ASSERT_EQ(box.bottom - box.top, 20);
    EXPECT_EQ(image.At(box.left, box.top), white);
    // right and bottom of a RECT lie just past the box, hence the - 1 here and the bare box.right
    // for the outside check below.
    EXPECT_EQ(image.At(box.right - 1, box.bottom - 1), white);
    EXPECT_NE(image.At(box.left - 1, box.top), white);
    EXPECT_NE(image.At(box.right, box.top), white);
    EXPECT_NE(image.At(box.left, box.top - 1), white);
    const Image reference = ReferenceText(text, kBack, white, SIZE{size.cx + 2, 20},
                                          DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // Taking the box's corner as origin makes the positions relative, so the tip may stand
    // anywhere in the image.
    const auto drawn = PixelsOf(image, box, kBack, POINT{box.left, box.top});
    const auto expected =
        PixelsOf(reference, RECT{0, 0, reference.width, reference.height}, kBack, POINT{});
    // Two empty lists would agree, so a reference without any text pixel must not pass. The sizes
    // have to be equal before the loop, which indexes both lists by one counter.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x);
        EXPECT_EQ(drawn[i].y, expected[i].y);
    }
}

using testsupport::ChooseComboItem;

namespace {

void SetFont(FontSchemeEntry& entry) {
    // Cleared first, so that the last byte, which the copy never reaches, ends the name.
    std::memset(entry.szFace, 0, sizeof entry.szFace);
    std::strncpy(entry.szFace, kFace, sizeof entry.szFace - 1);
    entry.nHeight = kFontHeight;
}

// The caller owns the font. wstring::copy writes no terminator; the zeroed LOGFONTW supplies it,
// and one place in lfFaceName is kept free for that.
HFONT TestFont() {
    LOGFONTW lf{};
    lf.lfHeight = kFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FF_SWISS;
    const std::wstring face = GbkToWide(kFace);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// A top-down 32-bit DIB selected into a memory DC.
struct Canvas {
    explicit Canvas(int w, int h) : width(w), height(h) {
        const BITMAPINFO info = TopDownDibInfo(w, h);
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    // The first bitmap goes back in before the deletes, as GDI does not delete a bitmap that is
    // still selected into a DC.
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // GDI may hold drawing calls back in a batch, so they are flushed before the memory is read
    // directly. Rows of 32-bit pixels have no padding, which lets one copy take them all. The
    // image has its own pixels and outlives the canvas.
    Image Read() const {
        GdiFlush();
        Image image;
        image.width = width;
        image.height = height;
        const auto* p = static_cast<const uint32_t*>(bits);
        image.pixels.assign(p, p + static_cast<size_t>(width) * height);
        return image;
    }
    int width;
    int height;
    // Points into the bitmap's own memory and ends with the bitmap; it is not freed separately.
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

// Pixels are stored as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so 0x00FF0000 comes back as
// RGB(255, 0, 0). A point outside gives CLR_INVALID, which equals no RGB colour, so checks next to
// the image's edge need no bounds test.
COLORREF Image::At(int x, int y) const {
    if (!Inside(x, y)) return CLR_INVALID;
    const uint32_t v = pixels[static_cast<size_t>(y) * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The present schemes are taken in the initialiser list, before the body overwrites them. Colours
// not named here become 0, which is black, and every font entry gets the same face and height.
// Nested scopes have to end in reverse order for the first schemes to come back.
SchemeScope::SchemeScope() : m_colors(GetModuleState().colors), m_fonts(GetModuleState().fonts) {
    ModuleState& state = GetModuleState();
    std::memset(&state.colors, 0, sizeof state.colors);
    state.colors.colors[BackColor] = kBack;
    state.colors.colors[AxisColor] = kAxis;
    state.colors.colors[UpColor] = kUp;
    state.colors.colors[DownColor] = kDown;
    state.colors.colors[LevelColor] = kLevel;
    state.colors.colors[TitleColor] = kTitle;
    state.colors.colors[NameColor] = kName;
    for (FontSchemeEntry& entry : state.fonts.entries) SetFont(entry);
}

SchemeScope::~SchemeScope() {
    GetModuleState().colors = m_colors;
    GetModuleState().fonts = m_fonts;
}

namespace {

// Empty until OpenChartDialog fills it. Returned by reference, so that callers can create and drop
// the window through it.
std::unique_ptr<FundFlowDialog>& SharedDialog() {
    static std::unique_ptr<FundFlowDialog> dialog;
    return dialog;
}

// Closes the shared window once all tests have run.
class DialogEnvironment : public testing::Environment {
public:
    // Destroys the window while the test program is still running, not later among the static
    // objects.
    void TearDown() override { SharedDialog().reset(); }
};

// The variable exists so that the registration runs before main. GoogleTest owns the environment
// and deletes it.
const testing::Environment* const kDialogEnvironment =
    testing::AddGlobalTestEnvironment(new DialogEnvironment);

// Empties the statistics: their records go, as with a fresh statistics
// object.
void ClearStatistics(CFlowStatistics& statistics) {
    statistics.ReleaseSuperseded();
    for (BlockFlowItem* block : statistics.m_arrBlocks) delete block;
    for (StockFlowItem* stock : statistics.m_arrStocks) delete stock;
    statistics.m_arrBlocks.clear();
    statistics.m_arrStocks.clear();
}

// Puts the window back into the state of a newly opened one through its own
// transitions and handlers: no results, the block level with nothing in view,
// no selected block, no drag, no hover and no bar rectangles.
void ResetDialog(FundFlowDialog& dlg) {
    HWND hwnd = dlg.GetSafeHwnd();
    DialogTestAccess::EnableQueryControls(dlg, true);
    // CB_SETCURSEL sends the parent no notification, so the period changes silently; the statistic
    // below goes through ChooseComboItem, which does tell the window.
    SendMessageW(GetDlgItem(hwnd, IDC_PERIOD_COMBO), CB_SETCURSEL, 0, 0);
    ChooseComboItem(hwnd, IDC_INDICATOR_COMBO, 3);
    // Sets the marks only, again without a notification; the click further down is what runs the
    // window's own handler for the chart mode.
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    CheckDlgButton(hwnd, IDC_DAILY_RADIO, BST_UNCHECKED);
    ClickButton(hwnd, IDC_CHART_RADIO);
    SendMouse(hwnd, WM_LBUTTONUP, 0, 0);  // lets go of any handle
    // A move over the display off every bar, while the last test's bars are
    // still laid out, drops the hovered bar; one above the display leaves the
    // pointer at the origin.
    const RECT display = DialogTestAccess::DisplayArea(dlg);
    SendMouse(hwnd, WM_MOUSEMOVE, display.left + 1, display.top + 1);
    SendMouse(hwnd, WM_MOUSEMOVE, 0, 0);
    if (CFlowStatistics* statistics = DialogTestAccess::Statistics(dlg))
        ClearStatistics(*statistics);
    DialogTestAccess::SetHasResults(dlg, false);
    DialogTestAccess::SetSignedBars(dlg, false);
    // The old view may still point to a block deleted above, so it is replaced before the Back
    // click below brings the display up to date.
    DialogTestAccess::EditView(dlg) = ViewState();
    // Back forgets the bar rectangles of both levels and brings the display
    // up to date (the title only); it hides the Back button.
    ClickButton(hwnd, IDC_BACK_BUTTON);
    // The focus where a newly opened window has it, on its first control (a
    // press on the chart gives it to the chart).
    SetFocus(GetNextDlgTabItem(hwnd, nullptr, FALSE));
}

}  // namespace

// The pointer is borrowed: the window stays until the last test has run, but each call discards
// the records of the test before. Returns null if the window cannot be created, and the next call
// then tries again.
FundFlowDialog* OpenChartDialog() {
    std::unique_ptr<FundFlowDialog>& dialog = SharedDialog();
    if (!dialog) {
        SetResourceInstance(GetModuleHandleW(nullptr));
        dialog = std::make_unique<FundFlowDialog>(GetModuleState(), ResourceInstance(), nullptr,
                                                  20100615);
        if (!dialog->Create()) {
            dialog.reset();
            return nullptr;
        }
        ShowWindow(dialog->GetSafeHwnd(), SW_SHOW);
    }
    ResetDialog(*dialog);
    // Set on every call, since an earlier test may have left another size. Painting at once and
    // emptying the queue means a test starts with no repaint of its own making pending.
    SetClientSize(dialog->GetSafeHwnd(), 1000, 700);
    InvalidateRect(dialog->GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(dialog->GetSafeHwnd());
    PumpPending();
    return dialog.get();
}

// Adds the frame to the size asked for: if the window is 1016 by 739 around a client area of 1000
// by 700, a client of 800 by 600 needs 816 by 639. The window also moves to the origin, as
// SWP_NOMOVE is not given.
void SetClientSize(HWND hwnd, int width, int height) {
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const int extraX = (window.right - window.left) - client.right;
    const int extraY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, width + extraX, height + extraY,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
}

// Maps the statistic's number to the field that holds its value, as a reference so it can be
// written. Every number other than 0, 1 and 2 gives dNetVolumeRatio. The overload for stocks has
// to keep the same mapping.
double& Field(BlockFlowItem& block, int indicator) {
    switch (indicator) {
        case 0:
            return block.dNetAmount;
        case 1:
            return block.dNetVolume;
        case 2:
            return block.dNetAmountRatio;
        default:
            return block.dNetVolumeRatio;
    }
}

double& Field(StockFlowItem& stock, int indicator) {
    switch (indicator) {
        case 0:
            return stock.dNetAmount;
        case 1:
            return stock.dNetVolume;
        case 2:
            return stock.dNetAmountRatio;
        default:
            return stock.dNetVolumeRatio;
    }
}

// Only the field of the given statistic is filled, so show the block with the same indicator. The
// window's statistics own the record; the returned pointer holds until the next OpenChartDialog. A
// long name is cut by bytes, which can split a two-byte GBK character.
BlockFlowItem* AddBlock(FundFlowDialog& dlg, const std::string& gbkName, double value,
                        int indicator) {
    auto* block = new BlockFlowItem();
    std::strncpy(block->szName, gbkName.c_str(), sizeof block->szName - 1);
    Field(*block, indicator) = value;
    DialogTestAccess::Statistics(dlg)->m_arrBlocks.push_back(block);
    return block;
}

StockFlowItem* AddStock(FundFlowDialog& dlg, BlockFlowItem& block, const std::string& gbkName,
                        const char* code, short market, double value, int indicator) {
    auto* stock = new StockFlowItem();
    std::strncpy(stock->szName, gbkName.c_str(), sizeof stock->szName - 1);
    std::strncpy(stock->szCode, code, sizeof stock->szCode - 1);
    stock->nMarket = market;
    Field(*stock, indicator) = value;
    DialogTestAccess::Statistics(dlg)->m_arrStocks.push_back(stock);
    block.arrStocks.push_back(stock);
    // Kept equal to the list after each stock, because ShowStocks passes this count on and not the
    // list's size.
    block.nStockCount = static_cast<int16_t>(block.arrStocks.size());
    return stock;
}

void SelectIndicator(FundFlowDialog& dlg, int indicator) {
    // As the user chooses it: the combo tells the window of the change.
    ChooseComboItem(dlg.GetSafeHwnd(), IDC_INDICATOR_COMBO, indicator);
}

// Call it after the last AddBlock: the range is set from the number of blocks at this moment. Back
// is needed only when a test was showing the stocks of a block.
void ShowBlocks(FundFlowDialog& dlg, int indicator) {
    SelectIndicator(dlg, indicator);
    DialogTestAccess::SetHasResults(dlg, true);
    const int blocks = DialogTestAccess::Statistics(dlg)->BlockCount();
    if (DialogTestAccess::View(dlg).AtStocks()) DialogTestAccess::EditView(dlg).Back(blocks);
    DialogTestAccess::EditView(dlg).SetRange(WholeRange(blocks));
}

// Call it after the last AddStock for this block, as the view is given the count of this moment.
void ShowStocks(FundFlowDialog& dlg, BlockFlowItem& block, int indicator) {
    SelectIndicator(dlg, indicator);
    DialogTestAccess::SetHasResults(dlg, true);
    DialogTestAccess::EditView(dlg).EnterBlock(&block, block.szName, block.nStockCount);
}

// Has the window draw into a bitmap of its client size. SendMessageW returns after the drawing is
// done, and nothing is read from the screen, so other windows on top do not matter.
Image Render(FundFlowDialog& dlg) {
    RECT client{};
    GetClientRect(dlg.GetSafeHwnd(), &client);
    Canvas canvas(client.right, client.bottom);
    SendMessageW(dlg.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc),
                 PRF_CLIENT);
    return canvas.Read();
}

// Writes three bytes per pixel in the order red, green, blue and drops the unused top byte: 1000
// by 700 pixels give 2100000 bytes. The directory call simply fails if the directory exists, and
// it makes only the last level of the path.
void SavePng(const Image& image, const std::string& name) {
    RgbImage rgb;
    rgb.width = image.width;
    rgb.height = image.height;
    rgb.pixels.reserve(image.pixels.size() * 3);
    for (uint32_t v : image.pixels) {
        rgb.pixels.push_back(static_cast<uint8_t>((v >> 16) & 0xFF));
        rgb.pixels.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        rgb.pixels.push_back(static_cast<uint8_t>(v & 0xFF));
    }
    CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
    WritePngFile(rgb, std::string(QUILL_SCREENSHOT_DIR) + "/" + name + ".png");
}

Image RenderAndSave(FundFlowDialog& dlg, const std::string& name) {
    Image image = Render(dlg);
    SavePng(image, name);
    return image;
}

// The canvas serves only as a DC to hold the font; its size has no effect on the measurement. The
// length is counted after the conversion, since a Chinese character is two bytes in GBK but one
// wide character.
SIZE TextSize(const std::string& gbk) {
    Canvas canvas(1, 1);
    ScopedFont font(TestFont());
    ScopedSelectObject select(canvas.dc, font);
    const std::wstring text = GbkToWide(gbk);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

Image ReferenceText(const std::string& gbk, COLORREF color, COLORREF background, SIZE box,
                    UINT format) {
    // One side of 0 or less is enough to have both taken from the text. Empty text measures 0
    // wide, and a bitmap needs at least one pixel each way, hence the minimum of 1 below.
    if (box.cx <= 0 || box.cy <= 0) box = TextSize(gbk);
    Canvas canvas(box.cx > 0 ? box.cx : 1, box.cy > 0 ? box.cy : 1);
    RECT rc{0, 0, canvas.width, canvas.height};
    {
        ScopedBrush back(CreateSolidBrush(background));
        FillRect(canvas.dc, &rc, back);
    }
    ScopedFont font(TestFont());
    ScopedSelectObject select(canvas.dc, font);
    // The box is already filled, so the text adds only its own strokes and no background of its
    // own.
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, color);
    const std::wstring text = GbkToWide(gbk);
    DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    return canvas.Read();
}

// Collects exact matches row by row from left to right, the fixed order on which ExpectTip's
// comparison by index rests. With origin (100, 50) the pixel (105, 52) is listed as (5, 2). The
// area may reach past the image, where nothing matches.
std::vector<POINT> PixelsOf(const Image& image, const RECT& area, COLORREF color, POINT origin) {
    std::vector<POINT> points;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (image.At(x, y) == color) points.push_back(POINT{x - origin.x, y - origin.y});
    return points;
}

// Only asks: the update region stays as it is, and FALSE keeps the background from being erased.
bool RepaintPending(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

// UpdateWindow paints at once if a repaint is pending and does nothing otherwise; pumping then
// handles what is still in the queue.
void PaintNow(HWND hwnd) {
    UpdateWindow(hwnd);
    PumpPending();
}

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace charttest
