/*
 * Opens the rate dialog either at once, when forced, or after two checks in turn: the game count
 * must fall on an asking turn, and RateDataMgr must still agree.
 */
#include "home/RatePolicy.h"

#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/ui/DialogMgr.h"
#include "home/RateDataMgr.h"
#include "home/RateLayerDialog.h"

namespace {

constexpr int kFirstAsk = 3;
constexpr int kFirstAskBest = 5000;
constexpr int kAskEvery = 5;

// Daily-challenge levels finished, every finish counted.
int finishedChallenges()
{
    return DailyChallengeMgr::getInstance()->getClgFinishCount();
}

} // namespace

bool rateEligible(int finishedGames, int finishedChallenges, int bestScore)
{
    const int n = finishedGames;
    if (n == kFirstAsk)
        return finishedChallenges >= 1 || bestScore >= kFirstAskBest;
    // Game 8 gives (8 - 3) % 5 = 0 and asks, game 9 gives 1 and does not; a third game that meets
    // neither condition waits for game 8.
    return n > kFirstAsk && (n - kFirstAsk) % kAskEvery == 0;
}

void tryShowRate(bool force)
{
    if (force) {
        DialogMgr::getInstance()->show(RateLayerDialog::kName, -1);
        return;
    }
    GameData* data = GameData::getInstance();
    const int challenges = finishedChallenges();
    const int n = challenges + data->getGamePlayedTimes();
    if (!rateEligible(n, challenges, data->getBestScoreNum()))
        return;
    if (!RateDataMgr::getInstance()->shouldShow())
        return;
    data->setShowRatePlayedTimes(n);
    DialogMgr::getInstance()->show(RateLayerDialog::kName, -1);
}
