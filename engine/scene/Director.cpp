#include "scene/Director.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

#include "actions/ActionManager.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/Scheduler.h"
#include "input/EventDispatcher.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/UserDefault.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Director";
// The action manager steps before every node's update and timer.
constexpr int kActionManagerPriority = INT_MIN;
// Made and reset on the GL thread; other threads read it and hand work to it, so the
// pointer is atomic and a hand-off holds the mutex that the reset takes before it frees.
std::atomic<Director*> gInstance{nullptr};
std::mutex gHandOff;
} // namespace

Director* Director::getInstance()
{
    Director* director = gInstance.load(std::memory_order_acquire);
    if (!director) {
        director = new Director();
        const std::lock_guard lock(gHandOff);
        gInstance.store(director, std::memory_order_release);
    }
    return director;
}

Director* Director::peekInstance()
{
    return gInstance.load(std::memory_order_acquire);
}

bool Director::queueOnGLThread(std::function<void()> function)
{
    std::function<void()> dropped; // freed once the lock is let go
    const std::lock_guard lock(gHandOff);
    Director* director = gInstance.load(std::memory_order_acquire);
    if (!director) {
        dropped = std::move(function);
        return false;
    }
    director->scheduler_->runOnGLThread(std::move(function));
    return true;
}

void Director::resetInstance()
{
    Director* old = gInstance.load(std::memory_order_acquire);
    if (!old) {
        return;
    }
    old->purge();
    // Nodes freed while the director's parts are destroyed must not reach back into them,
    // and no other thread may be handing work to it.
    {
        const std::lock_guard lock(gHandOff);
        gInstance.store(nullptr, std::memory_order_release);
    }
    delete old;
    AutoreleasePool::current().drain();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>())
{
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, kActionManagerPriority,
                               false);
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logWarn(kTag, "runWithScene: no scene");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logWarn(kTag, "replaceScene: no scene");
        return;
    }
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    // Replacing a scene by itself would clean it up and re-enter it: only forget a pending swap.
    nextScene_ = scene == runningScene_.get() ? nullptr : scene;
}

Scene* Director::getRunningScene() const
{
    return runningScene_.get();
}

void Director::setNextScene()
{
    const RefPtr<Scene> old = std::move(runningScene_);
    runningScene_ = std::move(nextScene_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::end()
{
    endRequested_ = true;
}

void Director::purge()
{
    nextScene_ = nullptr;
    if (runningScene_) {
        const RefPtr<Scene> old = std::move(runningScene_);
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    UserDefault::flushIfDirty();
    AutoreleasePool::current().drain();
}

void Director::mainLoop()
{
    const double now = Clock::steadySeconds();
    const double dt = lastFrameTime_ < 0.0 ? animationInterval_ : now - lastFrameTime_;
    lastFrameTime_ = now;
    mainLoop(static_cast<float>(dt));
}

void Director::mainLoop(float dt)
{
    if (ended_) {
        return;
    }
    if (endRequested_) {
        purge();
        ended_ = true;
        return;
    }
    deltaTime_ = std::clamp(dt, 0.f, kMaxFrameDelta);
    if (nextScene_) {
        setNextScene();
    }
    if (!paused_) {
        scheduler_->update(deltaTime_);
    }
    if (sceneDrawer_ && runningScene_) {
        sceneDrawer_(*runningScene_);
    }
    ++totalFrames_;
    // Settings changed during the frame reach the disk once, paused or not.
    UserDefault::flushIfDirty();
    AutoreleasePool::current().drain();
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    paused_ = false;
    // The time spent in the background is not a frame.
    lastFrameTime_ = -1.0;
}

void Director::setView(View* view)
{
    view_ = view;
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : View::kDefaultDesignSize;
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : View::kDefaultDesignSize;
}

Vec2 Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

} // namespace k2d
