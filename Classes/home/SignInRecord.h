// SignInRecord: the daily sign-in's counters of one day and the rules over them, as plain
// functions that need no scene and no clock of their own: the 24-byte little-endian
// codec of "SignInSave.data", the day rollover, whether a slot may be claimed, a claim,
// the slot states the dialog draws, the cool-down left and the next local midnight.
// SignInManager keeps one record and calls these with the clock's time.
//
// Slot 0 is the free claim, again and again, each claim followed by a cool-down one
// hour longer than the one before; slots 1 to 3 are the video claims, once a day each,
// strictly in that order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SignInRecord {
    int32_t signDay = 0;    // local day of the year (0 = 1 January) of the last claim
    int32_t freeStage = 0;  // free claims made on the sign day
    int64_t freeTime = 0;   // when the free claim is available again; 0 = now
    int32_t videoStage = 0; // video claims made on the sign day, 0 to 3
    // The year of the sign day, in the record's last word, which earlier versions left 0:
    // with it a day at or before the last claim is told from a later one across the turn
    // of the year. 0 = not known yet (then only a different day of the year is a new day).
    int32_t signYear = 0;

    bool operator==(const SignInRecord&) const = default;
};

namespace signin {

inline constexpr size_t kRecordSize = 24;
inline constexpr int kSlotCount = 4;
inline constexpr int kFreeSlot = 0;
inline constexpr int32_t kLastDayOfYear = 365;
inline constexpr int32_t kFirstYear = 1970;
inline constexpr int32_t kLastYear = 9999;
inline constexpr int kVideoSlots = 3;
inline constexpr int64_t kCoolDownStep = 3600;
// No day holds more free claims than it has hours.
inline constexpr int32_t kMaxFreeStage = 24;
// Rotate powers of each slot.
inline constexpr std::array<int32_t, kSlotCount> kRewards{1, 2, 3, 5};

// The states the dialog draws a slot in.
enum SlotState : int32_t {
    kClaimed = 0,    // a video slot already claimed today
    kReady = 1,      // claimable now
    kLocked = 2,     // cooling down, or an earlier video slot comes first
    kNeedsVideo = 3, // the next video slot, while no video is loaded
};

[[nodiscard]] std::vector<uint8_t> encode(const SignInRecord& record);
// A local day: its year and its day of the year (0 = 1 January).
struct Day {
    int32_t year = 0;
    int32_t yday = 0;
};

// The first 24 bytes; nothing for a shorter file, and nothing for a record whose fields
// leave their ranges (a day of the year 0 to 365, free claims 0 to 24, a free time from 0,
// video claims 0 to 3, a year 0 or 1970 to 9999): such a file counts as missing, so no file
// can index outside the slots or make a cool-down overflow.
[[nodiscard]] std::optional<SignInRecord> decode(std::span<const uint8_t> bytes);

// The reward of a slot, 0 outside 0 to 3.
[[nodiscard]] int32_t reward(int slot);
// A new day starts with the free claim available and video slot 1 next.
void resetDay(SignInRecord& record);
// resetDay when `today` is a new day: one after the sign day (when the record's year is not
// known, any other day of the year). A day at or before the last claimed one, as a clock
// set back gives, is not new. True when it reset.
bool rollOver(SignInRecord& record, Day today);
// Whether the slot may be claimed at `now` (the day already rolled over).
[[nodiscard]] bool canClaim(const SignInRecord& record, int slot, int64_t now);
// Records a claim of a slot 0 to 3 on `today` at `now`; other slots change nothing. The sign
// day never moves back: a claim on a day before it counts for the sign day.
void claim(SignInRecord& record, int slot, int64_t now, Day today);
[[nodiscard]] std::array<int32_t, kSlotCount> states(const SignInRecord& record, bool videoReady,
                                                     int64_t now);
// Seconds until the free claim is available, 0 when it is.
[[nodiscard]] int64_t freeClock(const SignInRecord& record, int64_t now);
// The start of the local day after the one `now` lies in.
[[nodiscard]] int64_t nextMidnight(int64_t now);

} // namespace signin
