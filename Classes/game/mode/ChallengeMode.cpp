/*
 * Plays the daily challenge by passing the game's hooks on to shared singletons, so the mode
 * itself holds no data: the day's level lives in the challenge manager's cache and the score in
 * GameData. The tray is rebuilt from that cache and topped up with new pieces, and a parked piece
 * is written back to it. A finished game is recorded as won or lost at once, while the sync and
 * the result wait for a delay.
 */
#include "game/mode/ChallengeMode.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/helper/Audio.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "game/board/ChallengeCellTypeMgr.h"
#include "game/board/GameLayerData.h"
#include "game/board/ShapeTable.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopNode.h"
#include "render/ParticleSystemQuad.h"
#include "scene/Director.h"

using namespace k2d;

namespace {

constexpr const char* kWonSound = "audio/newRecord.mp3";
constexpr const char* kWonParticle = "particle/levelup.plist";
constexpr float kWonParticleRise = 500.f;
constexpr float kResultDelay = 4.f;

GameData* data()
{
    return GameData::getInstance();
}

DailyChallengeMgr* days()
{
    return DailyChallengeMgr::getInstance();
}

void burstOverScreen()
{
    MainScene* main = SceneManager::getInstance().mMainScene;
    Node* effects = main ? main->mEffectLayer : nullptr;
    // Without a main scene or an effect layer the burst is skipped, and the rest of the win goes
    // on.
    if (!effects)
        return;
    if (ParticleSystemQuad* burst = ParticleSystemQuad::create(kWonParticle)) {
        const Size win = Director::getInstance()->getWinSize();
        burst->setName("particle");
        burst->setPosition(Vec2(win.width / 2, win.height / 2 + kWonParticleRise));
        effects->addChild(burst, MainScene::kEffectFlightZ);
    }
}

} // namespace

int ChallengeMode::kind() const
{
    return GameData::kModeChallenge;
}

std::optional<GameMode::AdPacing> ChallengeMode::interstitialPacing() const
{
    return AdPacing{data()->getChallengeScoreLimit(), data()->getChallengeTimeLimit(),
                    data()->getCurChallengeFullTime()};
}

// The seconds stored here come back as the last value of interstitialPacing.
void ChallengeMode::markInterstitialShown(int seconds) const
{
    data()->setCurChallengeFullTime(seconds);
}

void ChallengeMode::saveGame(GameLayerData& live) const
{
    live.saveChallengeInfo();
}

GameMode::Parked ChallengeMode::loadParked() const
{
    const ChallengeInfo& level = *days()->getLevelCache();
    // The level keeps only the holder's type and colour, so the target is given as -1, matching
    // storeParked, which drops it.
    return {level.holderType, level.holderFileNum, -1};
}

void ChallengeMode::storeParked(int type, int colour, int /*target*/) const
{
    days()->getLevelCache()->holderType = type;
    days()->getLevelCache()->holderFileNum = colour;
    days()->saveLevelCache();
}

void ChallengeMode::createFirstCells(TouchBoard& tray) const
{
    tray.createChallengeCells();
}

void ChallengeMode::restoreTray(TouchBoard& tray)
{
    DailyChallengeMgr* challenge = days();
    if (challenge->hasCache()) {
        const ChallengeInfo& level = *challenge->getLevelCache();
        // The two saved lists may be shorter than the tray or differ in length; with three types
        // and two colours only slots 0 and 1 are read.
        const int slots =
            std::min({TouchBoard::kSlots, int(level.nextTypes.size()), int(level.nextFileNums.size())});
        for (int i = 0; i < slots; ++i) {
            const int type = level.nextTypes[size_t(i)];
            const int colour = level.nextFileNums[size_t(i)];
            // An unknown type or a colour below 1 leaves the slot empty for createNextCells to
            // deal with. A colour above the range is kept but lowered, so 9 becomes 7.
            if (type >= 0 && type < shapes::kTypeCount && colour >= 1)
                tray.createCell(i, type, std::clamp(colour, 1, 7), Cell::kNoTarget, ROTATE_DIRECTION_0,
                                false);
        }
    }
    GameData* store = data();
    store->setReviveBeforeScore(store->getCurScoreNum());
    // Fills all three slots when none was restored.
    tray.createNextCells();
    // Passes true even when nothing was restored: createNextCells has already had its turn, so
    // only the refresh and the check for room are wanted.
    tray.finishRestoring(true);
}

int ChallengeMode::nextPieceKind() const
{
    ChallengeCellTypeMgr* generator = ChallengeCellTypeMgr::getInstance();
    const int score = data()->getCurScoreNum();
    IdGroup group = generator->getForceRandomIds(score, 0, 2);
    // Forced kinds for the current score take precedence; the ordinary group is asked for only
    // when there are none.
    if (group.empty())
        group = generator->getCanRandomIds(score);
    return drawKind(group);
}

bool ChallengeMode::goalReached() const
{
    return data()->getChallengeFinish();
}

void ChallengeMode::gameOver(GameLayerBase& screen) const
{
    finishDay(screen);
}

// The outcome follows the goal flag and not the reason the game ended, so a board with no room
// left still counts as won once the goal is reached.
void ChallengeMode::finishDay(GameLayerBase& screen)
{
    GameData* store = data();
    const std::string key = store->getChallengeKey();
    float percent = 0.f;
    if (store->getChallengeFinish()) {
        burstOverScreen();
        days()->toFinish(key);
        SendEventMgr::getInstance()->send_Challenge_State(1);
        Audio::getInstance()->playEffect(kWonSound);
        percent = 100.f;
    } else {
        days()->toFailed(key);
        SendEventMgr::getInstance()->send_Challenge_State(2);
        Audio::getInstance()->playEffect(kOverSound);
        // If the top bar is missing or of another type, the cast gives null and a lost day keeps 0
        // percent.
        if (auto* top = dynamic_cast<GameTopNode*>(GameLayerData::getIntance()->getCurTopBoard()))
            percent = top->getGameProgress();
    }
    store->setChallengePercent(percent);
    // The key is captured by value, so the delayed sync concerns the day that was played even if
    // the current key changes meanwhile.
    screen.runAction(sequence(delay(kResultDelay), callFunc([key] {
                                  DailyChallengeMgr::getInstance()->toSync(key);
                                  SceneManager::getInstance().setFullADInfo("gameScene", "");
                                  SceneManager::getInstance().showFullAD(kShowChallengeResult, false, true);
                              })));
}

void ChallengeMode::restart() const
{
    // Unlike the classic restart, no best score is raised here: only a classic score may
    // raise the classic best.
    GameLayerData::getIntance()->cleanGameInfo();
    SendEventMgr::getInstance()->send_Challenge_State(0);
    const std::string key = data()->getChallengeKey();
    // The day is reset and loaded before the scene changes, because loadParked and restoreTray
    // read its cache.
    days()->toReplay(key);
    days()->reLoad(key);
    SceneManager::getInstance().gotoScene(kSceneChallengeGame, true);
    PlatformHelper::getInstance()->doEventByName(kReplayEvent);
}

void ChallengeMode::beforeLeaving() const
{
    days()->toSync(data()->getChallengeKey());
}
