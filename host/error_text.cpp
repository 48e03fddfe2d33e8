/*
 * Turns a raw field into quoted text for a message, one character at a time. QuoteField asks
 * CharBytes whether a whole character starts at the current byte, then copies it or passes its
 * bytes to AppendEscape, so each round moves on by at least one byte.
 */
#include "host/error_text.h"

#include "host/text_codec.h"

namespace {

// Bytes of the UTF-8 character at text[i], or 0 when none starts there.
size_t CharBytes(const std::string& text, size_t i) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    // The lead byte only suggests a length, which the next check confirms: a field ending in a
    // lone 0xE4 suggests 3, runs past the end and gives 0.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + n > text.size() || !IsUtf8(text.data() + i, n)) return 0;
    return n;
}

// The C1 controls (NEL among them) and the line and paragraph separators,
// which some consoles and boxes take for line breaks.
bool BreaksLines(const std::string& text, size_t i, size_t n) {
    if (n < 2) return false;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
    // U+0085 is C2 85 and is caught here, while U+00A0 is C2 A0 and is not.
    if (n == 2) return c == 0xC2 && c1 < 0xA0;
    if (n != 3) return false;
    const unsigned char c2 = static_cast<unsigned char>(text[i + 2]);
    return c == 0xE2 && c1 == 0x80 && (c2 == 0xA8 || c2 == 0xA9);
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\\':
            out += "\\\\";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

}  // namespace

std::string QuoteField(const std::string& field) {
    std::string out = "'";
    size_t i = 0;
    for (size_t chars = 0; i < field.size() && chars < kQuotedFieldChars; ++chars) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        const size_t n = CharBytes(field, i);
        if (n == 0 || c < 0x20 || c == 0x7F || c == '\\') {
            AppendEscape(out, c);
            ++i;
        } else if (BreaksLines(field, i, n)) {
            for (size_t k = 0; k < n; ++k)
                AppendEscape(out, static_cast<unsigned char>(field[i + k]));
            i += n;
        } else {
            out.append(field, i, n);
            i += n;
        }
    }
    out += '\'';
    // The limit counts characters read, not output, so 100 plain letters give 80 of them and then
    // the note of 100 bytes.
    if (i < field.size()) out += "... (" + std::to_string(field.size()) + " bytes)";
    return out;
}
