/*
 * Swaps the screen layer under the main scene and steers what follows an interstitial. Each switch
 * goes through gotoScene, which sets the mode, clears the old screen and its pop-ups, and makes
 * the new layer from the kScreens table or a maker registered in its place. showFullAD decides
 * whether an ad is due, and each of its paths goes on to continueTo, which opens a screen, shows
 * the challenge result or posts a message. The manager holds plain pointers to the scene and the
 * layer, so a dying scene must call forget.
 */
#include "app/SceneManager.h"

#include "activity/ActivityGameLayer.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "challenge/OverChallengeDialog.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/ResManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/SceneZOrder.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "game/play/GameLayer.h"
#include "game/play/NewGameOverLayer.h"
#include "home/HomeLayer.h"
#include "scene/Director.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "SceneManager";
constexpr const char* kEventAdNotReady = "ad_fullscreen_blank_not_ready";
constexpr float kTextureReportDelay = 0.01f;
// Marks screens that leave the game mode as it was, so the game-over screen still sees the mode of
// the game just played.
constexpr int kKeepMode = -1;

// The screens by scene type: the layer's name, the game mode the switch sets, and how the
// layer is made. A screen's maker joins its row when the screen is built.
using ScreenMaker = SceneManager::ScreenMaker;
template <typename T>
BasicLayer* makeScreen()
{
    return T::create();
}
struct Screen {
    eSceneType type;
    const char* name;
    int gameMode;
    ScreenMaker make;
};
constexpr Screen kScreens[] = {
    {kSceneHome, "HomeLayer", kKeepMode,
     []() -> BasicLayer* { return HomeLayer::create(HomeLayer::kHome, true, false); }},
    {kSceneHomeClassic, "HomeLayer", kKeepMode,
     []() -> BasicLayer* { return HomeLayer::create(HomeLayer::kClassic, false, false); }},
    {kSceneHomeChallenge, "HomeLayer", kKeepMode,
     []() -> BasicLayer* { return HomeLayer::create(HomeLayer::kChallenge, true, false); }},
    {kSceneHomeEvent, "HomeLayer", kKeepMode,
     []() -> BasicLayer* {
         // Reads the special flag while the layer is being made; createScene clears it right
         // afterwards.
         return HomeLayer::create(HomeLayer::kActivity, false,
                                  SceneManager::getInstance().getIsActivitySpecial());
     }},
    {kSceneClassicGame, "GameLayer", GameData::kModeClassic, &makeScreen<GameLayer>},
    {kSceneChallengeGame, "GameLayer", GameData::kModeChallenge, &makeScreen<GameLayer>},
    {kSceneEventGame, "ActivityGameLayer", GameData::kModeEvent, &makeScreen<ActivityGameLayer>},
    {kSceneGameOver, "NewGameOverLayer", kKeepMode, &makeScreen<NewGameOverLayer>},
};

const Screen* findScreen(eSceneType type)
{
    for (const Screen& screen : kScreens) {
        if (screen.type == type)
            return &screen;
    }
    return nullptr;
}

// The screen each navigating location opens.
struct Destination {
    ShowFullLocation location;
    eSceneType screen;
};
// Locations missing here are handled by the switch in continueTo, which looks through this table
// first.
constexpr Destination kDestinations[] = {
    {kShowHome, kSceneHome},
    {kShowGameOver, kSceneGameOver},
    {kShowEventHome, kSceneHomeEvent},
    {kShowChallengeHome, kSceneHomeChallenge},
};

} // namespace

// A limit below 1 turns these ads off altogether. With limits 1000 and 180, a score of 1000 passes
// once 180 seconds have gone by since the last ad, and fails at 179.
bool interstitialAllowed(int score, int scoreLimit, int timeLimit, int64_t now, int64_t lastShown)
{
    return scoreLimit >= 1 && timeLimit >= 1 && score >= scoreLimit && now - lastShown >= timeLimit;
}

void SceneManager::forget(const MainScene* scene)
{
    // Only the registered scene may clear the pointers; a scene destroyed after another has taken
    // over must not cut that one off.
    if (mMainScene != scene)
        return;
    mMainScene = nullptr;
    // The layer is a child of the dying scene, so the pointer would outlive it.
    mCurLayer = nullptr;
}

void SceneManager::gotoScene(eSceneType type, bool)
{
    mCurSceneType = type;
    // The mode is set before the layer is made, so the new screen already finds it while it builds
    // itself. Type and mode are recorded even when there is no main scene to show them.
    if (const Screen* screen = findScreen(type); screen && screen->gameMode != kKeepMode)
        GameData::getInstance()->setGameMode(screen->gameMode);
    // A pop-up of the old screen must not stay over the new one (see dropPopups).
    DialogMgr::getInstance()->dropPopups();
    removeCurrScene();
    if (!mMainScene)
        return;
    mCurLayer = createScene(type);
    if (mCurLayer)
        mMainScene->addChild(mCurLayer, SceneZOrder::kScreen);
    if (GameData::getInstance()->getDebugMode())
        ResManager::getInstance()->printTextureCache(kTextureReportDelay);
}

void SceneManager::setScreenMaker(eSceneType type, ScreenMaker make)
{
    // A null maker removes the replacement, which brings the table's own maker back.
    if (make)
        mMakers[type] = make;
    else
        mMakers.erase(type);
}

SceneManager::ScreenMaker SceneManager::makerOf(eSceneType type) const
{
    if (const auto found = mMakers.find(type); found != mMakers.end())
        return found->second;
    const Screen* screen = findScreen(type);
    return screen ? screen->make : nullptr;
}

BasicLayer* SceneManager::createScene(eSceneType type)
{
    // The table row is needed even with a registered maker, because it supplies the layer's name;
    // a type without a row gives no screen.
    const Screen* screen = findScreen(type);
    const ScreenMaker make = makerOf(type);
    if (!screen || !make) {
        logInfo(kTag, "no screen for scene type %d", static_cast<int>(type));
        return nullptr;
    }
    BasicLayer* layer = make();
    // The flag counts for one opening of the event hub. It is cleared only after make(), whose
    // table entry reads it.
    if (type == kSceneHomeEvent)
        IsActivitySpecial = false;
    if (layer)
        layer->setName(screen->name);
    return layer;
}

void SceneManager::removeCurrScene()
{
    if (mCurLayer) {
        logInfo(kTag, "QQQ SceneManager::removeCurrScene name = %s", mCurLayer->getName().c_str());
        mCurLayer->removeFromParent();
        mCurLayer = nullptr;
    }
    if (!mMainScene)
        return;
    // The manager can know the scene before its effect layer exists: onEnter registers the scene
    // first and builds the layers next.
    if (mMainScene->mEffectLayer)
        mMainScene->mEffectLayer->removeAllChildren();
    // Whatever shut the gate for an animation of the old screen has gone with it.
    mMainScene->onTouchEnabled(true);
}

void SceneManager::resetScene()
{
    if (mCurSceneType == kSceneNone || !mMainScene)
        return;
    // Has to run before removeAllChildren, which would take the layer away and leave mCurLayer
    // pointing at it. The second removeCurrScene, inside gotoScene, then finds no layer.
    removeCurrScene();
    mMainScene->removeAllChildren();
    gotoScene(static_cast<eSceneType>(mCurSceneType));
}

void SceneManager::setViewVisible(bool visible)
{
    if (mCurLayer)
        mCurLayer->setVisible(visible);
}

void SceneManager::touchEnabled(bool on)
{
    if (mMainScene)
        mMainScene->onTouchEnabled(on);
}

void SceneManager::exitSystem()
{
    Director::getInstance()->end();
}

void SceneManager::setFullADInfo(std::string scene, std::string item)
{
    // The labels are stored now and read when an ad is shown, so this call belongs before
    // showFullAD; otherwise the ad is reported with the labels of an earlier call.
    mAdModeLabel = GameLayerData::getIntance()->mode().analyticsName();
    mAdSceneLabel = std::move(scene);
    mAdItemLabel = std::move(item);
}

// Runs in up to two passes. With tryAd it checks the pacing and tries to show an ad; the second
// pass, with tryAd false, records the time if asked to and moves on. A refused or unready ad
// enters the second pass with recordTime false, so the time of the last ad stays as it was. With
// tryAd true and recordTime false the ad skips the pacing check and leaves no time behind.
void SceneManager::showFullAD(ShowFullLocation location, bool recordTime, bool tryAd)
{
    GameData* data = GameData::getInstance();
    // An event level's ads have no pacing; a classic game and a day keep their own.
    const std::optional<GameMode::AdPacing> pacing = GameLayerData::getIntance()->mode().interstitialPacing();
    if (tryAd && recordTime && pacing) {
        if (!interstitialAllowed(data->getCurScoreNum(), pacing->scoreLimit, pacing->timeLimit, Clock::now(),
                                 pacing->lastShown)) {
            showFullAD(location, false, false);
            return;
        }
    }
    if (tryAd) {
        toShowFullAD(location, recordTime);
        return;
    }
    // Recorded before moving on, so whatever the next screen starts already sees the new time.
    if (recordTime && pacing)
        GameLayerData::getIntance()->mode().markInterstitialShown(static_cast<int>(Clock::now()));
    continueTo(location);
}

void SceneManager::toShowFullAD(ShowFullLocation location, bool recordTime)
{
    AdmobManager* ads = AdmobManager::getInstance();
    if (ads->isFullAdLoaded()) {
        ads->setGameInfo(mAdModeLabel, mAdSceneLabel, mAdItemLabel, "");
        // Navigation waits for this callback, which keeps the caller's recordTime; this is the
        // path that can record an ad's time.
        ads->doShowInterstitialAd([this, location, recordTime] { showFullAD(location, recordTime, false); });
        return;
    }
    PlatformHelper::getInstance()->doEventByName(kEventAdNotReady);
    // With no ad loaded the player moves on at once instead of waiting for one.
    showFullAD(location, false, false);
}

void SceneManager::continueTo(ShowFullLocation location)
{
    for (const Destination& destination : kDestinations) {
        if (destination.location == location) {
            gotoScene(destination.screen);
            return;
        }
    }
    switch (location) {
    case kShowChallengeResult:
        showChallengeResult();
        break;
    case kShowRestart:
        NotificationCenter::getInstance().postNotification(kMsgGameRestart);
        break;
    case kShowEventOver:
        NotificationCenter::getInstance().postNotification(kMsgEventShowGameOver);
        break;
    default:
        break;
    }
}

void SceneManager::showChallengeResult()
{
    // Set before the switch, so it already holds while the challenge hub is being made.
    IsChallengeOver = true;
    // Read before the switch, so the result shows the finished game's percentage whatever the new
    // screen does to the stored one.
    const float percent = GameData::getInstance()->getChallengePercent();
    gotoScene(kSceneHomeChallenge);
    // Below 100 percent the hub stays hidden behind the result; at 100 it is visible.
    if (percent < 100.f)
        hideCurrLayer();
    auto* result = DialogFactory::makeDialog<OverChallengeDialog>();
    if (!result)
        return;
    result->setFinishState(percent >= 100.f);
    result->setFinishPercent(percent);
    // The dialog can only be shown after gotoScene, which drops open pop-ups and would take it
    // away again.
    DialogMgr::getInstance()->show(result);
}
