// The module's identity record, filled for the host by KX_GetModuleInfo.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kModuleInfoBytes = 345;

#pragma pack(push, 1)
struct ModuleInfo {
    int32_t nVersion;      // 0: 1
    char szShortName[41];  // 4: "Quillmark"
    char szTitle[41];      // 45: "大资金流向"
    char szMaker[84];      // 86: "Orvane"
    int16_t nKind;         // 170: 1
    uint8_t bFlag;         // 172: 1
    uint8_t reserved[4];   // 173: 0
    uint8_t bLetter;       // 177: 'E'
    uint8_t tail[167];     // 178: 0
};
#pragma pack(pop)
static_assert(sizeof(ModuleInfo) == kModuleInfoBytes, "ModuleInfo size");
static_assert(offsetof(ModuleInfo, szTitle) == 45, "title at 45");
static_assert(offsetof(ModuleInfo, szMaker) == 86, "maker at 86");
static_assert(offsetof(ModuleInfo, nKind) == 170, "kind at 170");
static_assert(offsetof(ModuleInfo, bFlag) == 172, "flag at 172");
static_assert(offsetof(ModuleInfo, bLetter) == 177, "letter at 177");

// Writes the 345 bytes of the record.
void FillModuleInfo(ModuleInfo* info);
