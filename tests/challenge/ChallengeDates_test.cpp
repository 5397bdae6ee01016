// The challenge calendar and the day-key readers, as plain functions.
#include <gtest/gtest.h>

#include <ctime>

#include "challenge/ChallengeDates.h"

namespace {

using namespace challenge;

// Calls the calendar functions and key readers directly with fixed inputs; no manager, screen or
// stored file takes part. Month lengths and clamping are compared with tables, first weekdays with
// the C library, and keys are built and read back. The readers answer bad text in different ways,
// and callers depend on which: outputs left alone, zeros, or a false result.
TEST(ChallengeDates, MonthLengthsFollowTheLeapRule)
{
    struct Case {
        int year, month, days;
    };
    // 2000 is a leap year because 400 divides it, 2100 is not because only 100 does. Month 13
    // gives 31 rather than an error, so this function cannot serve as a check of the month.
    for (const Case c : {Case{2024, 2, 29},
                         {2023, 2, 28},
                         {2000, 2, 29},
                         {2100, 2, 28},
                         {2023, 4, 30},
                         {2023, 11, 30},
                         {2023, 12, 31},
                         {2023, 1, 31},
                         {2023, 13, 31}})
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(ChallengeDates, FirstWeekdayAgreesWithTheCLibraryForEveryChallengeMonth)
{
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            std::tm date{};
            date.tm_year = year - 1900;
            date.tm_mon = month - 1;
            date.tm_mday = 1;
            // Noon keeps the date on the 1st even where a clock change moves midnight by an hour.
            date.tm_hour = 12;
            // mktime ignores the weekday it is given and fills tm_wday from the date.
            std::mktime(&date);
            EXPECT_EQ(weekdayOfFirst(year, month), date.tm_wday) << year << "-" << month;
        }
    }
}

TEST(ChallengeDates, TodayIsKeptInsideTheWindow)
{
    struct Case {
        int year, month, day;
        int wantYear, wantMonth, wantDay;
    };
    // The copy is not const because clampToWindow changes its arguments in place. A date before
    // the window becomes its first day, not the same day of its first year.
    for (Case c : {Case{2021, 6, 6, 2022, 1, 1},
                   {2026, 3, 10, 2025, 12, 31},
                   {2024, 2, 29, 2024, 2, 29},
                   {2025, 12, 31, 2025, 12, 31}}) {
        clampToWindow(c.year, c.month, c.day);
        EXPECT_EQ(c.year * 10000 + c.month * 100 + c.day, c.wantYear * 10000 + c.wantMonth * 100 + c.wantDay);
    }
}

TEST(ChallengeDates, DayKeysNameTheirLevelEverywhere)
{
    EXPECT_EQ(dayKey(2023, 3, 5), "2023,3,5");
    EXPECT_EQ(dayKey(2024, 2, 9), "2024,2,9");
    EXPECT_EQ(monthKey(2023, 3), 202303);
    EXPECT_EQ(dayNumber(2024, 3, 9), 20240309);

    int year = 0, month = 0, day = 0;
    CLG_Str_To_Int("2023,3,5", year, month, day);
    EXPECT_EQ(year * 10000 + month * 100 + day, 20230305);
    CLG_Str_To_Int(" 7x,+3,-2", year, month, day); // leading digits after blanks and a sign
    EXPECT_EQ(year, 7);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, -2);
    year = month = day = 9;
    CLG_Str_To_Int("2023,3", year, month, day); // too few parts: the presets stay
    EXPECT_EQ(year + month + day, 27);

    // The first number is the month key, 2024 * 100 + 2 = 202402, the second the day.
    EXPECT_EQ(CLG_Str_To_Vec("2024,2,9"), (std::vector<int>{202402, 9}));
    EXPECT_EQ(CLG_Str_To_Vec("2024,2"), (std::vector<int>{0, 0}));
    EXPECT_EQ(CLG_STR_TO_YMINT("2024,12,31"), 202412);
    EXPECT_EQ(CLG_STR_TO_YMINT("2024"), 0);
    // A damaged key whose month would not fit an int names no month (found by fuzzing).
    EXPECT_EQ(CLG_STR_TO_YMINT("202024024,"), 0);
    EXPECT_EQ(CLG_STR_TO_YMINT("2024,-3"), 0);
    // 2147483647 * 100 does not fit an int, so the month key is 0, yet the day is still read.
    EXPECT_EQ(CLG_Str_To_Vec("2147483647,12,5"), (std::vector<int>{0, 5}));
}

TEST(ChallengeDates, StoredNumbersMustBeWholeNumbers)
{
    int value = -7;
    EXPECT_TRUE(parseInt(" 12 ", value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(parseInt("-3", value));
    EXPECT_EQ(value, -3);
    // Unlike CLG_Str_To_Int, which takes "7x" as 7, parseInt refuses trailing characters. The last
    // text is a number, but too large for a 32-bit int.
    for (const char* bad : {"", " ", "1x", "x1", "+", "1.5", "12345678901"})
        EXPECT_FALSE(parseInt(bad, value)) << '"' << bad << '"';
}

} // namespace
