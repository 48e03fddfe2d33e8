/*
 * Gives pixel tests one shared chart window and the means to fill, drive and photograph it.
 * OpenChartDialog empties the window and puts new statistics in it, so it comes first; AddBlock
 * and AddStock then fill those statistics, and ShowBlocks or ShowStocks choose what is drawn,
 * copying counts that must already be final. Render has the window draw into a memory bitmap,
 * while ReferenceText draws the expected text into another of the same kind. The two can match
 * because SchemeScope puts the same face and height into the module's global state while it lives.
 */
#include "tests/win32/chart_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialog/resource.h"
#include "engine/flow_statistics.h"
#include "host/terminal/png_writer.h"
#include "module/module_state.h"
#include "win/gbk_text.h"
#include "win/scoped_gdi.h"

namespace charttest {

const char* const kFace = "WenQuanYi Zen Hei";

namespace {

// Clearing the whole field first leaves a zero after the name, because the copy stops one byte
// short of the end. Other fields of the entry keep their values.
void SetFont(FontSchemeEntry& entry) {
    std::memset(entry.szFace, 0, sizeof entry.szFace);
    std::strncpy(entry.szFace, kFace, sizeof entry.szFace - 1);
    entry.nHeight = kFontHeight;
}

// The caller owns the returned font; the callers here hand it to a ScopedFont. The zeroed LOGFONTW
// supplies the terminator that copy() does not write.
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
    // The old bitmap goes back first, since a bitmap should not be deleted while a DC still has it
    // selected.
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Image Read() const {
        // GDI may batch drawing calls, so without the flush the bits could lack the last ones.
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
    // Pixel memory that belongs to the bitmap and goes with it, which is why Read copies it out.
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

// The bitmap keeps red in the high colour byte and COLORREF keeps it in the low one: 0x00FF8000
// comes back as RGB(255, 128, 0), which is 0x000080FF. A point outside the image gives
// CLR_INVALID, so callers may probe past the edges.
COLORREF Image::At(int x, int y) const {
    if (!Inside(x, y)) return CLR_INVALID;
    const uint32_t v = pixels[static_cast<size_t>(y) * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The members take the old scheme in the initialiser list, before the body overwrites it. Colour
// slots not set below stay 0, which is black.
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

std::unique_ptr<CFundFlowDlg>& SharedDialog() {
    static std::unique_ptr<CFundFlowDlg> dialog;
    return dialog;
}

// Closes the shared window once all tests have run.
class DialogEnvironment : public testing::Environment {
public:
    // Destroys the window as the test run ends instead of leaving it to static destruction at
    // process exit.
    void TearDown() override { SharedDialog().reset(); }
};

// The variable exists for its initialiser, which registers the environment before main starts.
// GoogleTest takes ownership of the object, so nothing here deletes it.
const testing::Environment* const kDialogEnvironment =
    testing::AddGlobalTestEnvironment(new DialogEnvironment);

// Brings the reused window back to an empty chart so that no test sees another's bars, hover or
// drag. m_pSelBlock is cleared along with the statistics because it may point at one of their
// items.
void ResetDialog(CFundFlowDlg& dlg) {
    delete dlg.m_pStatistics;
    dlg.m_pStatistics = new CFlowStatistics(dlg.m_tmStart, dlg.m_tmEnd);
    dlg.m_pSelBlock = nullptr;
    dlg.m_strBlock.clear();
    dlg.m_arrBlockBars.clear();
    dlg.m_arrStockBars.clear();
    dlg.m_rcHoverBar = RECT{};
    dlg.m_nFirstBar = dlg.m_nBlockBars = dlg.m_nBlockTotal = 0;
    dlg.m_nStockBars = dlg.m_nStockTotal = 0;
    dlg.m_nHoverStock = dlg.m_nHoverBlock = -1;
    dlg.m_bDragLeft = dlg.m_bDragRight = dlg.m_bButtonDown = FALSE;
    dlg.m_rcLeftHandle = dlg.m_rcRightHandle = RECT{};
    dlg.m_ptMouse = POINT{};
    dlg.m_nChartWidth = 0;
    dlg.m_dBarPitch = 0.0;
    dlg.m_bDrillDown = dlg.m_bHasData = FALSE;
    HWND hwnd = dlg.GetSafeHwnd();
    // CB_SETCURSEL sends the parent no selection-change notice, so the selection changes without
    // running the dialog's handler for it.
    SendMessageW(GetDlgItem(hwnd, IDC_PERIOD_COMBO), CB_SETCURSEL, 0, 0);
    SendMessageW(dlg.m_comboIndicator, CB_SETCURSEL, 3, 0);
    CheckRadioButton(hwnd, IDC_LIST_RADIO, IDC_CHART_RADIO, IDC_CHART_RADIO);
    dlg.EnableQueryControls(TRUE);
    ShowWindow(dlg.m_btnBack, SW_HIDE);
}

}  // namespace

// The shared pointer keeps ownership, so callers must not delete the result. If Create fails the
// pointer is emptied again, and the next call makes a fresh attempt.
CFundFlowDlg* OpenChartDialog() {
    std::unique_ptr<CFundFlowDlg>& dialog = SharedDialog();
    if (!dialog) {
        SetResourceInstance(GetModuleHandleW(nullptr));
        dialog = std::make_unique<CFundFlowDlg>(nullptr, 20100615);
        if (!dialog->Create()) {
            dialog.reset();
            return nullptr;
        }
        ShowWindow(dialog->GetSafeHwnd(), SW_SHOW);
    }
    // Reset before resizing, so that paints set off by the new size find no leftover data.
    ResetDialog(*dialog);
    SetClientSize(dialog->GetSafeHwnd(), 1000, 700);
    InvalidateRect(dialog->GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(dialog->GetSafeHwnd());
    PumpPending();
    return dialog.get();
}

// Measures the frame and adds it to the wanted size: a frame taking 16 by 39 pixels turns 1000 by
// 700 into a window of 1016 by 739. The window also moves to 0,0.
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

// Returns a reference so that AddBlock can assign through it. Any index other than 0, 1 or 2
// selects the net volume ratio.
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

// Must keep the same index order as the block overload, because one combo box index serves both
// levels.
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

// Sets just the one figure that the indicator selects. A name too long for its field is cut by
// bytes, which can split a double-byte character.
BlockFlowItem* AddBlock(CFundFlowDlg& dlg, const std::string& gbkName, double value,
                        int indicator) {
    auto* block = new BlockFlowItem();
    std::strncpy(block->szName, gbkName.c_str(), sizeof block->szName - 1);
    Field(*block, indicator) = value;
    dlg.m_pStatistics->m_arrBlocks.push_back(block);
    return block;
}

// The same pointer goes into the statistics and into the block, so a change to the stock shows
// through both.
StockFlowItem* AddStock(CFundFlowDlg& dlg, BlockFlowItem& block, const std::string& gbkName,
                        const char* code, short market, double value, int indicator) {
    auto* stock = new StockFlowItem();
    std::strncpy(stock->szName, gbkName.c_str(), sizeof stock->szName - 1);
    std::strncpy(stock->szCode, code, sizeof stock->szCode - 1);
    stock->nMarket = market;
    Field(*stock, indicator) = value;
    dlg.m_pStatistics->m_arrStocks.push_back(stock);
    block.arrStocks.push_back(stock);
    // ShowStocks takes its totals from this count, so it has to follow the array.
    block.nStockCount = static_cast<int16_t>(block.arrStocks.size());
    return stock;
}

void SelectIndicator(CFundFlowDlg& dlg, int indicator) {
    SendMessageW(dlg.m_comboIndicator, CB_SETCURSEL, static_cast<WPARAM>(indicator), 0);
}

void ShowBlocks(CFundFlowDlg& dlg, int indicator) {
    SelectIndicator(dlg, indicator);
    dlg.m_bHasData = TRUE;
    dlg.m_bDrillDown = FALSE;
    dlg.m_nFirstBar = 0;
    dlg.m_nBlockBars = dlg.m_nBlockTotal = dlg.m_pStatistics->BlockCount();
}

// Keeps the block's address, so the block must stay alive while it is shown. Nothing is repainted
// here; the caller renders or refreshes afterwards.
void ShowStocks(CFundFlowDlg& dlg, BlockFlowItem& block, int indicator) {
    SelectIndicator(dlg, indicator);
    dlg.m_bHasData = TRUE;
    dlg.m_bDrillDown = TRUE;
    dlg.m_pSelBlock = &block;
    dlg.m_strBlock = block.szName;
    dlg.m_nFirstBar = 0;
    dlg.m_nStockBars = dlg.m_nStockTotal = block.nStockCount;
}

// SendMessageW returns after the window has handled the request, so the canvas is ready to read.
// The picture does not depend on what covers the window on screen.
Image Render(CFundFlowDlg& dlg) {
    RECT client{};
    GetClientRect(dlg.GetSafeHwnd(), &client);
    Canvas canvas(client.right, client.bottom);
    SendMessageW(dlg.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc),
                 PRF_CLIENT);
    return canvas.Read();
}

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
    // The result is ignored because the folder already exists after the first picture. Only the
    // last path level is created.
    CreateDirectoryA(QUILL_SCREENSHOT_DIR, nullptr);
    WritePngFile(rgb, std::string(QUILL_SCREENSHOT_DIR) + "/" + name + ".png");
}

Image RenderAndSave(CFundFlowDlg& dlg, const std::string& name) {
    Image image = Render(dlg);
    SavePng(image, name);
    return image;
}

SIZE TextSize(const std::string& gbk) {
    // One pixel is enough, as the text is measured and not drawn. The font and its selection are
    // declared later, so they are released before the DC.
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
    if (box.cx <= 0 || box.cy <= 0) box = TextSize(gbk);
    // Empty text measures zero wide, and a bitmap needs at least one pixel each way.
    Canvas canvas(box.cx > 0 ? box.cx : 1, box.cy > 0 ? box.cy : 1);
    RECT rc{0, 0, canvas.width, canvas.height};
    {
        ScopedBrush back(CreateSolidBrush(background));
        FillRect(canvas.dc, &rc, back);
    }
    ScopedFont font(TestFont());
    ScopedSelectObject select(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, color);
    const std::wstring text = GbkToWide(gbk);
    DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    return canvas.Read();
}

// Scans row by row from the top, so two lists can be compared index by index. Points are relative
// to origin: a match at 12,45 with origin 10,40 is stored as 2,5. The right and bottom edges are
// excluded.
std::vector<POINT> PixelsOf(const Image& image, const RECT& area, COLORREF color, POINT origin) {
    std::vector<POINT> points;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (image.At(x, y) == color) points.push_back(POINT{x - origin.x, y - origin.y});
    return points;
}

// With no rectangle and no erase this only asks; the update region stays pending.
bool RepaintPending(HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE; }

void PaintNow(HWND hwnd) {
    UpdateWindow(hwnd);
    PumpPending();
}

// Takes client coordinates and calls the window procedure directly, so the real cursor stays put.
// A move reports no button held.
void SendMouse(HWND hwnd, UINT msg, int x, int y) {
    SendMessageW(hwnd, msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

// Halves are dropped: edges 10 and 15 give 12.
POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace charttest
