/*
 * Writes a signed day count as text and reads it back, accepting only text that is a number from
 * end to end.
 */
#include "listview/streak_text.h"

#include <charconv>

std::string StreakText(int streak) {
    const std::string digits = std::to_string(streak);
    return streak > 0 ? "+" + digits : digits;
}

bool ParseStreakText(const std::string& text, long long& streak) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no plus sign; "+-3" and "+" are no streaks.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin == end || *begin < '0' || *begin > '9') return false;
    }
    long long value = 0;
    const auto parsed = std::from_chars(begin, end, value);
    // Trailing characters, as in "3d", and values too large for long long fail here, leaving
    // streak unchanged.
    if (parsed.ec != std::errc() || parsed.ptr != end) return false;
    streak = value;
    return true;
}
