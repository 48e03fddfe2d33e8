#include "engine/member_entry.h"

#include <cstring>

#include "hostapi/host_records.h"

void CopyEntryText(char* out, const char* src, size_t n) {
    std::memset(out, 0, n + 1);
    if (src == nullptr) return;
    for (size_t k = 0; k < n && src[k] != '\0'; ++k) out[k] = src[k];
}

uint64_t StockKeyOf(const char* code, short market) {
    char text[block_list::kEntryCodeBytes + 1];
    CopyEntryText(text, code, block_list::kEntryCodeBytes);
    // Six code bytes, zero after the terminator, in the low 48 bits; the
    // market's 16 bits above them.
    uint64_t key = static_cast<uint16_t>(market);
    for (size_t k = 0; k < block_list::kEntryCodeBytes; ++k)
        key = key << 8 | static_cast<unsigned char>(text[k]);
    return key;
}
