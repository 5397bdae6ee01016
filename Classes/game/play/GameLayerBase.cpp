#include "game/play/GameLayerBase.h"

#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "app/AppAdapter.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/SendEventMgr.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"
#include "game/mode/ChallengeMode.h"
#include "game/mode/ClassicMode.h"
#include "game/mode/EventMode.h"
#include "game/mode/GameMode.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameTopBase.h"
#include "game/play/PlayNotify.h"
#include "game/play/PowersBarView.h"
#include "game/play/ReviveDialog.h"
#include "home/ShopManager.h"
#include "home/SignInManager.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "scene/View.h"

using namespace k2d;

namespace {

constexpr int kViewBgZ = 0; // the backdrop, under the plants and the board
constexpr float kEntranceDelay = 0.2f;
constexpr float kEntranceLeg = 0.3f;
constexpr float kEntranceOvershoot = 20.f;
constexpr float kWidePlantRise = 20.f;

constexpr const char* kBackHomeTip = "back_home_tip";

// The new-best banner: its text, and its sparkle, which starts a moment after the banner.
constexpr const char* kNewBestParticle = "Particle_3";
constexpr float kNewBestParticleDelay = 0.2f;

// The parts leave the screen: the bars slide off past their edge after a small nudge,
// the board and what stands around it swell and shrink away.
constexpr float kExitSlideDelay = 0.2f;
constexpr float kExitNudge = 0.1f;
constexpr float kExitSlide = 0.2f;
constexpr float kExitNudgeBy = 20.f;
constexpr float kExitOffscreen = 300.f;
constexpr float kExitShrinkDelay = 0.1f;
constexpr float kExitSwell = 0.1f;
constexpr float kExitShrink = 0.2f;
constexpr float kExitSwellScale = 1.1f;
constexpr float kExitShrinkScale = 0.01f;

// Longer than the last collected target's flight to the event bar.
constexpr float kLateWinDelay = 2.5f;
constexpr const char* kKeyLateWin = "delay_eventLateWin";
constexpr const char* kKeyWonBefore = "delay_eventWonBefore";

GameData* data()
{
    return GameData::getInstance();
}

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

GameMode& mode()
{
    return registry()->mode();
}

// The content downloads, asked for at entry and again by a restart.
void startDownloads()
{
    AdsStarter::startDownloads();
}

void flyIn(Node* part, Vec2 rest, float overshoot)
{
    if (!part)
        return;
    part->runAction(sequence(delay(kEntranceDelay), moveTo(kEntranceLeg, rest + Vec2(0.f, overshoot)),
                             moveTo(kEntranceLeg, rest)));
}

} // namespace

GameLayerBase::GameLayerBase()
{
    mKeyboardListenerOn = true;
}

GameLayerBase::~GameLayerBase()
{
    // A newer screen's parts stay registered when this one goes after it was built.
    registry()->clearIfOwner(this);
}

void GameLayerBase::raisePlantTop(bool wide)
{
    if (wide && mPlantTop)
        mPlantTop->setPositionY(getContentSize().height + kWidePlantRise);
}

void GameLayerBase::flyInParts(Node* top, float topRestY, Node* tray, float trayBottom, float trayHeight)
{
    const float midX = getContentSize().width / 2;
    flyIn(top, {midX, topRestY}, -kEntranceOvershoot);
    flyIn(tray, {midX, trayBottom}, kEntranceOvershoot);
    flyIn(mTouchBoardBg, {midX, trayBottom + trayHeight / 2}, kEntranceOvershoot);
}

void GameLayerBase::initListener()
{
    observe(kMsgGameOver, &GameLayerBase::onGameOverNotified);
    observe(kMsgReviveOk, &GameLayerBase::onGameReviveNotified);
    observe(kMsgReviveCancel, &GameLayerBase::onGameReviveCancelNotified);
    observe(kMsgGameRestart, &GameLayerBase::onGameRestartNotified);
    observe(kMsgNewBest, &GameLayerBase::onGameNewBestNotified);
    observe(kMsgToturialFinish, &GameLayerBase::onToturialFinishNotified);
    observe(kMsgGdprRewardAnim, &GameLayerBase::onToturialFinishNotified);
    observe(kMsgShowPackage, &GameLayerBase::onShowRotatePackage);
}

void GameLayerBase::initData()
{
    GameData* store = data();
    // A game was entered, so the sign-in hint may show later.
    SignInManager::getInstance()->signShowTips();
    mInterstitialAllowed = false;
    mRevivesUsed = store->getUseReviveTimes();
    store->setCurScoreNum(0);
    registry()->clear();

    AdsStarter::startFirstRunDownloads();

    // The tray stands above the banner: its margin grows to the banner's height.
    const float frameHeight = Director::getInstance()->getView()->getFrameSize().height;
    if (frameHeight > 0.f) {
        const float banner = AdmobManager::getInstance()->getBannerHeight() *
                             AppAdapter::getInstance()->mDesignSize.height / frameHeight;
        if (banner > store->getTouchBoardMarginBottom())
            store->setTouchBoardMarginBottom(banner);
    }

    if (registry()->hasGameSaveStatus()) {
        store->setCurScoreNum(registry()->getSavedGameScore());
    } else {
        registry()->cleanGameInfo();
        store->setUseReviveTimes(0);
        store->setReviveBeforeScore(0);
        store->setReviveLaterAddScore(0);
    }
    SendEventMgr::getInstance()->sendGameDays();
    mode().onGameStart();
    mAds.scheduleStart();
    // A screen built again (a new window size) after its level was won: the old screen's
    // road to the finish went with it, so this one ends the won level and takes that road.
    if (mode().wonOnTopBar(nullptr))
        scheduleOnce([](float) { NotificationCenter::getInstance().postNotification(kMsgGameOver); }, 0.f,
                     kKeyWonBefore);
}

void GameLayerBase::initView()
{
    createViewBg(kViewBgZ);
    const Size window = getContentSize();
    mPlantTop = Sprite::createWithSpriteFrameName(kPlantTopFrame);
    if (mPlantTop) {
        mPlantTop->setAnchorPoint({0.5f, 1.f});
        mPlantTop->setPosition(window.width / 2, window.height);
        addChild(mPlantTop, kPlantZ);
    }
    mPlantBottom = Sprite::createWithSpriteFrameName(kPlantBottomFrame);
    if (mPlantBottom) {
        mPlantBottom->setAnchorPoint({0.5f, 0.f});
        mPlantBottom->setPosition(window.width / 2, 0.f);
        addChild(mPlantBottom, kPlantZ);
    }
}

// --- the ads, behind the consent flow ---

void GameLayerBase::loadAds()
{
    mAds.loadAds();
}

void GameLayerBase::showGDPR(float dt)
{
    mAds.showGDPR(dt);
}

// --- the game's notifications ---

void GameLayerBase::onGameNewBestNotified(Ref* /*payload*/)
{
    mNewBestSheet.add(ResLease::sheet(kNewBestSheet));
    GameBoardBase* board = registry()->getCurGameBoard();
    if (!board)
        return;
    MainScene* scene = SceneManager::getInstance().mMainScene;
    Node* effects = scene ? scene->mEffectLayer : nullptr;
    const Node* parent = board->getParent();
    const Vec2 where = parent ? parent->convertToWorldSpace(board->getPosition()) : Vec2();
    Node* banner = CSBManager::getInstance()->addOnceAnim(kNewBestLayout, effects, where,
                                                          MainScene::kEffectFlightZ, nullptr);
    if (!banner)
        return;
    if (auto* sparkle = dynamic_cast<ParticleSystemQuad*>(banner->getChildByName(kNewBestParticle))) {
        sparkle->stopSystem();
        sparkle->runAction(
            sequence(delay(kNewBestParticleDelay), callFunc([sparkle] { sparkle->resetSystem(); })));
    }
}

void GameLayerBase::onShowRotatePackage(Ref* payload)
{
    const auto* info = dynamic_cast<const CCInfo*>(payload);
    // One gift box at a time.
    if (!info || getChildByTag(kGiftTag))
        return;
    GameCollectNode* gift = GameCollectNode::create(info->value);
    if (!gift)
        return;
    const GameBoardBase* board = registry()->getCurGameBoard();
    const float y = board ? board->getPositionY() + board->getContentSize().height / 2 + kGiftAboveBoard
                          : getContentSize().height - kGiftBelowTop;
    gift->setAnchorPoint({0.5f, 0.5f});
    gift->setPosition(kGiftX, y);
    addChild(gift, kGiftZ, kGiftTag);
}

void GameLayerBase::onToturialFinishNotified(Ref* /*payload*/)
{
    loadAds();
    ActivityConfigMgr::getInstance()->init();
    ShopManager::getInstance()->init();
}

void GameLayerBase::onGameRestartNotified(Ref* /*payload*/)
{
    if (registry()->getIsGameOver())
        return;
    // The same as at entry, in the run that finished the tutorial, whatever was played.
    if (data()->getIsToturialGuided() && data()->getIsFirstOpen())
        startDownloads();
    SendEventMgr::getInstance()->sendPlayTimes();
    mode().restart();
}

void GameLayerBase::onkeyBack()
{
    if (GameLayerData::GameTouching || registry()->getIsGameOver())
        return;
    if (!data()->getIsToturialGuided())
        return;
    DialogMgr* dialogs = DialogMgr::getInstance();
    if (dialogs->closeFullTop() || dialogs->closeTop())
        return;
    // A game with points asks before it is left; an event level when it has a saved state.
    if (const char* adScene = mode().leaveConfirmAdScene()) {
        SceneManager::getInstance().setFullADInfo(adScene, "");
        dialogs->showTips(kShowHome, false, kBackHomeTip, "", "", "");
        return;
    }
    SceneManager::getInstance().gotoScene(kSceneHome, true);
}

// --- the tutorial's guide overlay ---

void GameLayerBase::showGuideView()
{
    mGuide.show();
}

void GameLayerBase::nextGuideView(float /*dt*/)
{
    mGuide.aim();
}

void GameLayerBase::hideGuideView()
{
    mGuide.hide();
}

void GameLayerBase::deleGuideView()
{
    mGuide.remove();
}

// --- the end of a game ---

void GameLayerBase::onGameOverNotified(Ref* /*payload*/)
{
    GameLayerData* live = registry();
    if (live->getIsGameOver())
        return;
    live->setIsGameOver(true);
    // The saved game now carries its game-over mark, so it is never resumed.
    live->saveGameInfo();
    SendEventMgr::getInstance()->sendPlayTimes();
    const bool wonChallenge = mode().goalReached();
    GameTopBase* top = live->getCurTopBoard();
    // An event level whose last targets are still flying to the bar is won all the same.
    const bool wonEvent = mode().wonOnTopBar(top);
    if (!wonChallenge && !wonEvent) {
        if (GameBoardBase* board = live->getCurGameBoard())
            board->onGameOverNotified();
    }
    if (PowersBarView* powers = live->getCurPowerBar())
        powers->onGameOverNotified();
    // A won event level has already taken its own road from the top bar, or takes it once
    // the last targets have landed. When the bar never counts the win the run counted, it is
    // told to finish, so the game-over flag (which silences both back roads) never stands alone.
    if (!wonEvent) {
        onGameOver();
        return;
    }
    scheduleOnce(
        [](float) {
            if (GameTopBase* bar = GameLayerData::getIntance()->getCurTopBoard(); bar && !bar->getIsSuccess())
                bar->finishWonLevel();
        },
        kLateWinDelay, kKeyLateWin);
}

// The end of a game, and the named steps of its roads, belong to the mode objects.
void GameLayerBase::onGameOver()
{
    mode().gameOver(*this);
}

void GameLayerBase::Event_GameOver()
{
    EventMode::failLevel(*this);
}

void GameLayerBase::Challenge_GameOver()
{
    ChallengeMode::finishDay(*this);
}

void GameLayerBase::Classic_TryShowRevive(float /*dt*/)
{
    ClassicMode::tryShowRevive(*this);
}

void GameLayerBase::onGameReviveNotified(Ref* /*payload*/)
{
    GameLayerData* live = registry();
    if (GameBoardBase* board = live->getCurGameBoard())
        board->onGameReviveNotified();
    if (TouchBoard* tray = live->getCurTouchBoard())
        tray->onGameReviveNotified();
    if (PowersBarView* powers = live->getCurPowerBar())
        powers->onGameReviveNotified();
    ++mRevivesUsed;
    data()->setUseReviveTimes(mRevivesUsed);
    live->setIsGameOver(false);
    live->saveGameInfo();
}

void GameLayerBase::onGameReviveCancelNotified(Ref* payload)
{
    const auto* info = dynamic_cast<const CCInfo*>(payload);
    Classic_GotoGameOver(info ? info->flag : true);
}

void GameLayerBase::Classic_GotoGameOver(bool interstitialAllowed)
{
    ClassicMode::gotoGameOver(*this, interstitialAllowed);
}

void GameLayerBase::playExitAnimation()
{
    GameLayerData* live = registry();
    const Size window = getContentSize();
    const auto slideOff = [&window](Node* part, float nudge, float endY) {
        if (!part)
            return;
        part->runAction(sequence(delay(kExitSlideDelay), moveBy(kExitNudge, {0.f, nudge}),
                                 moveTo(kExitSlide, {window.width / 2, endY}), removeSelf()));
    };
    const auto shrinkAway = [](Node* part) {
        if (!part)
            return;
        part->runAction(sequence(delay(kExitShrinkDelay), scaleTo(kExitSwell, kExitSwellScale),
                                 scaleTo(kExitShrink, kExitShrinkScale), removeSelf()));
    };
    slideOff(live->getCurTopBoard(), -kExitNudgeBy, window.height + kExitOffscreen);
    slideOff(live->getCurTouchBoard(), kExitNudgeBy, -kExitOffscreen);
    slideOff(mTouchBoardBg, kExitNudgeBy, -kExitOffscreen);
    shrinkAway(live->getCurGameBoard());
    shrinkAway(live->getCurPowerBar());
    shrinkAway(mStarBar);
    mTouchBoardBg = nullptr;
    mStarBar = nullptr;
    // The parts are on their way out; nothing may reach them through the registry once
    // they are gone.
    live->init(this, nullptr, nullptr, nullptr, nullptr);
}

void GameLayerBase::Classic_ShowGameOver(float /*dt*/)
{
    ClassicMode::showGameOver(*this);
}
