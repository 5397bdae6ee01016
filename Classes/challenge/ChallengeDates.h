// ChallengeDates: the calendar of the daily challenge as plain functions: its date window
// (2022 to 2025), the days of a month, the weekday a month starts on, and the three names
// of a day: its key "year,month,day" that names a level everywhere, the month key
// year * 100 + month that keys every per-month table, and the day number
// year * 10000 + month * 100 + day that names a level's save file.
#pragma once

#include <string>
#include <vector>

namespace challenge {

inline constexpr int kFirstYear = 2022;
inline constexpr int kLastYear = 2025;
inline constexpr int kMonthsInYear = 12;
inline constexpr int kMaxDaysInMonth = 31;
inline constexpr int kDaysInWeek = 7;

bool isLeapYear(int year);
// Months 4, 6, 9 and 11 have 30 days, February 28 or 29, every other month number 31.
int daysInMonth(int year, int month);
// 0 Sunday to 6 Saturday.
int weekdayOfFirst(int year, int month);

inline int monthKey(int year, int month)
{
    return year * 100 + month;
}
inline int dayNumber(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}
std::string dayKey(int year, int month, int day);

// Today's date kept inside the window: before 2022 it is 1 January 2022, after 2025 it
// is 31 December 2025.
void clampToWindow(int& year, int& month, int& day);

// The month before and after, across the turn of the year.
void previousMonth(int& year, int& month);
void nextMonth(int& year, int& month);

// The value of a text's leading digits after optional blanks and a sign, 0 without any:
// how the parts of a day key read.
int leadingInt(const std::string& text);
// A whole decimal number and nothing else (blanks around it allowed): how stored and
// remote values are checked before they are believed.
bool parseInt(const std::string& text, int& value);

} // namespace challenge

// The day-key readers. With at least three parts the three outputs take the year, month
// and day; otherwise they keep what they held.
void CLG_Str_To_Int(const std::string& key, int& year, int& month, int& day);
// {month key, day}; {0, 0} for a key of fewer than three parts.
std::vector<int> CLG_Str_To_Vec(const std::string& key);
// The month key; 0 for a key of fewer than two parts.
int CLG_STR_TO_YMINT(const std::string& key);
