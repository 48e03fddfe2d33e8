// The ten column heads of the block grid and the stock grid. The Win32 side
// copies each description into a zeroed sg_head and calls VList::InsertHead
// with the second argument 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "listview/grid_cell.h"

enum class ListGrid { Block, Stock };

// Content kinds of a column (sg_head byte 216).
enum ColumnContent : int32_t {
    kColumnText = 0,
    kColumnNumber = 1,
    kColumnRowNumber = 2,
};

struct GridHead {
    std::string text;       // GBK, byte 0, at most 201 bytes
    int16_t nWidth = 0;     // byte 202
    int32_t nSetting = 0;   // byte 204
    int32_t bSwitchA = 0;   // byte 208
    int32_t bSwitchB = 0;   // byte 212
    int32_t nKind = 0;      // byte 216, ColumnContent
    int32_t nSetting2 = 0;  // byte 220
};

// The unit suffix of the flow columns 6 to 8 for an indicator: "(万)" for the
// net amount and volume, "(%)" for the two ratios, "" for no indicator.
std::string FlowHeadSuffix(int indicator);

// `indicator` is the statistic combo's selection (0..3, or -1 for none).
std::array<GridHead, kGridColumns> BuildGridHeads(ListGrid grid, int indicator);
