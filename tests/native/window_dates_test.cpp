// The per-stock fuzz target runs only queries the window can ask for: their
// three dates within the window's calendar, 1980 to 2999.
#include "tests/fuzz/window_dates.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"

namespace {

CTime Day(int ymd) { return CTime::FromHostDate(DateToHostTime(ymd)); }

TEST(WindowDates, OnlyTheWindowsCalendar) {
    struct Case {
        int ymd;
        bool window;
    } cases[] = {
        {615, false},       // year 0, as the input that made the target crawl
        {10101, false},     // year 1
        {19791231, false},  // the day before the window's first
        {19800101, true},  {20240614, true},
        {29991231, true},  {30000101, false},  // the C runtime's local calendar ends with 3000
    };
    for (const char* zone : {"UTC0", "Asia/Shanghai", "America/Sao_Paulo"}) {
        ScopedTimeZone tz(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.ymd));
            const CTime day = Day(c.ymd), good = Day(20240614);
            EXPECT_EQ(IsWindowDate(day), c.window);
            // Any one of the three dates outside the calendar skips the query.
            EXPECT_EQ(IsWindowQuery(day, good, good), c.window);
            EXPECT_EQ(IsWindowQuery(good, day, good), c.window);
            EXPECT_EQ(IsWindowQuery(good, good, day), c.window);
        }
    }
}

}  // namespace
