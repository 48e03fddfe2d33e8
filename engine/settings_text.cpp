/*
 * Decoding picks an encoding from the leading bytes, turns UTF-16 into UTF-8 and splits the result
 * at '\n'; encoding reverses these steps using the encoding and final line end kept in
 * SettingsText. Between the two, SetSettingsKey edits the line list, and it classifies lines
 * through ReadSettingsLine, so an edit finds the same sections and keys as a read. A '\r' stays
 * part of its line throughout, so code that compares or adds lines has to allow for it.
 */
#include "engine/settings_text.h"

#include <cstdint>

#include "engine/window_settings.h"

namespace {

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
// Expects at most 0x10FFFF, the highest code a surrogate pair can give.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as UTF-8; what cannot be decoded gives
// U+FFFD and makes the text unreadable.
std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian, bool& readable) {
    std::string out;
    // An odd last byte belongs to no unit and is dropped. `readable` is only ever cleared here, so
    // the caller must pass it in as true.
    const std::size_t units = bytes.size() / 2;
    if (bytes.size() % 2 != 0) readable = false;
    const auto unit = [&](std::size_t i) {
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        return static_cast<uint32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i < units; ++i) {
        uint32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // low half is consumed here as well, or the next round would take it for an unpaired
            // one.
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
            readable = false;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Lines of ours and lines decoded from UTF-16 are well-formed UTF-8.
std::string Utf8ToUtf16(const std::string& text, bool bigEndian) {
    std::string out;
    const auto put = [&](uint32_t unit) {
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        uint32_t code = p[i];
        std::size_t extra = 0;
        // Tested from the longest form down, since a longer form's lead byte also passes the lower
        // limits. The mask leaves the lead byte's own bits of the code.
        if (code >= 0xF0) {
            extra = 3, code &= 0x07;
        } else if (code >= 0xE0) {
            extra = 2, code &= 0x0F;
        } else if (code >= 0xC0) {
            extra = 1, code &= 0x1F;
        }
        // A sequence cut short at the end is no character.
        if (i + extra >= text.size()) break;
        for (std::size_t k = 1; k <= extra; ++k) code = code << 6 | (p[i + k] & 0x3F);
        i += extra + 1;
        if (code >= 0x10000) {
            // The reverse of the pairing in Utf16ToUtf8: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
    return out;
}

// Counts '\r' as blank too, because an empty line of a CRLF file is kept as "\r".
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

bool IsDamagedSettingsLine(const std::string& line) {
    for (const char c : line) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and all
        // non-ASCII text would count as damaged.
        const auto b = static_cast<unsigned char>(c);
        // Tab, the line ends, a form feed and the Ctrl+Z an old editor puts
        // at the end are what text files hold below the space.
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != '\f' && b != 0x1A) return true;
    }
    return false;
}

SettingsText DecodeSettingsText(const std::string& bytes) {
    SettingsText text;
    if (bytes.size() > kSettingsFileMaxBytes) {
        // Larger than a settings file can be: nothing of it is read.
        text.readable = false;
        return text;
    }
    std::string body;
    // compare stops at the end of a short string, so files of fewer than two or three bytes need
    // no check of their own.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
        const bool big = bytes[0] == '\xFE';
        text.encoding = big ? SettingsEncoding::Utf16Be : SettingsEncoding::Utf16Le;
        body = Utf16ToUtf8(bytes.substr(2), big, text.readable);
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.encoding = SettingsEncoding::Utf8WithBom;
        body = bytes.substr(3);
    } else {
        body = bytes;
    }
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('\n', at);
        // Set anew for each line, so the last one decides: "a\nb" ends with false, and "a\n" gives
        // one line and true. An empty body has no lines and keeps the default.
        text.finalLineEnd = end != std::string::npos;
        if (end == std::string::npos) end = body.size();
        text.lines.push_back(body.substr(at, end - at));
        if (IsDamagedSettingsLine(text.lines.back())) text.readable = false;
        at = end + 1;
    }
    return text;
}

std::string EncodeSettingsText(const SettingsText& text) {
    std::string body;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        body += text.lines[i];
        if (i + 1 < text.lines.size() || text.finalLineEnd) body += '\n';
    }
    switch (text.encoding) {
        case SettingsEncoding::Utf8WithBom:
            return "\xEF\xBB\xBF" + body;
        case SettingsEncoding::Utf16Le:
            return "\xFF\xFE" + Utf8ToUtf16(body, false);
        case SettingsEncoding::Utf16Be:
            return "\xFE\xFF" + Utf8ToUtf16(body, true);
        case SettingsEncoding::Bytes:
            break;
    }
    return body;
}

bool IsBlankSettingsText(const SettingsText& text) {
    for (const std::string& line : text.lines)
        if (!IsBlank(line)) return false;
    return true;
}

SettingsLineKind ReadSettingsLine(const std::string& raw, std::string& name, std::string& value) {
    name.clear();
    value.clear();
    // A damaged line is neither key nor section, so SetSettingsKey never rewrites or removes it.
    if (IsDamagedSettingsLine(raw)) return SettingsLineKind::Other;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = TrimSettingsBlanks(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') return SettingsLineKind::Other;
    // A closing ']' means at least two characters here, so the length passed to substr cannot
    // wrap; "[]" gives an empty name.
    if (line.front() == '[') {
        // An unclosed header starts a section of no name, whose keys count
        // for nothing.
        if (line.back() == ']') name = TrimSettingsBlanks(line.substr(1, line.size() - 2));
        return SettingsLineKind::Section;
    }
    // Only the first '=' divides, so "a=b=c" is key "a" with value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return SettingsLineKind::Other;
    name = TrimSettingsBlanks(line.substr(0, eq));
    value = TrimSettingsBlanks(line.substr(eq + 1));
    return SettingsLineKind::Key;
}

// One pass notes the key's lines, the insertion point and the line-end style; nothing is changed
// until it is over, so the noted indexes hold.
void SetSettingsKey(SettingsText& text, const std::string& section, const std::string& key,
                    const std::string& value) {
    std::vector<std::size_t> found;  // the key's lines in the sections of that name
    std::size_t insertAt = std::string::npos;
    bool crlf = false;
    bool inSection = false;
    std::string name, ignored;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& line = text.lines[i];
        // One CRLF line anywhere is enough for the written lines to end in CRLF.
        if (!line.empty() && line.back() == '\r') crlf = true;
        const SettingsLineKind kind = ReadSettingsLine(line, name, ignored);
        if (kind == SettingsLineKind::Section) {
            inSection = name == section;
            if (inSection) insertAt = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (kind == SettingsLineKind::Key && name == key) found.push_back(i);
        // Moves past comments and other keys but not past blank lines, so a new key goes above the
        // empty lines that part its section from the next.
        if (!IsBlank(line)) insertAt = i + 1;
    }
    const std::string end = crlf ? "\r" : "";
    const auto insert = [&](std::size_t at, std::string line) {
        // A line added at the end gets a '\n' even when the old last line had none.
        if (at >= text.lines.size()) text.finalLineEnd = true;
        text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    };
    std::size_t keep = std::string::npos;
    if (!value.empty() && !found.empty()) {
        // The kept line is taken off the list so that the loop below removes only the earlier
        // ones. With an empty value nothing is kept and every one goes.
        keep = found.back();
        found.pop_back();
        text.lines[keep] = key + "=" + value + end;
    }
    // Erased from the back, so the indexes still to come stay valid.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*it));
    // Removing a key ends here, so it never creates a section.
    if (value.empty() || keep != std::string::npos) return;
    if (insertAt != std::string::npos) {
        insert(insertAt, key + "=" + value + end);
        return;
    }
    // Parts the new section from the text above with an empty line, unless there is one already or
    // the file has no lines.
    if (!text.lines.empty() && !IsBlank(text.lines.back())) insert(text.lines.size(), end);
    insert(text.lines.size(), "[" + section + "]" + end);
    insert(text.lines.size(), key + "=" + value + end);
}

std::string TrimSettingsBlanks(const std::string& s) {
    const char* spaces = " \t";
    const std::size_t first = s.find_first_not_of(spaces);
    // Stops here for a string of blanks alone, as substr would throw on npos.
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}
