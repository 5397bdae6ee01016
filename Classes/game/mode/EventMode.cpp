/*
 * Plays the event's levels through ActivityGameData, which holds the cached pieces, the targets
 * and the level's result, so the mode keeps no state of its own. Tray slots and the parking slot
 * share one cache, told apart by index. The first tray comes from that cache when there is one;
 * later kinds are either fixed by the level or drawn from the generator. A lost level is recorded
 * and reported first, and its ad and result follow after a delay.
 */
#include "game/mode/EventMode.h"

#include <random>

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/Random.h"
#include "framework/helper/Audio.h"
#include "framework/platform/PlatformHelper.h"
#include "game/board/ActivityCellTypeMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopBase.h"

using namespace k2d;

namespace {

constexpr const char* kEventStart = "activity_level_start";
constexpr const char* kEventRestart = "activity_level_restart";
constexpr const char* kEventFail = "activity_level_fail";
constexpr const char* kEventGiftShown = "activity_spin_show";
constexpr const char* kKeyLevel = "game_in_level";
constexpr const char* kKeyDuration = "game_duration";
constexpr const char* kKeyOver = "delay_activityGameOver";
constexpr float kOverDelay = 3.8f;

ActivityGameData* level()
{
    return ActivityGameData::getInstance();
}

int levelNumber()
{
    return ActivityConfigMgr::getInstance()->getCurActivityLevel();
}

} // namespace

int EventMode::kind() const
{
    return GameData::kModeEvent;
}

// --- the save ---

bool EventMode::hasSavedGame(GameLayerData& /*live*/) const
{
    return level()->hasCache();
}

GameMode::Parked EventMode::loadParked() const
{
    const _Vec3Int parked = level()->getTouchCache(ActivityGameData::kParkingSlot);
    // The cached triple holds type, colour and target in x, y and z, the order in which
    // storeParked and rememberTrayPiece write them.
    return {parked.x, parked.y, parked.z};
}

void EventMode::storeParked(int type, int colour, int target) const
{
    level()->setTouchCache(ActivityGameData::kParkingSlot, type, colour, target);
}

// --- the piece supply ---

void EventMode::createFirstCells(TouchBoard& tray) const
{
    if (!level()->hasCache()) {
        GameMode::createFirstCells(tray);
        return;
    }
    bool restored = false;
    for (int i = 0; i < TouchBoard::kSlots; ++i) {
        const _Vec3Int cached = level()->getTouchCache(i);
        // Type 0 is a real piece while colours start at 1, so (0, 1) is restored and (0, 0) is an
        // empty slot. A piece counts as restored only if createCell returned one.
        if (cached.x >= 0 && cached.y >= 1 &&
            tray.createCell(i, cached.x, cached.y, cached.z, ROTATE_DIRECTION_0, false))
            restored = true;
    }
    // If the cache held no usable piece, false makes the tray deal new ones instead of staying
    // empty.
    tray.finishRestoring(restored);
}

int EventMode::nextPieceKind() const
{
    // A fixed kind of 0 is valid; only a negative value leads to the random draw.
    if (const int fixed = level()->getTouchBlock(); fixed >= 0)
        return fixed;
    return drawAfterRevives(*ActivityCellTypeMgr::getInstance());
}

// Each call that finds a target kind also registers it with the level, so it must be called once
// per refill and not just to look.
GameMode::RefillJewel EventMode::drawRefillJewel() const
{
    RefillJewel jewel;
    jewel.kind = level()->getTouchTarget();
    // A kind below 1 means no jewel: the slot keeps its default and no random number is used up.
    if (jewel.kind >= 1) {
        std::uniform_int_distribution<int> pick(0, 2147483647);
        // The remainder maps the draw to a slot from 0 to 2; a draw of 7, for example, gives slot
        // 1.
        jewel.slot = pick(Random::engine()) % TouchBoard::kSlots;
        level()->addTouchTarget(jewel.kind);
    }
    return jewel;
}

void EventMode::rememberTrayPiece(int slot, int type, int colour, int target) const
{
    level()->setTouchCache(slot, type, colour, target);
}

void EventMode::saveTrayState() const
{
    level()->gameSave();
}

// --- the move ---

void EventMode::onLinesCleared(GameBoardBase& board) const
{
    board.handleBasketRemove();
}

void EventMode::afterMoveScored(GameBoardBase& board, int lines) const
{
    tryShowPackage2(lines);
    board.updateEventsCache();
}

// The event's gift trigger keeps the event's own gift interval, and shows only while the
// level is still being played.
bool EventMode::giftAllowed() const
{
    return GameData::getInstance()->canEventShowPackage();
}

bool EventMode::giftStillDue() const
{
    return level()->getGameResult() == ActivityGameData::kPlaying;
}

void EventMode::onGiftShown() const
{
    PlatformHelper::getInstance()->doEventByName(kEventGiftShown);
}

int EventMode::lastGiftTime() const
{
    return GameData::getInstance()->getLastEventRotatePackTime();
}

void EventMode::markGiftTime(int seconds) const
{
    GameData::getInstance()->setLastEventRotatePackTime(seconds);
}

// --- the play screen ---

void EventMode::onGameStart() const
{
    PlatformHelper::getInstance()->doEventByValue(kEventStart, kKeyLevel, levelNumber());
}

// The null test comes first, so without a top bar the level's recorded result decides alone.
bool EventMode::wonOnTopBar(GameTopBase* top) const
{
    // Its last targets may still be flying to the bar: the run's result counts as well.
    return (top && top->getIsSuccess()) || level()->getGameResult() == ActivityGameData::kWon;
}

void EventMode::gameOver(GameLayerBase& screen) const
{
    failLevel(screen);
}

void EventMode::failLevel(GameLayerBase& screen)
{
    GameData* store = GameData::getInstance();
    Audio::getInstance()->playEffect(kOverSound);
    // The time is read before it is reset, since the fail report below still needs it.
    const int seconds = store->getCurGameUsedTime();
    store->setCurGameUsedTime(0);
    level()->gameFail();
    PlatformHelper::getInstance()->doEventByValue2(kEventFail, kKeyLevel, levelNumber(), kKeyDuration,
                                                   seconds);
    // The callback captures nothing and reaches the scene manager afresh, so it holds no pointer
    // to the screen during the wait.
    screen.scheduleOnce(
        [](float) {
            SceneManager& scenes = SceneManager::getInstance();
            scenes.setFullADInfo("gameover", "");
            scenes.showFullAD(kShowEventOver, false, true);
        },
        kOverDelay, kKeyOver);
}

void EventMode::restart() const
{
    PlatformHelper::getInstance()->doEventByValue(kEventRestart, kKeyLevel, levelNumber());
    level()->gameReplay();
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
}

const char* EventMode::leaveConfirmAdScene() const
{
    return level()->hasCache() ? "others" : nullptr;
}
