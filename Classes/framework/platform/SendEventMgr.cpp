/*
 * Decides which analytics events are due and sends them through PlatformHelper, using counters and
 * flags that outlast a run. getInstance runs init once, which loads the stored values and takes
 * the launch time before a caller can use them. Score milestones compare the new total with the
 * score still held in GameData, so send_Classic_Score has to be called before GameData takes the
 * new total.
 */
#include "framework/platform/SendEventMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameData.h"
#include "app/RemoteValues.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kFirstWeekDays = 7;
constexpr int kFirstWeekGames = 100;
constexpr int kGamesPerMilestone = 10;

// The score milestones that have a once-per-install event of their own.
struct FirstPoint {
    int thousands;
    const char* event;
};
constexpr FirstPoint kFirstPoints[] = {
    {10, "first_point_10000"}, {15, "first_point_15000"}, {20, "first_point_20000"}};

constexpr const char* kChallengeEvents[] = {"challenge_restart", "challenge_success", "challenge_fail",
                                            "challenge_start"};

PlatformHelper* platform()
{
    return PlatformHelper::getInstance();
}

GameData* data()
{
    return GameData::getInstance();
}

// The reports follow the game being played, and between games the mode last set (a
// report sent from the screen after a game speaks of that game).
const GameMode& mode()
{
    return GameLayerData::getIntance()->mode();
}

// The classic reports are those of a game played against the best.
bool classicMode()
{
    return mode().playsForBest();
}

} // namespace

SendEventMgr* SendEventMgr::getInstance()
{
    // The static's initialiser runs once, so init is complete before the first caller gets the
    // pointer. init must not call getInstance itself, as that would re-enter the initialiser.
    static SendEventMgr* const instance = [] {
        _instance = new SendEventMgr();
        _instance->init();
        return _instance;
    }();
    return instance;
}

SendEventMgr* SendEventMgr::_instance = nullptr;

void SendEventMgr::init()
{
    readTodayDate(0);
    readTodayPlays(0);
    readFirstOpen(0);
    readPlayTimes(0);
    readFB_GameFirstPutCell(false);
    // The two play flags run the other way from the rest: true means the event is still due, and
    // sending it clears the flag.
    readFB_GameFirstPlay(true);
    readFB_GameSecondPlay(true);
    readFB_ScoreFirst10000(false);
    readFB_ScoreFirst15000(false);
    readFB_ScoreFirst20000(false);
    mLaunchTime = k2d::Clock::now();
    // Zero means no first open is stored yet; writing it only then keeps the first-week window
    // tied to the earliest launch.
    if (getFirstOpen() == 0)
        setFirstOpen(static_cast<int>(mLaunchTime));
}

void SendEventMgr::sendGameDays()
{
    const std::tm now = k2d::Clock::localTime();
    // Year and day of the year make one number per date: 1 January 2025 gives 2025 * 1000 + 0 =
    // 2025000. Only equality is tested, so the gap between two play days does not matter.
    const int today = (now.tm_year + 1900) * 1000 + now.tm_yday;
    if (today == getTodayDate())
        return;
    setTodayDate(today);
    addTodayPlays(1);
    platform()->doEventByValue("game_days", "game_day", getTodayPlays());
}

// Counted to the start of this run, so every game of a run begun on day 7 counts.
void SendEventMgr::sendPlayTimes()
{
    // Whole days are compared, so 7 still passes and 8 stops. The count can reach 101, but that
    // last game meets no milestone, as 101 % 10 is 1.
    if ((mLaunchTime - getFirstOpen()) / kSecondsPerDay > kFirstWeekDays || getPlayTimes() > kFirstWeekGames)
        return;
    addPlayTimes(1);
    const int played = getPlayTimes();
    if (played < kGamesPerMilestone || played % kGamesPerMilestone != 0)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "play_time_7_%d", played);
    platform()->doEventByName(name);
    const std::string token = PlatformConfig::attributionToken(std::min(played / kGamesPerMilestone, 10));
    platform()->doEventAdjust(token);
    k2d::logInfo("SendEventMgr", "SendEventMgr::sendPlayTimes %d | %s | %s", played, name, token.c_str());
}

void SendEventMgr::send_Classic_Plays()
{
    // A score other than zero means the game is already under way, so a resumed game is not
    // reported as a start.
    if (!classicMode() || data()->getCurScoreNum() != 0)
        return;
    const int played = data()->getGamePlayedTimes();
    platform()->doEventByValue("classic_game_start", "game_playtimes", played);
    // Tested before the block below clears the first-play flag; in the other order one game could
    // send both events.
    if (!getFB_GameFirstPlay() && getFB_GameSecondPlay()) {
        platform()->doEventByName("game_second_play");
        setFB_GameSecondPlay(false);
    }
    if (getFB_GameFirstPlay() && played <= 0) {
        platform()->doEventByName("game_first_play");
        setFB_GameFirstPlay(false);
    }
}

void SendEventMgr::send_Classic_Score(int newTotal)
{
    if (!classicMode())
        return;
    StoredProperty<bool>* const firstFlags[] = {&mFirst10000, &mFirst15000, &mFirst20000};
    // Visits each thousand passed by this gain: from 19500 to 21000, k is 20 and then 21. A gain
    // that stays within its thousand gives no step.
    for (int k = data()->getCurScoreNum() / 1000 + 1; k <= newTotal / 1000; ++k) {
        // Each thousand counts up to 20000, each fifth up to 100000 and each tenth beyond, so 21
        // is skipped while 25 and 110 are sent.
        const bool early = k <= 20 || (k <= 100 && k % 5 == 0);
        if (!early && !(k > 100 && k % 10 == 0))
            continue;
        platform()->doEventByValue("point", "points", k * 1000);
        if (!early)
            continue;
        if (k == 1 && data()->getGamePlayedTimes() <= 0)
            platform()->doEventByName("first_point_1000");
        for (size_t i = 0; i < std::size(kFirstPoints); ++i) {
            if (k == kFirstPoints[i].thousands && !firstFlags[i]->get()) {
                platform()->doEventByName(kFirstPoints[i].event);
                firstFlags[i]->set(true);
            }
        }
    }
}

void SendEventMgr::send_Classic_Over(bool isNewBest, int reliveTimes)
{
    if (!classicMode())
        return;
    GameData* d = data();
    platform()->doEventByParam("e_classic_game_over",
                               {"isNewBest", "game_types", "game_playtimes", "game_score", "game_duration",
                                "game_relive_times", "rotate_get", "rotate_use"},
                               {isNewBest ? "true" : "false", d->getClassicCellType(),
                                std::to_string(d->getGamePlayedTimes()), std::to_string(d->getCurScoreNum()),
                                std::to_string(d->getCurGameUsedTime()), std::to_string(reliveTimes),
                                std::to_string(d->getClassicPropGet()),
                                std::to_string(d->getClassicPropUse())});
}

void SendEventMgr::send_Classic_Magnet()
{
    platform()->doEventByValue2("classic_magnet_use", "magnet_used", data()->getCurGameMagnetUseTimes(),
                                "score", data()->getCurScoreNum());
}

void SendEventMgr::send_Classic_OpenBox()
{
    GameData* d = data();
    const int current = d->getCurScoreNum();
    const int previous = d->getClassicBoxOpenScore();
    platform()->doEventByParam(
        "e_classic_open_box", {"curScore", "oldScore", "distScore"},
        {std::to_string(current), std::to_string(previous), std::to_string(current - previous)});
    // Moved only after the event is sent, so the next box measures from here: boxes opened at 1200
    // and then 3000 make the second report a distance of 1800.
    d->setClassicBoxOpenScore(current);
}

std::string SendEventMgr::challengeDay(const std::string& dayKey)
{
    const std::vector<std::string> parts = splitKeepingEmpty(dayKey, ',');
    // "2024,3,7" becomes 20240307. Fewer than three parts cannot be a date, so the key goes out
    // unchanged; parts past the third are ignored.
    if (parts.size() < 3)
        return dayKey;
    char day[32];
    std::snprintf(day, sizeof day, "%04d%02d%02d", std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()),
                  std::atoi(parts[2].c_str()));
    return day;
}

void SendEventMgr::sendChallenge(const std::string& name)
{
    platform()->doEventByValue2(name, "in_challenge", challengeDay(data()->getChallengeKey()), "duration",
                                std::to_string(data()->getCurGameUsedTime() / 60));
}

void SendEventMgr::send_Challenge_State(int type)
{
    // The type is an index into kChallengeEvents, so this check must precede the lookup, and the
    // table's order must match the numbers callers pass.
    if (type < 0 || type >= static_cast<int>(std::size(kChallengeEvents)))
        return;
    sendChallenge(kChallengeEvents[type]);
}

void SendEventMgr::send_Challenge_placeCell()
{
    if (!mode().playsForDayGoal() || getFB_GameFirstPutCell())
        return;
    setFB_GameFirstPutCell(true);
    platform()->doEventByName("first_challenge_play");
    sendChallenge("challenge_play");
}
