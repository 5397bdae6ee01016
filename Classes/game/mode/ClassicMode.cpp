#include "game/mode/ClassicMode.h"

#include <algorithm>
#include <vector>

#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/CellTransferStation.h"
#include "game/board/ClassicCellTypeMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopBase.h"
#include "game/play/ReviveDialog.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

constexpr const char* kRotateGiftUnlock = "Rotate_Gift_Unlock";
constexpr const char* kEventAdNotReady = "ad_fullscreen_blank_not_ready";
constexpr const char* kKeyReviveOffer = "_delay_tryShowRevive_";
constexpr const char* kKeyShowGameOver = "_delay_showGameOver_";

GameData* data()
{
    return GameData::getInstance();
}

} // namespace

int ClassicMode::kind() const
{
    return GameData::kModeClassic;
}

std::optional<GameMode::AdPacing> ClassicMode::interstitialPacing() const
{
    return AdPacing{data()->getClassicScoreLimit(), data()->getClassicTimeLimit(),
                    data()->getCurClassicFullTime()};
}

void ClassicMode::markInterstitialShown(int seconds) const
{
    data()->setCurClassicFullTime(seconds);
}

void ClassicMode::onPowerUsed() const
{
    data()->addClassicPropUse(1);
}

// --- the save ---

void ClassicMode::saveGame(GameLayerData& live) const
{
    live.saveClassicInfo();
}

bool ClassicMode::hasSavedGame(GameLayerData& live) const
{
    return live.getSavedGameScore() > 0;
}

void ClassicMode::forgetSavedGame(GameLayerData& live) const
{
    live.forgetClassicSave();
}

GameMode::Parked ClassicMode::loadParked() const
{
    const parking::Parked parked =
        parking::decode(UserDefault::getInstance().getIntegerForKey(CellTransferStation::kKeyType, -1));
    return {parked.type, parked.colour, -1};
}

void ClassicMode::storeParked(int type, int colour, int /*target*/) const
{
    // Written at once, not with the next frame's settings: a park saves the tray
    // without the piece right after this, and a kill between the two must not lose it.
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey(CellTransferStation::kKeyType, parking::encode(type, colour));
    store.flush();
}

// --- the piece supply ---

void ClassicMode::createFirstCells(TouchBoard& tray) const
{
    GameLayerData* registry = GameLayerData::getIntance();
    if (!hasSavedGame(*registry)) {
        GameMode::createFirstCells(tray);
        return;
    }
    bool restored = false;
    const classic_save::Record& record = registry->savedRecord();
    for (int i = 0; i < TouchBoard::kSlots; ++i) {
        const classic_save::TraySlot& slot = record.tray[size_t(i)];
        // A type the shape table lacks is taken as an empty slot: no saved byte can
        // bring in a piece the board cannot place.
        if (!slot.holdsPiece() || slot.type >= shapes::kTypeCount)
            continue;
        Cell* piece = tray.createCell(i, slot.type, std::clamp(int(slot.colour), 1, 7), Cell::kNoTarget,
                                      ROTATE_DIRECTION_0, false);
        std::vector<bool> stars(size_t(piece->getGirdCount()), false);
        if (slot.star != classic_save::kNoStar && slot.star < stars.size())
            stars[slot.star] = true;
        piece->updateGridsStarStatus(stars);
        restored = true;
    }
    tray.finishRestoring(restored);
}

int ClassicMode::nextPieceKind() const
{
    return drawAfterRevives(*ClassicCellTypeMgr::getInstance());
}

int ClassicMode::refillTarget(int /*slot*/, const RefillJewel& /*jewel*/) const
{
    return Cell::kStarChance;
}

// --- the move ---

void ClassicMode::onLinesCleared(GameBoardBase& board) const
{
    NotificationCenter::getInstance().postNotification(kMsgStarCollectStart);
    board.setCanShowScoreEffect(data()->getIsToturialGuided());
}

// --- the end of a game ---

void ClassicMode::gameOver(GameLayerBase& screen) const
{
    GameData* store = data();
    Audio::getInstance()->playEffect(kOverSound);
    if (store->getCurScoreNum() > store->getBestScoreNum())
        store->setBestScoreNum(store->getCurScoreNum());
    store->setReviveBeforeScore(store->getCurScoreNum());
    store->setReviveLaterAddScore(0);
    screen.scheduleOnce([s = &screen](float dt) { s->Classic_TryShowRevive(dt); },
                        GameLayerBase::kReviveOfferDelay, kKeyReviveOffer);
    // After the last revive the stored count starts again; this game keeps its own.
    if (screen.getRevivesUsed() >= GameLayerBase::kMaxRevives)
        store->setUseReviveTimes(0);
}

void ClassicMode::tryShowRevive(GameLayerBase& screen)
{
    const int used = screen.getRevivesUsed();
    if (used < GameLayerBase::kMaxRevives && AdmobManager::getInstance()->isVideoAdLoaded()) {
        DialogMgr::getInstance()->show(ReviveDialog::kName, used);
        return;
    }
    screen.Classic_GotoGameOver(true);
}

void ClassicMode::gotoGameOver(GameLayerBase& screen, bool interstitialAllowed)
{
    GameData* store = data();
    GameLayerData* live = GameLayerData::getIntance();
    if (!live->isInitLayersFinish()) {
        store->setCurGameUsedTime(0);
        return;
    }
    screen.setInterstitialAllowed(interstitialAllowed);
    const bool newRecord = live->getCurTopBoard()->getIsNewRecord();
    screen.playExitAnimation();

    store->addGamePlayedTimes(1);
    store->setIsRotatePackOpen(store->getGamePlayedTimes() >=
                               PlatformHelper::getInstance()->getRemoteInt(kRotateGiftUnlock));
    // The game's end report carries the seconds played, so the clock starts again after it.
    SendEventMgr::getInstance()->send_Classic_Over(newRecord, screen.getRevivesUsed());
    store->setCurGameUsedTime(0);
    screen.scheduleOnce([s = &screen](float dt) { s->Classic_ShowGameOver(dt); }, GameLayerBase::kLeaveDelay,
                        kKeyShowGameOver);
}

void ClassicMode::showGameOver(GameLayerBase& screen)
{
    GameLayerData* live = GameLayerData::getIntance();
    live->cleanGameInfo();
    // Dropping the saved game lowers the game-over flag with it, but this emptied screen
    // stays over until the game-over screen replaces it: no back key and no restart here
    // while the interstitial plays.
    live->setIsGameOver(true);
    SceneManager& scenes = SceneManager::getInstance();
    if (screen.getInterstitialAllowed() && AdmobManager::getInstance()->isFullAdLoaded()) {
        scenes.setFullADInfo("gameScene", "");
        scenes.showFullAD(kShowGameOver, false, true);
        return;
    }
    scenes.gotoScene(kSceneGameOver, true);
    PlatformHelper::getInstance()->doEventByName(kEventAdNotReady);
}

void ClassicMode::restart() const
{
    GameData* store = data();
    // Only a classic score may raise the classic best.
    if (store->getCurScoreNum() > store->getBestScoreNum())
        store->setBestScoreNum(store->getCurScoreNum());
    GameLayerData::getIntance()->cleanGameInfo();
    SceneManager::getInstance().gotoScene(kSceneClassicGame, true);
    PlatformHelper::getInstance()->doEventByName(kReplayEvent);
}
