#include "framework/platform/GameThread.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "scene/Director.h"

void runOnGameThread(std::function<void()> task)
{
    // Never creates the director: a thread other than the game's must not be the one that
    // makes it. Before the game starts there is nobody to tell.
    k2d::Director* director = k2d::Director::peekInstance();
    if (!director) {
        k2d::logWarn("platform", "a platform result came before the game started; dropped");
        return;
    }
    director->getScheduler()->runOnGLThread(std::move(task));
}
