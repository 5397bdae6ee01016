/*
 * Works out the sign-in rules from a record, a time in seconds and a local day handed in by the
 * caller; only nextMidnight depends on more, the local time zone. claim moves the counters on, and
 * canClaim and states read them. Neither of those two looks at a date, so rollOver has to run
 * first wherever the day may have changed.
 */
#include "home/SignInRecord.h"

#include <algorithm>
#include <ctime>

#include "core/Clock.h"
#include "framework/helper/ByteRecord.h"

namespace signin {

namespace {

// The record's 64-bit time travels as its low and its high word.
void putTime(ByteRecordWriter& out, int64_t value)
{
    // Goes through unsigned so that the shift and the cuts work on plain bits. A value of 2^32 + 5
    // is written as the words 5 and 1.
    const auto bits = static_cast<uint64_t>(value);
    out.i32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    out.i32(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

int64_t takeTime(ByteRecordReader& in)
{
    const auto low = static_cast<uint32_t>(in.i32());
    const auto high = static_cast<uint32_t>(in.i32());
    // Both halves have to be unsigned before they are joined: a low word with its top bit set
    // would otherwise be sign-extended and overwrite the high half.
    return static_cast<int64_t>(uint64_t(high) << 32 | low);
}

bool isVideoSlot(int slot)
{
    return slot > kFreeSlot && slot < kSlotCount;
}

bool isInRange(const SignInRecord& r)
{
    return r.signDay >= 0 && r.signDay <= kLastDayOfYear && r.freeStage >= 0 &&
           r.freeStage <= kMaxFreeStage && r.freeTime >= 0 && r.videoStage >= 0 &&
           r.videoStage <= kVideoSlots &&
           (r.signYear == 0 || (r.signYear >= kFirstYear && r.signYear <= kLastYear));
}

// `today` comes after the record's sign day.
bool isAfterSignDay(const SignInRecord& record, Day today)
{
    if (record.signYear == 0)
        return today.yday != record.signDay;
    // The year decides first: day 0 of 2025 comes after day 364 of 2024 although its number is
    // smaller, while day 10 does not come after day 12 of the same year.
    return today.year > record.signYear || (today.year == record.signYear && today.yday > record.signDay);
}

} // namespace

std::vector<uint8_t> encode(const SignInRecord& record)
{
    // The order here is the file format and has to match decode: four 4-byte fields and one 8-byte
    // time make up kRecordSize.
    ByteRecordWriter out;
    out.i32(record.signDay);
    out.i32(record.freeStage);
    putTime(out, record.freeTime);
    out.i32(record.videoStage);
    out.i32(record.signYear);
    return out.bytes();
}

std::optional<SignInRecord> decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kRecordSize)
        return std::nullopt;
    ByteRecordReader in(bytes.first(kRecordSize));
    SignInRecord record;
    record.signDay = in.i32();
    record.freeStage = in.i32();
    record.freeTime = takeTime(in);
    record.videoStage = in.i32();
    record.signYear = in.i32();
    if (!isInRange(record))
        return std::nullopt;
    return record;
}

int32_t reward(int slot)
{
    return slot >= 0 && slot < kSlotCount ? kRewards[static_cast<size_t>(slot)] : 0;
}

void resetDay(SignInRecord& record)
{
    record.freeStage = 0;
    record.freeTime = 0;
    record.videoStage = 0;
}

bool rollOver(SignInRecord& record, Day today)
{
    if (!isAfterSignDay(record, today))
        return false;
    // The sign day is left alone, so until the next claim each call on the new day resets again,
    // which changes nothing as the counters are zero by then.
    resetDay(record);
    return true;
}

bool canClaim(const SignInRecord& record, int slot, int64_t now)
{
    if (slot == kFreeSlot)
        return record.freeTime == 0 || now >= record.freeTime;
    return isVideoSlot(slot) && record.videoStage < slot;
}

void claim(SignInRecord& record, int slot, int64_t now, Day today)
{
    if (slot != kFreeSlot && !isVideoSlot(slot))
        return;
    // Moving the sign day back would make the real day new again on the clock's return.
    if (record.signYear == 0 || isAfterSignDay(record, today)) {
        record.signDay = today.yday;
        record.signYear = today.year;
    }
    if (slot == kFreeSlot) {
        // A third claim finds freeStage 2 and sets freeTime to now + 3 * 3600. The cap holds the
        // wait at 24 hours and the stored stage at kMaxFreeStage, which decode still accepts.
        const int32_t stage = std::min(record.freeStage, kMaxFreeStage - 1);
        record.freeTime = now + (int64_t(stage) + 1) * kCoolDownStep;
        record.freeStage = stage + 1;
    } else {
        record.videoStage = std::min(record.videoStage + 1, kVideoSlots);
    }
}

std::array<int32_t, kSlotCount> states(const SignInRecord& record, bool videoReady, int64_t now)
{
    std::array<int32_t, kSlotCount> result{};
    result[kFreeSlot] = canClaim(record, kFreeSlot, now) ? kReady : kLocked;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        int32_t state = kLocked;
        // With videoStage 1, slot 1 is claimed, slot 2 is ready or waits for a video, and slot 3
        // stays locked.
        if (record.videoStage >= slot)
            state = kClaimed;
        else if (record.videoStage == slot - 1)
            state = videoReady ? kReady : kNeedsVideo;
        result[static_cast<size_t>(slot)] = state;
    }
    return result;
}

int64_t freeClock(const SignInRecord& record, int64_t now)
{
    return record.freeTime == 0 || now >= record.freeTime ? 0 : record.freeTime - now;
}

int64_t nextMidnight(int64_t now)
{
    std::tm day = k2d::Clock::localTime(now);
    // mktime carries fields that run over: 32 January becomes 1 February, and the year turns the
    // same way.
    day.tm_mday += 1;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    // A negative flag makes mktime find out daylight saving for the new date; today's flag could
    // put the result an hour off on the night of a change.
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

} // namespace signin
