// The hub's rules that need no scene: the sign-in record's bytes and its day, claims and
// states; the sign-in clocks' texts; the online shop pack's remote value; the rate
// policy; the settings layout and share text. Fixtures are written out by hand.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ctime>
#include <vector>

#include "core/Clock.h"
#include "home/RatePolicy.h"
#include "home/SettingDialog.h"
#include "home/ShopPack.h"
#include "home/SignInDialog.h"
#include "home/SignInRecord.h"

namespace {

using signin::kClaimed;
using signin::kLocked;
using signin::kNeedsVideo;
using signin::kReady;

// Local midnight of a date, the way the game's dates mean it.
int64_t localMidnight(int year, int month, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

TEST(SignInRecordTest, TheTwentyFourBytesAreLittleEndianInTheirOrder)
{
    const std::vector<uint8_t> file = {
        0xa6, 0x00, 0x00, 0x00,                         // sign day 166
        0x02, 0x00, 0x00, 0x00,                         // two free claims
        0x10, 0x32, 0x54, 0x76, 0x98, 0x00, 0x00, 0x00, // free time 0x0000009876543210
        0x01, 0x00, 0x00, 0x00,                         // one video claim
        0xe8, 0x07, 0x00, 0x00,                         // in 2024
    };
    const auto record = signin::decode(file);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->signDay, 166);
    EXPECT_EQ(record->freeStage, 2);
    EXPECT_EQ(record->freeTime, int64_t(0x9876543210));
    EXPECT_EQ(record->videoStage, 1);
    EXPECT_EQ(record->signYear, 2024);
    EXPECT_EQ(signin::encode(*record), file);

    std::vector<uint8_t> longer = file;
    longer.push_back(7);
    EXPECT_EQ(signin::decode(longer), record) << "of a longer file the first 24 bytes count";
    EXPECT_FALSE(signin::decode(std::vector<uint8_t>(file.begin(), file.end() - 1)))
        << "a short file is missing";
}

// Counters a day never reaches mean the file is not a record: it counts as missing, so no
// file can index outside the slots or make a cool-down overflow.
TEST(SignInRecordTest, ARecordOutOfRangeCountsAsMissing)
{
    const struct {
        const char* name;
        SignInRecord record;
    } cases[] = {
        {"a day of the year below 0", {-1, 0, 0, 0, 2024}},
        {"day 366 of a year", {366, 0, 0, 0, 2024}},
        {"negative free claims", {5, -9, 0, 0, 2024}},
        {"more free claims than hours", {5, 25, 0, 0, 2024}},
        {"a free time before the epoch", {5, 1, -40, 0, 2024}},
        {"a fourth video claim", {5, 0, 0, 4, 2024}},
        {"negative video claims", {5, 0, 0, INT32_MIN, 2024}},
        {"a year before the epoch", {5, 0, 0, 0, 1969}},
        {"a year of five digits", {5, 0, 0, 0, 10000}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(signin::decode(signin::encode(c.record))) << c.name;
    EXPECT_FALSE(signin::decode(std::vector<uint8_t>(24, 0xFF)));
    EXPECT_TRUE(signin::decode(signin::encode({365, 24, 0, 3, 0}))) << "the edges are in range";

    SignInRecord full{5, signin::kMaxFreeStage, 0, 0, 2024};
    signin::claim(full, signin::kFreeSlot, 1000, {2024, 5});
    EXPECT_EQ(full.freeTime, 1000 + int64_t(signin::kMaxFreeStage) * 3600)
        << "no overflow, a day's longest wait";
}

TEST(SignInRecordTest, EachFreeClaimOfADayWaitsOneHourLongerThanTheOneBefore)
{
    SignInRecord record;
    int64_t now = 1'700'000'000;
    for (int claim = 1; claim <= 3; ++claim) {
        ASSERT_TRUE(signin::canClaim(record, signin::kFreeSlot, now)) << "claim " << claim;
        signin::claim(record, signin::kFreeSlot, now, {2024, 100});
        EXPECT_EQ(record.freeTime, now + claim * 3600);
        EXPECT_FALSE(signin::canClaim(record, signin::kFreeSlot, now + claim * 3600 - 1));
        now += claim * 3600;
    }
    EXPECT_EQ(record.freeStage, 3);
    EXPECT_EQ(signin::freeClock(record, now - 3 * 3600), 10800);
    EXPECT_EQ(signin::freeClock(record, now), 0);
    EXPECT_EQ(record.signDay, 100);
}

TEST(SignInRecordTest, VideoSlotsAreClaimedInOrderOncePerDay)
{
    SignInRecord record;
    const int64_t now = 1'700'000'000;
    using States = std::array<int32_t, signin::kSlotCount>;
    EXPECT_EQ(signin::states(record, true, now), (States{kReady, kReady, kLocked, kLocked}));
    EXPECT_EQ(signin::states(record, false, now), (States{kReady, kNeedsVideo, kLocked, kLocked}));
    // The model alone would let slot 2 go first; the states keep it locked.
    EXPECT_TRUE(signin::canClaim(record, 2, now));
    for (int slot = 1; slot <= 3; ++slot)
        signin::claim(record, slot, now, {2024, 100});
    EXPECT_EQ(signin::states(record, true, now), (States{kReady, kClaimed, kClaimed, kClaimed}));
    for (int slot : {1, 2, 3, 4, -1})
        EXPECT_FALSE(signin::canClaim(record, slot, now)) << slot;

    SignInRecord untouched = record;
    signin::claim(record, 4, now, {2024, 101});
    EXPECT_EQ(record, untouched) << "a slot outside 0 to 3 changes nothing";
    EXPECT_EQ(signin::reward(4), 0);
    EXPECT_EQ(signin::reward(-1), 0);
    EXPECT_EQ(signin::kRewards, (std::array<int32_t, 4>{1, 2, 3, 5}));
}

TEST(SignInRecordTest, ANewDayOfTheYearStartsFresh)
{
    SignInRecord yesterday{99, 2, 1'700'007'200, 3, 2024};
    EXPECT_TRUE(signin::rollOver(yesterday, {2024, 100}));
    EXPECT_EQ(yesterday, (SignInRecord{99, 0, 0, 0, 2024})) << "the sign day moves only with a claim";
    SignInRecord lastYear{364, 2, 5, 3, 2023};
    EXPECT_TRUE(signin::rollOver(lastYear, {2024, 0}));
    // A record of an earlier version knows no year: any other day of the year is new, and
    // the same day a year later is not.
    SignInRecord sameDayNextYear{100, 1, 5, 2, 0};
    EXPECT_FALSE(signin::rollOver(sameDayNextYear, {2025, 100}));
    EXPECT_EQ(sameDayNextYear.videoStage, 2);
    SignInRecord unknownYear{100, 1, 5, 2, 0};
    EXPECT_TRUE(signin::rollOver(unknownYear, {2025, 99}));
}

// A clock set back does not make a new day: the gifts of the last claimed day stay claimed
// on the days before it, and on the clock's return that day goes on where it was.
TEST(SignInRecordTest, ADayAtOrBeforeTheLastClaimIsNoNewDay)
{
    const int64_t noon = 1'718'445'600; // a noon on day 166 of 2024
    SignInRecord record;
    signin::claim(record, signin::kFreeSlot, noon, {2024, 166});
    for (int slot = 1; slot <= 3; ++slot)
        signin::claim(record, slot, noon, {2024, 166});
    const SignInRecord claimed = record;
    for (const signin::Day before : {signin::Day{2024, 165}, {2024, 0}, {2023, 200}, {2024, 166}}) {
        EXPECT_FALSE(signin::rollOver(record, before)) << before.year << " day " << before.yday;
        EXPECT_EQ(record, claimed);
    }
    EXPECT_FALSE(signin::canClaim(record, signin::kFreeSlot, noon - 86400)) << "the cool-down runs on";

    // A claim while the clock is back keeps the sign day where it was.
    SignInRecord early{166, 0, 0, 0, 2024};
    signin::claim(early, signin::kFreeSlot, noon - 86400, {2024, 165});
    EXPECT_EQ(early.signDay, 166);
    EXPECT_EQ(early.signYear, 2024);
    EXPECT_FALSE(signin::rollOver(early, {2024, 166}));
    EXPECT_EQ(early.freeStage, 1);
    EXPECT_TRUE(signin::rollOver(early, {2024, 167}));
}

TEST(SignInRecordTest, TheNextResetIsTheFollowingLocalMidnight)
{
    struct Case {
        int y, m, d;
        int ny, nm, nd;
    };
    const Case cases[] = {{2024, 6, 15, 2024, 6, 16},
                          {2024, 2, 29, 2024, 3, 1},
                          {2024, 12, 31, 2025, 1, 1},
                          {2023, 4, 30, 2023, 5, 1}};
    for (const Case& c : cases) {
        const int64_t evening = localMidnight(c.y, c.m, c.d) + 20 * 3600 + 17;
        EXPECT_EQ(signin::nextMidnight(evening), localMidnight(c.ny, c.nm, c.nd))
            << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(SignInClockTest, TheTwoCountdownsWriteTheirTimes)
{
    struct Case {
        int64_t seconds;
        const char* reset;
        const char* free;
    };
    // The reset's minutes are rounded up by one and never carry into the hours; the hours
    // are counted within a day, which the 25-hour day of a clock set back shows.
    const Case cases[] = {
        {59, "01m", "00m59s"},        {3599, "60m", "59m59s"},      {3600, "01h 01m", "01h00m"},
        {43199, "11h 60m", "11h59m"}, {86399, "23h 60m", "23h59m"}, {88200, "31m", "30m00s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignInDialog::resetClockText(c.seconds), c.reset) << c.seconds;
        EXPECT_EQ(SignInDialog::freeClockText(c.seconds), c.free) << c.seconds;
    }
}

TEST(ShopPackTest, AnEightFieldValueDescribesThePack)
{
    const auto pack = shoppack::parse("spring.2024-3-240301-240401-40-1.99-4.99-60-extra");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->id, "spring.2024");
    EXPECT_EQ(pack->version, 3);
    EXPECT_EQ(pack->start, localMidnight(2024, 3, 1));
    EXPECT_EQ(pack->end, localMidnight(2024, 4, 1));
    EXPECT_EQ(pack->amount, 40);
    EXPECT_EQ(pack->discount, 60);
    EXPECT_EQ(shoppack::dayStart(991231), localMidnight(2099, 12, 31));
}

TEST(ShopPackTest, AValueThatCouldChangeAPathOrANumberIsMalformed)
{
    const char* malformed[] = {
        "spring-3-240301-240401-40-1.99-4.99",              // seven fields
        "../spring-3-240301-240401-40-1.99-4.99-60",        // leaves the folder
        "a/b-3-240301-240401-40-1.99-4.99-60",              // a separator
        "a\\b-3-240301-240401-40-1.99-4.99-60",             // the other one
        "a..b-3-240301-240401-40-1.99-4.99-60",             // ".."
        "a?b-3-240301-240401-40-1.99-4.99-60",              // an address's query
        "a#b-3-240301-240401-40-1.99-4.99-60",              // an address's fragment
        "a\x01-3-240301-240401-40-1.99-4.99-60",            // a control character
        "-3-240301-240401-40-1.99-4.99-60",                 // no id
        "1_starter_pack-3-240301-240401-40-1.99-4.99-60",   // would replace a built-in item
        "spring-x-240301-240401-40-1.99-4.99-60",           // a version that is not a number
        "spring-3-240301-240401-40a-1.99-4.99-60",          // nor an amount
        "spring-3-240301-240401-40-cheap-4.99-60",          // nor a price
        "spring-99999999999-240301-240401-40-1.99-4.99-60", // too large for its field
        "",
    };
    for (const char* value : malformed)
        EXPECT_FALSE(shoppack::parse(value)) << value;
}

TEST(ShopPackTest, TheStateFollowsTheWindowAndTheSavedPack)
{
    const int64_t inside = localMidnight(2024, 3, 15);
    const auto pack = shoppack::parse("spring-3-240301-240401-40-1.99-4.99-60");
    ASSERT_TRUE(pack);
    EXPECT_EQ(shoppack::stateOf(*pack, inside, "", 0), shoppack::kAnnounced);
    EXPECT_EQ(shoppack::stateOf(*pack, inside, "spring", 2), shoppack::kAnnounced) << "a new version";
    EXPECT_EQ(shoppack::stateOf(*pack, inside, "spring", 3), shoppack::kPresent);
    EXPECT_EQ(shoppack::stateOf(*pack, localMidnight(2024, 3, 1) - 1, "", 0), shoppack::kNone);
    EXPECT_EQ(shoppack::stateOf(*pack, localMidnight(2024, 4, 1), "", 0), shoppack::kNone)
        << "the end day is out";
    const auto none = shoppack::parse("0-0-000101-991231-0-0-0-0");
    ASSERT_TRUE(none);
    EXPECT_EQ(shoppack::stateOf(*none, inside, "", 0), shoppack::kNone);
}

TEST(RatePolicyTest, TheThirdGameAsksOnlyAGoodPlayerThenEveryFifth)
{
    struct Case {
        int games, challenges, best;
        bool asks;
    };
    const Case cases[] = {
        {3, 0, 4999, false}, {3, 0, 5000, true},  {3, 1, 0, true},  {2, 1, 9999, false},
        {4, 0, 9999, false}, {7, 0, 9999, false}, {8, 0, 0, true},  {9, 0, 0, false},
        {12, 0, 0, false},   {13, 0, 0, true},    {18, 2, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rateEligible(c.games, c.challenges, c.best), c.asks)
            << c.games << " " << c.challenges << " " << c.best;
}

TEST(SettingRulesTest, TheParameterAndTheConsentRegionChooseTheLayout)
{
    EXPECT_EQ(SettingDialog::layoutFor(1, true, true), SettingDialog::kGameLayout);
    EXPECT_EQ(SettingDialog::layoutFor(-1, true, true), SettingDialog::kConsentLayout);
    EXPECT_EQ(SettingDialog::layoutFor(-1, false, true), SettingDialog::kHomeLayout);
    EXPECT_EQ(SettingDialog::layoutFor(-1, true, false), SettingDialog::kHomeLayout);
    EXPECT_EQ(SettingDialog::layoutFor(0, false, false), SettingDialog::kHomeLayout);
}

TEST(SettingRulesTest, TheShareTextTakesTheScoreOnlyInItsHole)
{
    EXPECT_EQ(SettingDialog::shareText("Play Korvane with me!", 3860), "Play Korvane with me!");
    EXPECT_EQ(SettingDialog::shareText("I scored %d!", 3860), "I scored 3860!");
    EXPECT_EQ(SettingDialog::shareText("100% %s %n %d %d", 7), "100% %s %n 7 %d") << "never a format";
}

} // namespace
