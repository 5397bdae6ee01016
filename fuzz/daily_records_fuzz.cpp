// The daily challenge's progress "ChallengeSave.data" (which must survive encoding
// unchanged), the sign-in record "SignInSave.data" with the rules the dialog runs over it,
// and the two texts the oldest versions kept in the settings store.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "challenge/ChallengeMigration.h"
#include "challenge/ChallengeRecords.h"
#include "home/SignInRecord.h"

namespace {
constexpr int64_t kSomeDay = 1767000000;
constexpr int kSomeDayOfYear = 200;
constexpr int64_t kSecondsOfYears = int64_t{10} * 365 * 24 * 3600;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = fuzz::bytes(data, size);
    const auto months = challenge::decodeProgress(input, size / challenge::kProgressRecordSize + 1);
    const auto encoded = challenge::encodeProgress(months);
    if (challenge::encodeProgress(challenge::decodeProgress(encoded, months.size())) != encoded)
        std::abort();

    if (auto record = signin::decode(input)) {
        // The clock, not the file, gives the time: some day of the game's years.
        const int64_t now =
            kSomeDay + (int64_t(record->signDay) * 86400 + record->freeStage) % kSecondsOfYears;
        const signin::Day today{record->signYear ? record->signYear : 2025, record->signDay};
        (void)signin::states(*record, true, now);
        (void)signin::freeClock(*record, now);
        for (int slot = -1; slot <= signin::kSlotCount; ++slot) {
            if (signin::canClaim(*record, slot, now))
                signin::claim(*record, slot, now, today);
        }
        (void)signin::rollOver(*record, {today.year, kSomeDayOfYear});
        (void)signin::nextMidnight(now);
    }

    const auto [states, levels] = fuzz::splitAt(fuzz::text(data, size), '\n');
    (void)challenge::parseOldStates(std::string(states));
    (void)challenge::parseOldLevels(std::string(levels));
    return 0;
}
