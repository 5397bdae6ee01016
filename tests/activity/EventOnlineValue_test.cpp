// The remote value "event_online", its numbers and days, and the time-left text.
#include <gtest/gtest.h>

#include <ctime>

#include "activity/EventOnlineValue.h"

namespace {

using event_online::parseNumber;

// Midnight in the machine's own time zone, so the expected window holds wherever the test runs; an
// isdst of -1 leaves daylight saving to mktime.
int64_t localMidnight(int year, int month, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900, tm.tm_mon = month - 1, tm.tm_mday = day, tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(EventOnlineValue, NumbersAreDigitsThatFitTheirField)
{
    EXPECT_EQ(parseNumber("0"), 0);
    EXPECT_EQ(parseNumber("000101"), 101);
    EXPECT_EQ(parseNumber("2147483647"), 2147483647);
    // One past the largest 32-bit int, then a number too long even for 64 bits.
    EXPECT_FALSE(parseNumber("2147483648"));
    EXPECT_FALSE(parseNumber("99999999999999999999"));
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("12a"));
    EXPECT_FALSE(parseNumber(" 1"));
    EXPECT_FALSE(parseNumber("-3"));
    // A minus sign passes only when the second argument allows it, and then needs digits after it.
    EXPECT_EQ(parseNumber("-3", true), -3);
    EXPECT_EQ(parseNumber("-2147483648", true), -2147483648LL);
    EXPECT_FALSE(parseNumber("-", true));
}

TEST(EventOnlineValue, TheValueGivesIdsAndALocalWindow)
{
    const auto e = event_online::parseOnlineValue("9-2-1-240101-240201");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eventId, 9);
    EXPECT_EQ(e->version, 2);
    EXPECT_EQ(e->randomFlag, 1);
    EXPECT_EQ(e->start, localMidnight(2024, 1, 1));
    EXPECT_EQ(e->end, localMidnight(2024, 2, 1));
    // Text after the end day is tolerated.
    EXPECT_TRUE(event_online::parseOnlineValue("1-1-0-000101-991231-extra"));

    // Among these are an empty field, month 13, day 0 and a seven-digit day; the last id is 2^32 +
    // 9, which would pass as 9 if cut to 32 bits.
    for (const char* bad :
         {"", "9-2-1-240101", "9-2-x-240101-240201", "9--1-240101-240201", "9-2-1-241301-250101",
          "9-2-1-240100-250101", "9-2-1-1000101-250101", "4294967305-2-1-240101-240201"})
        EXPECT_FALSE(event_online::parseOnlineValue(bad)) << bad;
}

TEST(EventOnlineValue, TimeLeftCountsDaysOrHoursAndMinutes)
{
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // From a day up, leftover seconds are dropped; below that, minutes round up, so 5430 s is 90.5
    // minutes and reads 01h 31m. Negative time reads as zero.
    const Case cases[] = {
        {86400 + 3600 + 1, "01d 01h"},
        {3600 + 30 * 60 + 30, "01h 31m"},
        {12 * 86400 + 5 * 3600, "12d 05h"},
        {59 * 60 + 30, "01h 00m"},
        {59, "00h 01m"},
        {0, "00h 00m"},
        {-40, "00h 00m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(event_online::timeLeftText(c.seconds), c.text) << c.seconds;
}

} // namespace
