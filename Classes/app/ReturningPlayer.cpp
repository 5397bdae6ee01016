/*
 * Looks for traces of play by reading each save file as bytes and handing them to that save's own
 * decoder. The first file that proves play ends the search, so later ones are then not read.
 */
#include "app/ReturningPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "activity/ActivityGameData.h"
#include "activity/EventStateBlock.h"
#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeKeys.h"
#include "challenge/ChallengeRecords.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "home/SignInManager.h"
#include "home/SignInRecord.h"
#include "storage/FileUtils.h"

namespace returning_player {

namespace {

// A missing file and a failed read both give empty bytes, so a half-read save never reaches a
// decoder.
std::vector<uint8_t> readSave(const char* name)
{
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + name;
    std::vector<uint8_t> bytes;
    if (!files.isFileExist(path) || !files.readFile(path, bytes))
        bytes.clear();
    return bytes;
}

bool challengeWasPlayed()
{
    // Both end years count, hence the + 1; the product is the number of months handed to the
    // decoder.
    constexpr size_t kMonths =
        size_t(challenge::kLastYear - challenge::kFirstYear + 1) * challenge::kMonthsInYear;
    for (const ChallengeCache& month : challenge::decodeProgress(readSave(kFileChallengeSave), kMonths))
        if (std::any_of(month.progress.begin(), month.progress.end(), [](float p) { return p > 0.f; }))
            return true;
    return false;
}

} // namespace

bool savesShowPlay()
{
    // For the first three saves, decoding is proof enough; the challenge file must also hold a day
    // above 0 percent.
    return classic_save::decode(readSave(GameLayerData::kSaveFile)).has_value() ||
           signin::decode(readSave(kSignInFile)).has_value() ||
           EventStateBlock::fromBytes(readSave(ActivityGameData::kSaveFile)).has_value() ||
           challengeWasPlayed();
}

} // namespace returning_player
