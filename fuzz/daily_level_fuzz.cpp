// The daily levels: the packaged catalogue "db/DailyChallenge%d.bin" and a level in
// progress "ChallengeLevel%d.data"; a decoded level must survive encoding unchanged, and
// its board is built and a few of its pieces played.
#include <cstdlib>

#include "FuzzSupport.h"
#include "LevelPlay.h"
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
    for (const challenge::CatalogueRecord& record : challenge::decodeLevels(input)) {
        const auto& covers = record.info.covers;
        fuzz::playLevel([&](int i) { return size_t(i) < covers.size() && covers[size_t(i)] != 0; },
                        {0, 9, 17});
    }
    ChallengeInfo level;
    if (!challenge::decodeLevelFile(input, level))
        return 0;
    std::vector<int> pieces(level.nextTypes.begin(), level.nextTypes.end());
    pieces.push_back(level.holderType);
    fuzz::playLevel([&](int i) { return size_t(i) < level.covers.size() && level.covers[size_t(i)] != 0; },
                    pieces);
    const auto encoded = challenge::encodeLevelFile(level);
    ChallengeInfo again;
    if (!challenge::decodeLevelFile(encoded, again) || challenge::encodeLevelFile(again) != encoded)
        std::abort();
    return 0;
}
