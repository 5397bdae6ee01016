#include "game/play/GameLayerBase.h"

#include <array>
#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/AppAdapter.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/ResManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/RewardGDPRDialog.h"
#include "framework/platform/SendEventMgr.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/ToturialLayer.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameTopBase.h"
#include "game/play/GameTopNode.h"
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

constexpr const char* kTag = "GameLayerBase";

constexpr float kEntranceDelay = 0.2f;
constexpr float kEntranceLeg = 0.3f;
constexpr float kEntranceOvershoot = 20.f;
constexpr float kWidePlantRise = 20.f;

constexpr const char* kOverSound = "audio/over.mp3";
constexpr const char* kChallengeWonSound = "audio/newRecord.mp3";
constexpr const char* kChallengeWonParticle = "particle/levelup.plist";
constexpr float kChallengeWonParticleRise = 500.f;
constexpr float kChallengeResultDelay = 4.f;
constexpr const char* kRotateGiftUnlock = "Rotate_Gift_Unlock";
constexpr const char* kBackHomeTip = "back_home_tip";

constexpr const char* kEventReplay = "game_replay";
constexpr const char* kEventAdNotReady = "ad_fullscreen_blank_not_ready";

constexpr const char* kKeyLoadAds = "_delay_loadAds_";
constexpr const char* kKeyAdRequests = "delay_load_ads";
constexpr const char* kKeyConsentReward = "delay_show_gdpr_reward";
constexpr const char* kKeyConsentForm = "_delay_showGDPR_";
constexpr const char* kKeyGuideNext = "_toturial_next_";
constexpr const char* kKeyReviveOffer = "_delay_tryShowRevive_";
constexpr const char* kKeyShowGameOver = "_delay_showGameOver_";

// The new-best banner: its text, and its sparkle, which starts a moment after the banner.
constexpr const char* kNewBestParticle = "Particle_3";
constexpr float kNewBestParticleDelay = 0.2f;

// The tutorial's guide windows: the board square each step aims at, the size of the
// hole cut around it and how far its centre moves from the square's centre (step 2 aims
// at the corner between four squares); and the hole around the tray's middle piece.
struct GuideStep {
    int row;
    int col;
    Size hole;
    Vec2 shift;
};
constexpr std::array<GuideStep, 3> kGuideSteps{{
    {4, 5, {238.f, 108.f}, {0.f, 0.f}},
    {4, 4, {108.f, 238.f}, {0.f, 0.f}},
    {4, 4, {168.f, 168.f}, {32.f, 32.f}},
}};
constexpr Size kGuideTrayHole{168.f, 168.f};
constexpr int kGuideTraySlot = 1;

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

// The event level's road: its analytics and the wait before its result.
constexpr const char* kEventEventStart = "activity_level_start";
constexpr const char* kEventEventRestart = "activity_level_restart";
constexpr const char* kEventEventFail = "activity_level_fail";
constexpr const char* kKeyEventLevel = "game_in_level";
constexpr const char* kKeyEventDuration = "game_duration";
constexpr const char* kKeyEventOver = "delay_activityGameOver";
constexpr float kEventOverDelay = 3.8f;
// Longer than the last collected target's flight to the event bar.
constexpr float kLateWinDelay = 2.5f;
constexpr const char* kKeyLateWin = "delay_eventLateWin";

GameData* data()
{
    return GameData::getInstance();
}

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

int gameMode()
{
    return data()->getGameMode();
}

// Pending content downloads: the event's goes first, the shop pack's only when the event
// has none (otherwise it follows the event's end).
void startDownloads()
{
    if (!ActivityConfigMgr::getInstance()->download())
        ShopManager::getInstance()->download();
}

Rect rectAround(Vec2 centre, Size size)
{
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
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
    ResManager* res = ResManager::getInstance();
    res->toloadImage(kBoardImage);
    res->toloadImage(kHolderLightImage);
}

GameLayerBase::~GameLayerBase()
{
    // No consent answer may reach a screen that has gone, and a newer screen's parts
    // stay registered when this one goes after it was built.
    GDPRSdk::getInstance()->ClearCompletedFunc();
    registry()->clearIfOwner(this);
    ResManager* res = ResManager::getInstance();
    res->unloadPlistDelay(kNewBestSheet);
    res->unloadImageDelay(kBoardImage);
    res->unloadImageDelay(kHolderLightImage);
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

    // In the run that finished the tutorial, once a game or a day was played; a later run
    // asks for its content from the game-over screen and the challenge's end instead.
    const int played = store->getGamePlayedTimes() + DailyChallengeMgr::getInstance()->getClgFinishCount();
    if (store->getIsToturialGuided() && store->getIsFirstOpen() && played >= 1)
        startDownloads();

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
    if (gameMode() == GameData::kModeEvent)
        PlatformHelper::getInstance()->doEventByValue(
            kEventEventStart, kKeyEventLevel, ActivityConfigMgr::getInstance()->getCurActivityLevel());
    scheduleOnce([this](float) { loadAds(); }, kLoadAdsDelay, kKeyLoadAds);
}

void GameLayerBase::initView()
{
    createViewBg(0);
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
    if (!data()->getIsToturialGuided())
        return;
    logInfo(kTag, "GdprManager -----> check gdpr");
    GDPRSdk* consent = GDPRSdk::getInstance();
    if (consent->supportGDPR() && consent->isGDPRCountry()) {
        const int stage = consent->checkGDPRState();
        if (stage != 0 && consent->getAdLevels() != GDPRSdk::kFullConsent) {
            logInfo(kTag, "GdprManager -----> show gdpr reward");
            scheduleOnce(
                [stage](float) {
                    DialogMgr::getInstance()->show(RewardGDPRDialog::kName, stage);
                    GDPRSdk::getInstance()->updateGDPRState(stage + 1);
                },
                kLoadAdsDelay, kKeyConsentReward);
            return;
        }
        if (!consent->isShowedGDPR() && !consent->getIsCheckedGDPR()) {
            logInfo(kTag, "GdprManager -----> show gdpr");
            scheduleOnce([this](float dt) { showGDPR(dt); }, kLoadAdsDelay, kKeyConsentForm);
            return;
        }
        logInfo(kTag, "GdprManager -----> not show gdpr");
    } else {
        logInfo(kTag, "GdprManager -----> is not EU");
    }
    AdmobManager::getInstance()->initAds();
    scheduleOnce([this](float) { requestAds(); }, kAdRequestDelay, kKeyAdRequests);
}

void GameLayerBase::showGDPR(float /*dt*/)
{
    GDPRSdk* consent = GDPRSdk::getInstance();
    if (consent->getAdLevels() == GDPRSdk::kFullConsent) {
        consent->setIsCheckedGDPR(true);
        loadAds();
        logInfo(kTag, "GdprManager ad levels == 2");
        return;
    }
    logInfo(kTag, "GdprManager goto start gdpr");
    // The destructor drops this callback, so it never outlives the screen.
    consent->startGDPR([this](bool accepted) {
        if (accepted)
            loadAds();
    });
}

void GameLayerBase::requestAds()
{
    AdmobManager* ads = AdmobManager::getInstance();
    ads->toLoadBannerAd();
    ads->toLoadFullAd();
    // Only classic games offer a revive for a video.
    if (gameMode() == GameData::kModeClassic)
        ads->toLoadVideoAd();
}

// --- the game's notifications ---

void GameLayerBase::onGameNewBestNotified(Ref* /*payload*/)
{
    ResManager::getInstance()->toloadPlist(kNewBestSheet);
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
    GameData* store = data();
    const int mode = gameMode();
    if (mode == GameData::kModeEvent) {
        PlatformHelper::getInstance()->doEventByValue(
            kEventEventRestart, kKeyEventLevel, ActivityConfigMgr::getInstance()->getCurActivityLevel());
        ActivityGameData::getInstance()->gameReplay();
        SceneManager::getInstance().gotoScene(kSceneEventGame, true);
        return;
    }
    // Only a classic score may raise the classic best.
    if (mode == GameData::kModeClassic && store->getCurScoreNum() > store->getBestScoreNum())
        store->setBestScoreNum(store->getCurScoreNum());
    registry()->cleanGameInfo();
    if (mode == GameData::kModeChallenge) {
        SendEventMgr::getInstance()->send_Challenge_State(0);
        const std::string key = store->getChallengeKey();
        DailyChallengeMgr::getInstance()->toReplay(key);
        DailyChallengeMgr::getInstance()->reLoad(key);
        SceneManager::getInstance().gotoScene(kSceneChallengeGame, true);
    } else {
        SceneManager::getInstance().gotoScene(kSceneClassicGame, true);
    }
    PlatformHelper::getInstance()->doEventByName(kEventReplay);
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
    if (gameMode() == GameData::kModeEvent) {
        if (ActivityGameData::getInstance()->hasCache()) {
            SceneManager::getInstance().setFullADInfo("others", "");
            dialogs->showTips(kShowHome, false, kBackHomeTip, "", "", "");
            return;
        }
    } else if (data()->getCurScoreNum() >= 1) {
        SceneManager::getInstance().setFullADInfo("gameover", "");
        dialogs->showTips(kShowHome, false, kBackHomeTip, "", "", "");
        return;
    }
    SceneManager::getInstance().gotoScene(kSceneHome, true);
}

// --- the tutorial's guide overlay ---

void GameLayerBase::showGuideView()
{
    if (mGuideView) {
        mGuideView->setFinish(true);
        mGuideView->setVisible(false);
    } else {
        mGuideView = ToturialLayer::create();
        if (!mGuideView)
            return;
        mGuideView->setVisible(false);
        addChild(mGuideView, kGuideZ);
    }
    if (mGuideView->getCurStep() == registry()->getTutorialStep()) {
        mGuideView->setVisible(true);
        mGuideView->rePlayHand();
        return;
    }
    scheduleOnce([this](float dt) { nextGuideView(dt); }, kGuideDelay, kKeyGuideNext);
}

void GameLayerBase::nextGuideView(float /*dt*/)
{
    TouchBoard* tray = registry()->getCurTouchBoard();
    GameBoardBase* board = registry()->getCurGameBoard();
    if (!tray || !board || !mGuideView)
        return;
    const int step = registry()->getTutorialStep();
    if (step < 0 || step >= static_cast<int>(kGuideSteps.size()))
        return;
    const GuideStep& guide = kGuideSteps[static_cast<size_t>(step)];
    const Vec2 square = GameBoardBase::getPositionByRowCol(guide.row, guide.col) + guide.shift;
    const Rect target = rectAround(board->convertToWorldSpace(square), guide.hole);
    const Rect piece = rectAround(tray->getNextCellsIdx(kGuideTraySlot), kGuideTrayHole);
    mGuideView->setCurStep(step);
    mGuideView->setVisible(true);
    mGuideView->doTouchMoveing(piece, target);
}

void GameLayerBase::hideGuideView()
{
    if (!mGuideView)
        return;
    mGuideView->setFinish(true);
    mGuideView->setVisible(false);
}

void GameLayerBase::deleGuideView()
{
    if (!mGuideView)
        return;
    mGuideView->removeFromParent();
    mGuideView = nullptr;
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
    const bool wonChallenge = gameMode() == GameData::kModeChallenge && data()->getChallengeFinish();
    GameTopBase* top = live->getCurTopBoard();
    // An event level whose last targets are still flying to the bar is won all the same.
    const bool wonEvent = gameMode() == GameData::kModeEvent &&
                          ((top && top->getIsSuccess()) ||
                           ActivityGameData::getInstance()->getGameResult() == ActivityGameData::kWon);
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

void GameLayerBase::onGameOver()
{
    if (gameMode() == GameData::kModeChallenge) {
        Challenge_GameOver();
        return;
    }
    if (gameMode() == GameData::kModeEvent) {
        Event_GameOver();
        return;
    }
    GameData* store = data();
    Audio::getInstance()->playEffect(kOverSound);
    if (store->getCurScoreNum() > store->getBestScoreNum())
        store->setBestScoreNum(store->getCurScoreNum());
    store->setReviveBeforeScore(store->getCurScoreNum());
    store->setReviveLaterAddScore(0);
    scheduleOnce([this](float dt) { Classic_TryShowRevive(dt); }, kReviveOfferDelay, kKeyReviveOffer);
    // After the last revive the stored count starts again; this game keeps its own.
    if (mRevivesUsed >= kMaxRevives)
        store->setUseReviveTimes(0);
}

void GameLayerBase::Event_GameOver()
{
    GameData* store = data();
    Audio::getInstance()->playEffect(kOverSound);
    const int seconds = store->getCurGameUsedTime();
    store->setCurGameUsedTime(0);
    ActivityGameData::getInstance()->gameFail();
    PlatformHelper::getInstance()->doEventByValue2(kEventEventFail, kKeyEventLevel,
                                                   ActivityConfigMgr::getInstance()->getCurActivityLevel(),
                                                   kKeyEventDuration, seconds);
    scheduleOnce(
        [](float) {
            SceneManager& scenes = SceneManager::getInstance();
            scenes.setFullADInfo("gameover", "");
            scenes.showFullAD(kShowEventOver, false, true);
        },
        kEventOverDelay, kKeyEventOver);
}

void GameLayerBase::Challenge_GameOver()
{
    GameData* store = data();
    const std::string key = store->getChallengeKey();
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    float percent = 0.f;
    if (store->getChallengeFinish()) {
        MainScene* main = SceneManager::getInstance().mMainScene;
        if (Node* effects = main ? main->mEffectLayer : nullptr) {
            if (ParticleSystemQuad* burst = ParticleSystemQuad::create(kChallengeWonParticle)) {
                const Size win = Director::getInstance()->getWinSize();
                burst->setName("particle");
                burst->setPosition(Vec2(win.width / 2, win.height / 2 + kChallengeWonParticleRise));
                effects->addChild(burst, MainScene::kEffectFlightZ);
            }
        }
        challenge->toFinish(key);
        SendEventMgr::getInstance()->send_Challenge_State(1);
        Audio::getInstance()->playEffect(kChallengeWonSound);
        percent = 100.f;
    } else {
        challenge->toFailed(key);
        SendEventMgr::getInstance()->send_Challenge_State(2);
        Audio::getInstance()->playEffect(kOverSound);
        if (auto* top = dynamic_cast<GameTopNode*>(registry()->getCurTopBoard()))
            percent = top->getGameProgress();
    }
    store->setChallengePercent(percent);
    runAction(sequence(delay(kChallengeResultDelay), callFunc([key] {
                           DailyChallengeMgr::getInstance()->toSync(key);
                           SceneManager::getInstance().setFullADInfo("gameScene", "");
                           SceneManager::getInstance().showFullAD(kShowChallengeResult, false, true);
                       })));
}

void GameLayerBase::Classic_TryShowRevive(float /*dt*/)
{
    if (mRevivesUsed < kMaxRevives && AdmobManager::getInstance()->isVideoAdLoaded()) {
        DialogMgr::getInstance()->show(ReviveDialog::kName, mRevivesUsed);
        return;
    }
    Classic_GotoGameOver(true);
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
    GameData* store = data();
    if (!registry()->isInitLayersFinish()) {
        store->setCurGameUsedTime(0);
        return;
    }
    mInterstitialAllowed = interstitialAllowed;
    const bool newRecord = registry()->getCurTopBoard()->getIsNewRecord();
    playExitAnimation();

    store->addGamePlayedTimes(1);
    store->setIsRotatePackOpen(store->getGamePlayedTimes() >=
                               PlatformHelper::getInstance()->getRemoteInt(kRotateGiftUnlock));
    // The game's end report carries the seconds played, so the clock starts again after it.
    SendEventMgr::getInstance()->send_Classic_Over(newRecord, mRevivesUsed);
    store->setCurGameUsedTime(0);
    scheduleOnce([this](float dt) { Classic_ShowGameOver(dt); }, kLeaveDelay, kKeyShowGameOver);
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
    GameLayerData* live = registry();
    live->cleanGameInfo();
    // Dropping the saved game lowers the game-over flag with it, but this emptied screen
    // stays over until the game-over screen replaces it: no back key and no restart here
    // while the interstitial plays.
    live->setIsGameOver(true);
    SceneManager& scenes = SceneManager::getInstance();
    if (mInterstitialAllowed && AdmobManager::getInstance()->isFullAdLoaded()) {
        scenes.setFullADInfo("gameScene", "");
        scenes.showFullAD(kShowGameOver, false, true);
        return;
    }
    scenes.gotoScene(kSceneGameOver, true);
    PlatformHelper::getInstance()->doEventByName(kEventAdNotReady);
}
