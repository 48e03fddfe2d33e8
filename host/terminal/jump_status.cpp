#include "host/terminal/jump_status.h"

#include <cstring>

std::string JumpStatusText(const char* code, int market) {
    std::string shown = "-";
    if (code) {
        shown.clear();
        // The bound is tested first, so code[16] is never read.
        for (size_t i = 0; i < 16 && code[i] != '\0'; ++i) {
            const unsigned char c = static_cast<unsigned char>(code[i]);
            shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        }
    }
    // u8 literals: the narrow ones are compiled to GBK.
    return u8"打开股票 " + shown + u8"，市场 " + std::to_string(market);
}
