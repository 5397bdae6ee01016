// EventOnlineValue: the rules of the event's texts that need no scene: whole numbers as the
// stored and remote values write them, the remote value "event_online" (event id, content
// version, random flag, first and end day as YYMMDD), a day's local midnight, the day of
// the year, and the time left in an event as the tab shows it. The event manager calls
// them; the tests call them alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace event_online {

// A non-empty run of the digits 0 to 9, with a leading '-' when `signedAllowed`, whose
// value fits an int32; nothing otherwise (a number too large for its field is no number).
std::optional<int32_t> parseNumber(std::string_view text, bool signedAllowed = false);

struct OnlineEvent {
    int32_t eventId = 0;
    int32_t version = 0;
    int32_t randomFlag = 0;
    int64_t start = 0; // local midnight of the first day
    int64_t end = 0;   // local midnight of the end day (the window ends when it begins)
};

// "id-version-random-YYMMDD-YYMMDD"; further pieces are ignored. Nothing when a piece is
// missing or is not a number, or a day is not a date.
std::optional<OnlineEvent> parseOnlineValue(const std::string& value);

// Local midnight at the start of day DD, month MM, year 2000 + YY; nothing for a month
// outside 1 to 12, a day outside 1 to 31 or a number above 991231.
std::optional<int64_t> dayStart(int32_t yymmdd);

// The local day of the year, 0 to 365.
int dayOfYear(int64_t secondsSince1970);

// "%02dd %02dh" with a day or more left, else "%02dh %02dm" with the minutes counted up to
// the next whole one (a full hour of them reads as the next hour); "00h 00m" when none.
std::string timeLeftText(int64_t secondsLeft);

} // namespace event_online
