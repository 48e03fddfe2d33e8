/*
 * Applies the host's colour and font schemes to a grid and creates fonts from the same font
 * scheme. StyleGrid sets colours, the head font, cell sizes and sort arrows on an existing grid,
 * and takes the list font ready made from its caller.
 */
#include "listview/grid_styling.h"

#include <string>

#include "engine/scheme_colors.h"
#include "win/gbk_text.h"

namespace {

constexpr int kAlternateAmount = 25;
constexpr int kDefaultCellSize = 26;

// The face is GBK, within its field.
std::wstring WideFace(const FontScheme& fonts, FontEntry entry) {
    const std::string face = FontFace(fonts, entry);  // within the 40-byte field
    std::wstring out = GbkToWide(face);
    // LF_FACESIZE counts the terminator, so a longer name is cut to 31 characters.
    if (out.size() >= LF_FACESIZE) out.resize(LF_FACESIZE - 1);
    return out;
}

}  // namespace

// The caller owns the returned font and must release it with DeleteObject; the result is null when
// creation fails.
HFONT CreateSchemeFont(const FontScheme& fonts, FontEntry entry) {
    const std::wstring face = WideFace(fonts, entry);
    return CreateFontW(FontHeight(fonts, entry), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       0 /* character set */, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, FF_SWISS, face.c_str());
}

void StyleGrid(VList* grid, const ColorScheme& colors, const FontScheme& fonts, HFONT listFont) {
    if (!grid) return;
    const COLORREF back = colors[BackColor];
    grid->SetFixedTextColor(colors[HeadTextColor]);
    grid->SetGridBkColor(back);
    grid->SetGridLines(0);
    grid->SetGridLineColor(back);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(0);
    grid->SetFixedRowBkColor(back);
    grid->SetSelBKColor(colors[SelectBackColor]);
    grid->m_bRowSelect = 1;
    // The height is passed on as it is: a negative character height arrives
    // as its unsigned copy and the grid reads it back as signed.
    grid->SetFixedTextFont(FontFace(fonts, HeadFont).c_str(),
                           static_cast<unsigned int>(FontHeight(fonts, HeadFont)), true);
    // Alternate rows move away from the background, lighter on a dark one and darker on a light
    // one, so the stripes stay visible.
    const COLORREF alternate = IsDarkColor(back) ? LightenColor(kAlternateAmount, back)
                                                 : DarkenColor(kAlternateAmount, back);
    grid->SetAlternationNoFixedCellClr(alternate, back);
    grid->m_cellDefault.SetSize(kDefaultCellSize);
    grid->m_cellFixedRow.SetSize(kDefaultCellSize);
    grid->m_cellFixedColumn.SetSize(kDefaultCellSize);
    grid->m_cellCorner.SetSize(kDefaultCellSize);
    // WM_SETFONT hands over no ownership: the font must outlive its use by the grid.
    SendMessageW(grid->GetSafeHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(listFont), 1);
    grid->m_crGridColor = back;
    grid->SetArrowColor(colors[AxisColor]);
    grid->m_bHeadSortArrow = 1;
}
