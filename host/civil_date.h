// Proleptic Gregorian calendar arithmetic on plain integers, so that weekdays
// and day counts come out the same on every platform and in every time zone
// (no mktime, no C runtime calendar).
#pragma once

#include <string>

// True for a real calendar date (2023-02-30 is not one).
bool IsValidDate(int year, int month, int day);
bool IsValidYmd(int ymd);  // YYYYMMDD

// Days since 1970-01-01 of a valid date, and back.
int DaysFromCivil(int year, int month, int day);
int YmdFromDays(int days);
int DaysFromYmd(int ymd);

// 0 = Sunday .. 6 = Saturday.
int WeekdayFromDays(int days);

// Strict YYYY-MM-DD (four-digit year 1900..9999, two-digit month and day) of
// a valid date; false for anything else.
bool ParseIsoDate(const std::string& text, int& ymd);
std::string FormatIsoDate(int ymd);
