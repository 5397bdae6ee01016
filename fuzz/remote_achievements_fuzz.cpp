// The remote achievement state the game service returns ("id|state,id|state,..."): the
// daily challenge's own reader, which marks months finished in its record and saves it.
// The record must still load afterwards.
#include "FuzzSupport.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Ref.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    k2d::FileUtils::getInstance().setWritablePath(fuzz::scratchDir());
    DailyChallengeMgr::getInstance()->init();
    k2d::AutoreleasePool::current().drain(); // as the frame after it would
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    challenge->parseRemoteAchievement(std::string(fuzz::text(data, size)));
    (void)challenge->showAchievementList();
    k2d::AutoreleasePool::current().drain();
    return 0;
}
