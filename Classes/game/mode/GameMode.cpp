/*
 * The defaults the modes share: how a piece's shape is drawn, what follows a scored move, and when
 * the gift box appears. Once a move's points are in, afterMoveScored tries the gift box and then
 * saves the game. The gift path runs from the cheap checks through the mode's own gates to a
 * notification that carries the box's count. Nothing is kept here; scores, settings and times are
 * read from GameData on each call.
 */
#include "game/mode/GameMode.h"

#include <random>

#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/AdmobManager.h"
#include "game/board/BaseCellTypeMgr.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"

namespace {

constexpr int kGiftMinLines = 3;

} // namespace

std::string GameMode::analyticsName() const
{
    return GameData::getInstance()->modeString(kind());
}

void GameMode::createFirstCells(TouchBoard& tray) const
{
    tray.newCells(false);
}

int GameMode::refillTarget(int slot, const RefillJewel& jewel) const
{
    return slot == jewel.slot ? jewel.kind : Cell::kNoTarget;
}

int GameMode::drawKind(const std::vector<int>& group)
{
    // No group, or an empty one: a single square, which fits wherever a cell is free.
    if (group.empty())
        return 0;
    // Both ends of this distribution are inclusive, hence size - 1; an empty group would give the
    // invalid range 0 to -1, so it has to return earlier.
    std::uniform_int_distribution<int> pick(0, int(group.size()) - 1);
    return group[size_t(pick(k2d::Random::engine()))];
}

int GameMode::drawAfterRevives(BaseCellTypeMgr& generator)
{
    GameData* data = GameData::getInstance();
    const int before = data->getReviveBeforeScore();
    const int later = data->getReviveLaterAddScore();
    IdGroup group = generator.getForceRandomIds(before, later, 2 - data->getUseReviveTimes());
    if (group.empty())
        group = generator.getCanRandomIds(before + later);
    return drawKind(group);
}

void GameMode::afterMoveScored(GameBoardBase& /*board*/, int lines) const
{
    tryShowPackage(lines);
    GameLayerData::getIntance()->saveGameInfo();
}

void GameMode::tryShowPackage(int lines) const
{
    GameData* data = GameData::getInstance();
    if (lines < kGiftMinLines || !data->getIsRotatePackOpen() || !giftAllowed() ||
        !AdmobManager::getInstance()->isVideoAdLoaded())
        return;
    const int n = data->rotatePackageCount(lines);
    if (n < 1 || !giftStillDue())
        return;
    onGiftShown();
    // The info lives on this stack frame, so an observer has to read the count during the post and
    // must not keep the pointer.
    CCInfo info(n);
    k2d::NotificationCenter::getInstance().postNotification(kMsgShowPackage, &info);
}

int GameMode::lastGiftTime() const
{
    return GameData::getInstance()->getLastRotatePackTime();
}

void GameMode::markGiftTime(int seconds) const
{
    GameData::getInstance()->setLastRotatePackTime(seconds);
}

const char* GameMode::leaveConfirmAdScene() const
{
    return GameData::getInstance()->getCurScoreNum() >= 1 ? "gameover" : nullptr;
}
