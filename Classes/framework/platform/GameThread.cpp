#include "framework/platform/GameThread.h"

#include "core/Log.h"
#include "scene/Director.h"

void runOnGameThread(std::function<void()> task)
{
    // Never creates the director: a thread other than the game's must not be the one that
    // makes it. Before the game starts, or once it has ended, there is nobody to tell.
    if (!k2d::Director::queueOnGLThread(std::move(task)))
        k2d::logWarn("platform", "a platform result came while no game runs; dropped");
}
