/*
 * Reads an event's online value into numbers and times, and words a remaining time for display.
 * parseOnlineValue passes the first five pieces through parseNumber and the last two of them
 * through dayStart as well; one bad piece refuses the whole value.
 */
#include "activity/EventOnlineValue.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "core/Clock.h"
#include "framework/helper/qvlib.h"

namespace event_online {
namespace {

constexpr int kValuePieces = 5;
constexpr int32_t kLastDay = 991231;
constexpr int64_t kDay = 86400, kHour = 3600, kMinute = 60;

} // namespace

std::optional<int32_t> parseNumber(std::string_view text, bool signedAllowed)
{
    bool negative = false;
    if (signedAllowed && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested at each digit, so a long text cannot overflow the int64. The extra 1 lets
        // "-2147483648" through, while "2147483648" gives none.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0))
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::optional<int64_t> dayStart(int32_t yymmdd)
{
    const int32_t year = yymmdd / 10000, month = yymmdd / 100 % 100, day = yymmdd % 100;
    if (yymmdd < 0 || yymmdd > kLastDay || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    std::tm tm{};
    // tm_year counts from 1900: 50102, a value with its leading zero lost, gives year 5, month 1,
    // day 2 and so 105 here.
    tm.tm_year = 100 + year;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1; // the calendar decides daylight saving
    // mktime works in the local time zone and carries day 31 of a shorter month into the next
    // month.
    return static_cast<int64_t>(std::mktime(&tm));
}

std::optional<OnlineEvent> parseOnlineValue(const std::string& value)
{
    // The dash separates, so no piece can hold a minus sign; pieces after the fifth are ignored.
    const auto pieces = qvlib::str_Split(value, "-");
    if (pieces.size() < kValuePieces)
        return std::nullopt;
    std::optional<int32_t> n[kValuePieces];
    for (int i = 0; i < kValuePieces; ++i)
        if (!(n[i] = parseNumber(pieces[size_t(i)])))
            return std::nullopt;
    const auto start = dayStart(*n[3]);
    const auto end = dayStart(*n[4]);
    if (!start || !end)
        return std::nullopt;
    return OnlineEvent{*n[0], *n[1], *n[2], *start, *end};
}

int dayOfYear(int64_t secondsSince1970)
{
    return k2d::Clock::localTime(secondsSince1970).tm_yday;
}

std::string timeLeftText(int64_t secondsLeft)
{
    const int64_t r = secondsLeft > 0 ? secondsLeft : 0;
    char text[32];
    // Days and hours are cut, not rounded: 90000 seconds give "01d 01h".
    if (r >= kDay) {
        std::snprintf(text, sizeof text, "%02lldd %02lldh", static_cast<long long>(r / kDay),
                      static_cast<long long>(r / kHour % 24));
        return text;
    }
    int64_t hours = r / kHour;
    // Minutes round up, so 1 second still shows "00h 01m". 3541 seconds come to 60 minutes,
    // carried below into "01h 00m", and 86399 give "24h 00m".
    int64_t minutes = (r % kHour + kMinute - 1) / kMinute;
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
    std::snprintf(text, sizeof text, "%02lldh %02lldm", static_cast<long long>(hours),
                  static_cast<long long>(minutes));
    return text;
}

} // namespace event_online
