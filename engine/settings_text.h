// The settings file as lines of text, the way a user's editor left it: its
// encoding found from its first bytes, its lines with their own ends, and
// single keys set or removed in place so that every other line (comments,
// keys of other versions, the user's spacing) stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How the file's bytes are text. Bytes: UTF-8 or the ANSI code page, read
// alike, since every section, key and value the settings use is ASCII and
// no lead byte of a double-byte code page is followed by a line end, '=',
// ';', a digit or a space.
enum class SettingsEncoding { Bytes, Utf8WithBom, Utf16Le, Utf16Be };

struct SettingsText {
    SettingsEncoding encoding = SettingsEncoding::Bytes;
    // Without their '\n'; a '\r' before it stays. UTF-16 lines as UTF-8.
    std::vector<std::string> lines;
    bool finalLineEnd = true;  // the last line ended with '\n'
    // False when the bytes are no text file: a NUL or another control byte
    // no editor writes, UTF-16 cut short or with an unpaired surrogate, more
    // bytes than a settings file holds. Its other lines are still read.
    bool readable = true;
};

// `s` without the spaces and tabs around it, as every key and value is read.
std::string TrimSettingsBlanks(const std::string& s);

// True when the line holds a byte that makes it unreadable.
bool IsDamagedSettingsLine(const std::string& line);

// The lines of `bytes`: a UTF-8 byte-order mark is dropped, one of UTF-16
// (either order) decodes the rest. Over kSettingsFileMaxBytes: no lines,
// unreadable.
SettingsText DecodeSettingsText(const std::string& bytes);
// The bytes again, in the text's own encoding and with its own line ends.
std::string EncodeSettingsText(const SettingsText& text);
// True when no line holds more than spaces.
bool IsBlankSettingsText(const SettingsText& text);

// What a line is, read as the settings read it: spaces and tabs around a
// section's name, a key and a value do not count.
enum class SettingsLineKind { Other, Section, Key };
SettingsLineKind ReadSettingsLine(const std::string& line, std::string& name, std::string& value);

// Sets `key` of every section named `section` to `value`: the last line of
// the key is rewritten (the reader takes the last), earlier ones go; a key
// not yet there is added after the last line of the last such section, a
// section not yet there at the end. An empty `value` removes the key.
void SetSettingsKey(SettingsText& text, const std::string& section, const std::string& key,
                    const std::string& value);
