// The daily levels: the packaged catalogue "db/DailyChallenge%d.bin" and a level in
// progress "ChallengeLevel%d.data"; a decoded level must survive encoding unchanged.
#include <cstdlib>

#include "FuzzSupport.h"
#include "challenge/ChallengeRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto input = fuzz::bytes(data, size);
    for (const challenge::CatalogueRecord& record : challenge::decodeLevels(input)) {
        for (const int8_t value : record.info.covers) {
            int8_t cover = 0;
            int8_t colour = 0;
            challenge::splitSquare(value, cover, colour);
        }
    }
    ChallengeInfo level;
    if (!challenge::decodeLevelFile(input, level))
        return 0;
    const auto encoded = challenge::encodeLevelFile(level);
    ChallengeInfo again;
    if (!challenge::decodeLevelFile(encoded, again) || challenge::encodeLevelFile(again) != encoded)
        std::abort();
    return 0;
}
