/*
 * Starts content downloads and ads for a play screen, holding the ads back until the tutorial and
 * consent checks let them through. A timer enters through the screen's loadAds; from there the
 * flow either schedules a consent step and stops, or initialises the ads and schedules their first
 * requests. An accepted consent form leads back into loadAds, so the same checks run again before
 * anything starts. The consent SDK keeps the flow's progress between these passes.
 */
#include "game/play/AdsStarter.h"

#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Log.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/RewardGDPRDialog.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "game/play/GameLayerBase.h"
#include "home/ShopManager.h"
#include "scene/Node.h"

using namespace k2d;

namespace {

// The play screen's log lines.
constexpr const char* kTag = "GameLayerBase";

constexpr const char* kKeyLoadAds = "_delay_loadAds_";
constexpr const char* kKeyAdRequests = "delay_load_ads";
constexpr const char* kKeyConsentReward = "delay_show_gdpr_reward";
constexpr const char* kKeyConsentForm = "_delay_showGDPR_";

} // namespace

AdsStarter::~AdsStarter()
{
    // No consent answer may reach a screen that has gone.
    GDPRSdk::getInstance()->ClearCompletedFunc();
}

void AdsStarter::startDownloads()
{
    // A false result from the event's download is what lets the shop's go ahead, so the two are
    // not started by the same call.
    if (!ActivityConfigMgr::getInstance()->download())
        ShopManager::getInstance()->download();
}

void AdsStarter::startFirstRunDownloads()
{
    // A later run asks for its content from the game-over screen and the challenge's end.
    GameData* store = GameData::getInstance();
    // Finished games and finished challenge days count together: no game and one day make 1, which
    // is enough.
    const int played = store->getGamePlayedTimes() + DailyChallengeMgr::getInstance()->getClgFinishCount();
    if (store->getIsToturialGuided() && store->getIsFirstOpen() && played >= 1)
        startDownloads();
}

void AdsStarter::scheduleStart()
{
    mScreen.scheduleOnce([this](float) { mScreen.loadAds(); }, kLoadAdsDelay, kKeyLoadAds);
}

void AdsStarter::loadAds()
{
    if (!GameData::getInstance()->getIsToturialGuided())
        return;
    logInfo(kTag, "GdprManager -----> check gdpr");
    GDPRSdk* consent = GDPRSdk::getInstance();
    if (consent->supportGDPR() && consent->isGDPRCountry()) {
        const int stage = consent->checkGDPRState();
        // A non-zero stage without full consent goes to the reward dialog, and this pass ends
        // before initAds. The stage is captured by value and moves on by one only when the dialog
        // is shown, so stage 1 shows the dialog for 1 and then records 2.
        if (stage != 0 && consent->getAdLevels() != GDPRSdk::kFullConsent) {
            logInfo(kTag, "GdprManager -----> show gdpr reward");
            mScreen.scheduleOnce(
                [stage](float) {
                    DialogMgr::getInstance()->show(RewardGDPRDialog::kName, stage);
                    GDPRSdk::getInstance()->updateGDPRState(stage + 1);
                },
                kLoadAdsDelay, kKeyConsentReward);
            return;
        }
        // Either flag is enough to skip the form; control then falls through to the ad start
        // below.
        if (!consent->isShowedGDPR() && !consent->getIsCheckedGDPR()) {
            logInfo(kTag, "GdprManager -----> show gdpr");
            mScreen.scheduleOnce([this](float dt) { mScreen.showGDPR(dt); }, kLoadAdsDelay, kKeyConsentForm);
            return;
        }
        logInfo(kTag, "GdprManager -----> not show gdpr");
    } else {
        logInfo(kTag, "GdprManager -----> is not EU");
    }
    AdmobManager::getInstance()->initAds();
    mScreen.scheduleOnce([this](float) { requestAds(); }, kAdRequestDelay, kKeyAdRequests);
}

void AdsStarter::showGDPR(float /*dt*/)
{
    GDPRSdk* consent = GDPRSdk::getInstance();
    if (consent->getAdLevels() == GDPRSdk::kFullConsent) {
        // Set before loadAds runs again: with full consent the reward branch is skipped, and this
        // flag skips the form branch. Without it loadAds could schedule showGDPR once more and the
        // two would go round in a loop.
        consent->setIsCheckedGDPR(true);
        loadAds();
        logInfo(kTag, "GdprManager ad levels == 2");
        return;
    }
    logInfo(kTag, "GdprManager goto start gdpr");
    // The destructor drops this callback, so it never outlives the screen.
    consent->startGDPR([this](bool accepted) {
        // A refusal starts nothing from here.
        if (accepted)
            loadAds();
    });
}

void AdsStarter::requestAds()
{
    AdmobManager* ads = AdmobManager::getInstance();
    ads->toLoadBannerAd();
    ads->toLoadFullAd();
    // Only classic games offer a revive for a video.
    if (GameLayerData::getIntance()->mode().offersRevive())
        ads->toLoadVideoAd();
}
