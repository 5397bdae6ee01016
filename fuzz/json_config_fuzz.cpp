// The game's JSON data: the piece generator's configuration "db/...json" with the draws
// the tray makes from it over a range of scores, the language list
// "db/language_support.json" with the fallback chosen from it, and an animation
// description as the screens load and release it. The input goes to each.
#include <string>

#include "FuzzSupport.h"
#include "core/Random.h"
#include "framework/helper/MultiLanguageManager.h"
#include "game/board/BaseCellTypeMgr.h"
#include "render/ArmatureDataCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(fuzz::text(data, size));
    BaseCellTypeMgr pieces;
    pieces.initWithData(text);
    for (const int score : {0, 1, 99, 1000, 5000, 100000, -1}) {
        (void)pieces.getCanRandomIds(score);
        for (const int revives : {0, 1, 3})
            (void)pieces.getForceRandomIds(score, score + 500, revives);
    }
    for (const LevelInfo& level : pieces.levels())
        (void)pieces.getRandomIds(level.group_weights);

    const auto languages = MultiLanguageManager::parseLanguageList(text);
    for (const MultiLanguageManager::Language& language : languages)
        (void)MultiLanguageManager::fallbackCode(language.code, languages);
    for (int code = -1; code <= MultiLanguageManager::kMaxLanguages + 1; ++code)
        (void)MultiLanguageManager::fallbackCode(code, languages);

    const std::string armature = fuzz::writeInput("armature.json", data, size);
    k2d::ArmatureDataCache& armatures = k2d::ArmatureDataCache::getInstance();
    if (armatures.addArmatureFileInfo(armature)) {
        (void)armatures.hasArmature("fuzz");
        armatures.removeArmatureFileInfo(armature);
    }
    return 0;
}
