#include "app/App_Init.h"

#include "app/GameData.h"
#include "framework/helper/Audio.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogFactory.h"
#include "game/play/ReviveDialog.h"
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
    DialogFactory::registerDialog<ReviveDialog>("ReviveDialog", false);
}
