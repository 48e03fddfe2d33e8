// A strict reader of comma-separated text (RFC 4180 quoting, one record per
// line): fields are returned as they are, every malformed line is an error.
// A file is read a piece at a time, so its size costs no memory.
#pragma once

#include <fstream>
#include <string>
#include <vector>

class CsvReader {
public:
    // Reads text held in memory.
    explicit CsvReader(std::string text);
    // Reads nothing until Open.
    CsvReader() = default;

    // Reads the file at `path` (UTF-8) from its start; false when it is no
    // regular file or cannot be opened.
    bool Open(const std::string& path);

    // Reads the next non-empty line into `fields`. False at the end of the
    // text (error empty) or on a malformed or unreadable line (error set,
    // without position).
    bool Next(std::vector<std::string>& fields, std::string& error);
    // Line number (1-based) of the line last read.
    int Line() const { return m_line; }

    // The longest line, in bytes without its line break (LF or CRLF); a
    // longer one is an error rather than a buffer the size of a file that
    // has no line breaks.
    static constexpr size_t kMaxLineBytes = 1 << 20;
    // The size of the pieces a file is read in.
    static constexpr size_t kPieceBytes = 64 * 1024;

private:
    // The next line as [begin, stop) in m_buffer, without its line break.
    bool NextLine(size_t& begin, size_t& stop, std::string& error);
    // Appends the file's next piece to m_buffer; false at its end.
    bool ReadMore(std::string& error);
    // False with the error for a line [begin, stop) longer than kMaxLineBytes.
    bool CheckLength(size_t begin, size_t stop, std::string& error);
    // Sets the too-long error and stops the reader; false.
    bool TooLong(std::string& error);
    void SkipByteOrderMark();

    std::string m_buffer;  // all of the text, or the file's piece not yet read
    size_t m_pos = 0;      // start of the next line in m_buffer
    size_t m_scanned = 0;  // m_buffer before this holds no line break after m_pos
    std::ifstream m_file;
    bool m_reading = false;  // a file is open and not read to its end
    int m_line = 0;
};

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& text);

// A field as it must be written: quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& value);
