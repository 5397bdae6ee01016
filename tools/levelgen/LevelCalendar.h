// LevelCalendar: the civil calendar in integers, as the level generator needs it (the days
// of a month, the weekday of a date), free of the C library's time zone and locale.
#pragma once

namespace levelgen {

constexpr bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(int year, int month)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
constexpr int daysSinceEpoch(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// 0 Monday to 6 Sunday (1 January 1970 was a Thursday).
constexpr int weekdayFromMonday(int year, int month, int day)
{
    const int days = daysSinceEpoch(year, month, day);
    return ((days % 7) + 7 + 3) % 7;
}

} // namespace levelgen
