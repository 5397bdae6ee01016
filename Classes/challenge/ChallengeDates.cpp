// The challenge calendar works in whole numbers and needs no clock: callers pass today in.
#include "challenge/ChallengeDates.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "framework/helper/qvlib.h"

namespace challenge {

bool isLeapYear(int year)
{
    // 1900 is not a leap year, 2000 and 2024 are.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[kMonthsInYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before the table is read, since month - 1 is its index: month 0 or 13 gets 31
    // instead of reading outside it.
    if (month < 1 || month > kMonthsInYear)
        return kMaxDaysInMonth;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int weekdayOfFirst(int year, int month)
{
    // Sakamoto's rule for the Gregorian calendar.
    static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count to the year before, so that a leap day comes last in the counted
    // year. For January 2022, y is 2021: 2021 + 505 - 20 + 5 + 0 + 1 = 2512, and 2512 % 7 = 6, a
    // Saturday.
    const int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + kMonthOffset[(month + 11) % 12] + 1) % kDaysInWeek;
}

std::string dayKey(int year, int month, int day)
{
    // Room for the longest case: three ints of 11 characters, two commas and the closing zero make
    // 36.
    char text[40];
    std::snprintf(text, sizeof text, "%d,%d,%d", year, month, day);
    return text;
}

void clampToWindow(int& year, int& month, int& day)
{
    // Only the year decides; the month and day of a year inside the window pass unchecked.
    if (year < kFirstYear) {
        year = kFirstYear, month = 1, day = 1;
    } else if (year > kLastYear) {
        year = kLastYear, month = 12, day = 31;
    }
}

void previousMonth(int& year, int& month)
{
    if (--month < 1)
        month = kMonthsInYear, --year;
}

void nextMonth(int& year, int& month)
{
    if (++month > kMonthsInYear)
        month = 1, ++year;
}

int leadingInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Capped after each digit, so the wider type never overflows and a long run of digits ends at
    // INT_MAX, which still fits an int when negated.
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

bool parseInt(const std::string& text, int& value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    size_t digits = begin + (begin < end && (text[begin] == '+' || text[begin] == '-'));
    // The first test catches empty text and a lone sign. Nine digits reach 999999999 at most,
    // below INT_MAX, so the cap in leadingInt never alters a value accepted here; leading zeros
    // count as digits too.
    if (digits == end || end - digits > 9)
        return false;
    for (size_t i = digits; i < end; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    // Written only once the whole text has passed, so a refused text leaves the caller's value
    // alone.
    value = leadingInt(text.substr(begin, end - begin));
    return true;
}

} // namespace challenge

void CLG_Str_To_Int(const std::string& key, int& year, int& month, int& day)
{
    const auto parts = qvlib::str_Split(key, ",");
    if (parts.size() < 3)
        return;
    year = challenge::leadingInt(parts[0]);
    month = challenge::leadingInt(parts[1]);
    day = challenge::leadingInt(parts[2]);
}

namespace {

// A key's month as year * 100 + month; 0 (no month) for numbers no date has, which a
// damaged settings file can hold and whose product would not fit an int.
int monthKeyOf(const std::string& year, const std::string& month)
{
    constexpr int kLastYear = 9999;
    constexpr int kLastMonth = 99;
    const int y = challenge::leadingInt(year);
    const int m = challenge::leadingInt(month);
    // The largest key is 9999 * 100 + 99 = 999999. The month is not held to the calendar:
    // "2023,13" gives 202313.
    return y < 0 || y > kLastYear || m < 0 || m > kLastMonth ? 0 : challenge::monthKey(y, m);
}

} // namespace

std::vector<int> CLG_Str_To_Vec(const std::string& key)
{
    const auto parts = qvlib::str_Split(key, ",");
    if (parts.size() < 3)
        return {0, 0};
    return {monthKeyOf(parts[0], parts[1]), challenge::leadingInt(parts[2])};
}

int CLG_STR_TO_YMINT(const std::string& key)
{
    const auto parts = qvlib::str_Split(key, ",");
    if (parts.size() < 2)
        return 0;
    return monthKeyOf(parts[0], parts[1]);
}
