// The CSV reader over a file, read a piece at a time, against the same text
// read whole: every record and line number the same wherever the pieces
// break the lines; a line longer than the reader holds is an error.
#include "host/csv_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#define QUILL_GETPID _getpid
#else
#include <unistd.h>
#define QUILL_GETPID getpid
#endif

namespace fs = std::filesystem;

namespace {

// A file of its own under the temporary folder, removed afterwards.
class TempFile {
public:
    explicit TempFile(const std::string& text) {
        static int serial = 0;
        m_path = fs::temp_directory_path() / ("quill_csv_" + std::to_string(QUILL_GETPID()) + "_" +
                                              std::to_string(serial++) + ".csv");
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~TempFile() {
        std::error_code ec;
        fs::remove(m_path, ec);
    }
    std::string path() const { return m_path.u8string(); }

private:
    fs::path m_path;
};

struct Record {
    int line;
    std::vector<std::string> fields;
    std::string error;
    bool operator==(const Record& o) const {
        return line == o.line && fields == o.fields && error == o.error;
    }
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    out << r.line << ':';
    for (const std::string& f : r.fields) out << " [" << f << ']';
    return out << (r.error.empty() ? "" : " error ") << r.error;
}

// Every record up to the end or the first error.
std::vector<Record> ReadAll(CsvReader& reader) {
    std::vector<Record> records;
    std::vector<std::string> fields;
    std::string error;
    while (true) {
        const bool ok = reader.Next(fields, error);
        if (!ok && error.empty()) break;
        records.push_back({reader.Line(), ok ? fields : std::vector<std::string>{}, error});
        if (!ok) break;
    }
    return records;
}

std::vector<Record> ReadFile(const std::string& text) {
    TempFile file(text);
    CsvReader reader;
    EXPECT_TRUE(reader.Open(file.path()));
    return ReadAll(reader);
}

std::vector<Record> ReadText(const std::string& text) {
    CsvReader reader(text);
    return ReadAll(reader);
}

// Rows of growing length, so that the pieces' ends fall at every place in
// a line: inside fields, inside quotes, on commas and on line breaks.
std::string ManyRows(const char* lineBreak) {
    std::string text =
        "\xEF\xBB\xBF"
        "a,b,c";
    text += lineBreak;
    for (int i = 0; text.size() < 3 * CsvReader::kPieceBytes; ++i) {
        text += std::to_string(i) + ",\"q" + std::string(static_cast<size_t>(i % 97), 'x') +
                ",\"\"y\"\"\"," + std::string(static_cast<size_t>(i % 31), 'z');
        text += lineBreak;
        if (i % 50 == 0) text += lineBreak;  // a blank line now and then
    }
    return text + "last,line,unended";
}

TEST(CsvReaderFile, ReadsWhatTheWholeTextReads) {
    for (const char* lineBreak : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineBreak[0] == '\r' ? "CRLF" : "LF");
        const std::string text = ManyRows(lineBreak);
        const std::vector<Record> whole = ReadText(text);
        ASSERT_GT(whole.size(), 1000u);
        EXPECT_EQ(whole.front().fields, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(whole.back().fields, (std::vector<std::string>{"last", "line", "unended"}));
        EXPECT_EQ(ReadFile(text), whole);
    }
}

TEST(CsvReaderFile, ALineBreakSplitBetweenTwoPiecesIsOneBreak) {
    // "\r" is the last byte of the first piece, "\n" the first of the next.
    std::string text = "h\n" + std::string(CsvReader::kPieceBytes - 3, 'x') + "\r\n2\r\n";
    ASSERT_EQ(text[CsvReader::kPieceBytes - 1], '\r');
    const std::vector<Record> records = ReadFile(text);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].fields,
              (std::vector<std::string>{std::string(CsvReader::kPieceBytes - 3, 'x')}));
    EXPECT_EQ(records[2], (Record{3, {"2"}, ""}));
    EXPECT_EQ(records, ReadText(text));
}

TEST(CsvReaderFile, ErrorsComeAtTheirLines) {
    const std::string prefix = "h\n" + std::string(CsvReader::kPieceBytes, 'x') + "\n";
    struct Case {
        std::string tail;
        Record last;
    } cases[] = {
        {"\"open", {3, {}, "unterminated quoted field"}},
        {"\"a\"b", {3, {}, "text after a quoted field"}},
        {"a\"b", {3, {}, "quote inside an unquoted field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.error);
        const std::vector<Record> records = ReadFile(prefix + c.tail + "\nnext\n");
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records.back(), c.last);
    }
}

TEST(CsvReaderFile, ALineLongerThanTheLimitIsAnErrorAtItsLine) {
    const std::string fits(CsvReader::kMaxLineBytes, 'x');
    std::vector<Record> records = ReadFile("h\n" + fits + "\nend\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].fields[0].size(), CsvReader::kMaxLineBytes);

    // No line break at all: the reader gives up instead of holding the file.
    records = ReadFile("h\n" + fits + "x" + fits);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (Record{2, {}, "line longer than 1048576 bytes"}));
}

// Every line is held to the limit, however it ends and wherever the pieces
// of the file break it: a line of 1 100 000 bytes is refused, in a file and
// in memory alike.
TEST(CsvReaderFile, EveryLineLongerThanTheLimitIsRefused) {
    const size_t limit = CsvReader::kMaxLineBytes;
    struct Case {
        size_t bytes;
        const char* lineBreak;  // "" for a last line without one
        bool fits;
    } cases[] = {
        {limit, "\n", true},      {limit, "\r\n", true},      {limit, "", true},
        {limit + 1, "\n", false}, {limit + 1, "\r\n", false}, {limit + 1, "", false},
        {1100000, "\n", false},   {1100000, "\r\n", false},   {1100000, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, break " +
                     std::to_string(strlen(c.lineBreak)));
        std::string text = "h\n" + std::string(c.bytes, 'x') + c.lineBreak;
        if (*c.lineBreak) text += "end\n";
        for (const std::vector<Record>& records : {ReadFile(text), ReadText(text)}) {
            if (c.fits) {
                ASSERT_EQ(records.size(), *c.lineBreak ? 3u : 2u);
                EXPECT_EQ(records[1].fields[0].size(), c.bytes);
            } else {
                ASSERT_EQ(records.size(), 2u) << "the reader stops at the long line";
                EXPECT_EQ(records[1], (Record{2, {}, "line longer than 1048576 bytes"}));
            }
        }
    }
}

TEST(CsvReaderFile, OpenFailsForWhatIsNoReadableFile) {
    CsvReader reader;
    EXPECT_FALSE(reader.Open((fs::temp_directory_path() / "quill_no_such_file.csv").u8string()));
    EXPECT_FALSE(reader.Open(fs::temp_directory_path().u8string())) << "a folder";
    EXPECT_FALSE(reader.Open(""));
}

TEST(CsvReaderFile, ReopeningReadsFromTheStart) {
    TempFile file("a\nb\n");
    CsvReader reader;
    ASSERT_TRUE(reader.Open(file.path()));
    const std::vector<Record> first = ReadAll(reader);
    ASSERT_TRUE(reader.Open(file.path()));
    EXPECT_EQ(ReadAll(reader), first);
    EXPECT_EQ(first, (std::vector<Record>{{1, {"a"}, ""}, {2, {"b"}, ""}}));
}

}  // namespace
