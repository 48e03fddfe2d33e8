/*
 * Fills the identity record field by field over zeroed bytes.
 */
#include "module/module_info.h"

#include <cstring>

void FillModuleInfo(ModuleInfo* info) {
    if (!info) return;
    std::memset(info, 0, kModuleInfoBytes);
    info->nVersion = 1;
    // The copy stops one byte short, so the zero from memset ends the text.
    std::strncpy(info->szShortName, "Quillmark", sizeof(info->szShortName) - 1);
    std::strncpy(info->szTitle, "大资金流向", sizeof(info->szTitle) - 1);
    std::strncpy(info->szMaker, "Orvane", sizeof(info->szMaker) - 1);
    info->nKind = 1;
    info->bLetter = 69;
    info->bFlag = 1;
}
