#include "app/App_Init.h"

#include "activity/ActivityBadgeView.h"
#include "activity/ActivityEnterDialog.h"
#include "activity/ActivityFinishDialog.h"
#include "activity/ActivityGuideDialog.h"
#include "activity/ActivityOverDialog.h"
#include "app/GameData.h"
#include "challenge/CupDisplayLayer.h"
#include "challenge/OverChallengeDialog.h"
#include "framework/helper/Audio.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/RewardGDPRDialog.h"
#include "framework/ui/DialogFactory.h"
#include "game/play/ReviveDialog.h"
#include "game/play/RewardAdsDialog.h"
#include "home/RateLayerDialog.h"
#include "home/SettingDialog.h"
#include "home/ShopView.h"
#include "home/SignInDialog.h"
#include "scene/Director.h"

namespace {

constexpr const char* kClickSound = "audio/click.mp3";
// The line-clear sound climbs its five notes while clears follow within the window.
constexpr const char* kExplodeKey = "blockExplode";
constexpr const char* kExplodePattern = "audio/blockExplode%d.mp3";
constexpr int kExplodeFirst = 0;
constexpr int kExplodeLast = 4;
constexpr int kExplodeWindowSeconds = 9;
constexpr const char* kLanguageList = "db/language_support.json";

} // namespace

void App_Init::init()
{
    Audio* audio = Audio::getInstance();
    audio->initClickFile(kClickSound);
    audio->initKeepFile(kExplodeKey, kExplodePattern, kExplodeFirst, kExplodeLast, kExplodeWindowSeconds);
    AdmobManager::getInstance()->init();
    const bool debug = PlatformHelper::getInstance()->isAppDebug();
    GameData::getInstance()->setDebugMode(debug);
    k2d::Director::getInstance()->setDisplayStats(debug);
    MultiLanguageManager::getInstance()->init(kLanguageList);
    // The pop-ups opened by name; the back key cannot dismiss the revive offer.
    DialogFactory::registerDialog<ReviveDialog>(DialogFactory::BackKey::Stays);
    DialogFactory::registerDialog<SettingDialog>();
    DialogFactory::registerDialog<RateLayerDialog>();
    DialogFactory::registerDialog<SignInDialog>();
    DialogFactory::registerDialog<RewardAdsDialog>();
    DialogFactory::registerDialog<RewardGDPRDialog>();
    // The daily challenge's result and cups page: a day started from the home tab ends on
    // them before the challenge tab was ever built.
    DialogFactory::registerDialog<OverChallengeDialog>();
    DialogFactory::registerLayer<CupDisplayLayer>();
    // The back key does not close the shop.
    DialogFactory::registerLayer<ShopView>(DialogFactory::BackKey::Stays);
    // The event's pop-ups; its result leaves only through its buttons.
    DialogFactory::registerDialog<ActivityEnterDialog>();
    DialogFactory::registerDialog<ActivityGuideDialog>();
    DialogFactory::registerDialog<ActivityFinishDialog>();
    DialogFactory::registerDialog<ActivityOverDialog>(DialogFactory::BackKey::Stays);
    DialogFactory::registerLayer<ActivityBadgeView>();
}
