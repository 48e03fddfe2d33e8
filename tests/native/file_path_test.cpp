// Paths joined for opening and for messages: one kind of separator, none
// doubled, whatever the user wrote.
#include "host/file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    const char* dir;
    const char* name;
    const char* joined;
};

// On Windows both slashes separate and come out as backslashes; elsewhere only the forward slash
// does, so each platform has its own table. An empty directory must add no separator, or the bare
// file name would turn into a path from the root.
TEST(FilePath, JoinsWithOneSeparator) {
    const PathCase cases[] = {
#if defined(_WIN32)
        {"C:\\m", "days.csv", "C:\\m\\days.csv"},
        {"C:/m", "days.csv", "C:\\m\\days.csv"},
        {"C:/m/", "days.csv", "C:\\m\\days.csv"},
        {"C:\\m\\\\", "days.csv", "C:\\m\\days.csv"},
        {"C:/a\\/b//", "days.csv", "C:\\a\\b\\days.csv"},
        {"C:\\", "days.csv", "C:\\days.csv"},
        {"C:/", "days.csv", "C:\\days.csv"},
        {"C:", "days.csv", "C:days.csv"},
        {"\\\\server\\share\\", "days.csv", "\\\\server\\share\\days.csv"},
        {"//server//share", "days.csv", "\\\\server\\share\\days.csv"},
        {"market/small", "days.csv", "market\\small\\days.csv"},
        {"", "days.csv", "days.csv"},
        {"/", "days.csv", "\\days.csv"},
#else
        {"/tmp/m", "days.csv", "/tmp/m/days.csv"},
        {"/tmp/m/", "days.csv", "/tmp/m/days.csv"},
        {"/tmp//m//", "days.csv", "/tmp/m/days.csv"},
        {"//tmp/m", "days.csv", "/tmp/m/days.csv"},
        {"/", "days.csv", "/days.csv"},
        {"market", "days.csv", "market/days.csv"},
        {"a\\b", "days.csv", "a\\b/days.csv"},  // a backslash is a character of the name
        {"", "days.csv", "days.csv"},
#endif
    };
    for (const PathCase& c : cases) {
        // Names the directory in a failure, since several rows expect the same joined path.
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(JoinPath(c.dir, c.name), c.joined);
    }
}

TEST(FilePath, NormalisedPathsKeepTheirRoots) {
#if defined(_WIN32)
    // A drive root keeps its last separator: C: alone means the current directory of that drive.
    EXPECT_EQ(NormalisePath("C:/"), "C:\\");
    // Two leading backslashes begin a network path and must not shrink to one.
    EXPECT_EQ(NormalisePath("\\\\"), "\\\\");
    EXPECT_EQ(NormalisePath("C:/out//demo/"), "C:\\out\\demo");
    EXPECT_EQ(NormalisePath("/"), "\\");
#else
    EXPECT_EQ(NormalisePath("/"), "/");
    // Outside Windows a run of slashes shrinks to one, even at the front.
    EXPECT_EQ(NormalisePath("///"), "/");
    EXPECT_EQ(NormalisePath("out//demo/"), "out/demo");
#endif
    EXPECT_EQ(NormalisePath(""), "");
    EXPECT_EQ(NormalisePath("demo"), "demo");
}

}  // namespace
