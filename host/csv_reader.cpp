#include "host/csv_reader.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

// The path as the file system takes it; false for text that is no UTF-8 on
// a system whose paths are UTF-16.
bool ToFsPath(const std::string& path, std::filesystem::path& out) {
    try {
        out = std::filesystem::u8path(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

CsvReader::CsvReader(std::string text) : m_buffer(std::move(text)) { SkipByteOrderMark(); }

bool CsvReader::Open(const std::string& path) {
    m_buffer.clear();
    m_pos = m_scanned = 0;
    m_line = 0;
    m_reading = false;
    if (m_file.is_open()) m_file.close();
    m_file.clear();
    std::filesystem::path p;
    std::error_code ec;
    if (!ToFsPath(path, p) || !std::filesystem::is_regular_file(p, ec)) return false;
    m_file.open(p, std::ios::binary);
    if (!m_file) return false;
    m_reading = true;
    std::string ignored;
    ReadMore(ignored);  // a first piece, for the byte-order mark
    SkipByteOrderMark();
    return true;
}

void CsvReader::SkipByteOrderMark() {
    // A UTF-8 byte-order mark, as some spreadsheet programs write it.
    if (m_buffer.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = m_scanned = 3;
}

bool CsvReader::ReadMore(std::string& error) {
    if (!m_reading) return false;
    // What was read is dropped first, so the buffer holds one line and a piece.
    m_buffer.erase(0, m_pos);
    m_scanned -= m_pos;
    m_pos = 0;
    const size_t had = m_buffer.size();
    m_buffer.resize(had + kPieceBytes);
    m_file.read(&m_buffer[had], static_cast<std::streamsize>(kPieceBytes));
    const size_t got = static_cast<size_t>(std::max<std::streamsize>(m_file.gcount(), 0));
    m_buffer.resize(had + got);
    if (m_file.bad()) {
        error = "read failed";
        m_reading = false;
        return false;
    }
    if (got < kPieceBytes) m_reading = false;  // the end of the file
    return got > 0;
}

bool CsvReader::NextLine(size_t& begin, size_t& stop, std::string& error) {
    while (true) {
        const size_t end = m_buffer.find('\n', m_scanned);
        if (end != std::string::npos) {
            begin = m_pos;
            stop = end;
            m_pos = m_scanned = end + 1;
            return CheckLength(begin, stop, error);
        }
        m_scanned = m_buffer.size();
        // More than the limit and a CR: too long whatever follows.
        if (m_reading && m_scanned - m_pos > kMaxLineBytes + 1) return TooLong(error);
        if (!ReadMore(error)) {
            if (!error.empty() || m_pos >= m_buffer.size()) return false;
            begin = m_pos;  // a last line without a line break
            stop = m_buffer.size();
            m_pos = m_scanned = stop;
            return CheckLength(begin, stop, error);
        }
    }
}

bool CsvReader::CheckLength(size_t begin, size_t stop, std::string& error) {
    size_t bytes = stop - begin;
    if (bytes > 0 && m_buffer[stop - 1] == '\r') --bytes;  // CRLF: the CR is the line break's
    return bytes <= kMaxLineBytes || TooLong(error);
}

bool CsvReader::TooLong(std::string& error) {
    error = "line longer than " + std::to_string(kMaxLineBytes) + " bytes";
    m_pos = m_scanned = m_buffer.size();  // the reader stops: nothing of the line is read again
    m_reading = false;
    return false;
}

bool CsvReader::Next(std::vector<std::string>& fields, std::string& error) {
    error.clear();
    size_t begin = 0, stop = 0;
    while (NextLine(begin, stop, error)) {
        ++m_line;
        if (stop > begin && m_buffer[stop - 1] == '\r') --stop;
        if (stop == begin) continue;  // blank line

        // Fields already in `fields` are written over: their storage is kept.
        size_t count = 0;
        auto field = [&]() -> std::string& {
            if (count == fields.size()) fields.emplace_back();
            std::string& f = fields[count++];
            f.clear();
            return f;
        };
        size_t i = begin;
        while (true) {
            if (i < stop && m_buffer[i] == '"') {
                std::string& out = field();
                ++i;
                while (true) {
                    if (i >= stop) {
                        error = "unterminated quoted field";
                        return false;
                    }
                    if (m_buffer[i] == '"') {
                        if (i + 1 < stop && m_buffer[i + 1] == '"') {
                            out += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    out += m_buffer[i++];
                }
                if (i < stop && m_buffer[i] != ',') {
                    error = "text after a quoted field";
                    return false;
                }
            } else {
                const char* from = m_buffer.data() + i;
                const char* commaAt = std::find(from, from + (stop - i), ',');
                if (std::find(from, commaAt, '"') != commaAt) {
                    error = "quote inside an unquoted field";
                    return false;
                }
                field().assign(from, commaAt);
                i = static_cast<size_t>(commaAt - m_buffer.data());
            }
            if (i >= stop) break;
            ++i;  // the comma; a comma at the end gives a last empty field
            if (i == stop) {
                field();
                break;
            }
        }
        fields.resize(count);
        return true;
    }
    if (!error.empty()) ++m_line;  // the line that could not be read
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::filesystem::path p;
    std::error_code ec;
    if (!ToFsPath(path, p) || !std::filesystem::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    text = buf.str();
    return true;
}

std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
