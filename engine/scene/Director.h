// Director: the one owner of the frame. It holds the running scene, the View, the
// scheduler, the action manager and the event dispatcher, and runs one frame per
// mainLoop call: swap in a scene asked for during the last frame, run the scheduler
// (the GL-thread queue, updates, actions, timers), draw through the scene drawer when the
// back end installed one, write the settings store if it changed, then drain the
// autorelease pool.
//
// Tests have no window: they call mainLoop(dt) with the frame time of their choice. A frame
// longer than kMaxFrameDelta (a pause, a breakpoint) is delivered as kMaxFrameDelta.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Geometry.h"
#include "core/RefPtr.h"

namespace k2d {

class Scene;
class View;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;

class Director {
public:
    static constexpr float kMaxFrameDelta = 0.1f;
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

    static Director* getInstance();
    // The director if one exists, else null; never creates one (destructors use it).
    static Director* peekInstance();
    // Thread-safe: queues the function on the current director's GL thread (see
    // Scheduler::runOnGLThread); false, dropping it, when there is no director. The
    // director is not freed while another thread hands work to it.
    static bool queueOnGLThread(std::function<void()> function);
    // Ends the current director (exits and releases the scene, drops every timer, action
    // and listener) and starts a fresh one on the next getInstance(). For tests.
    static void resetInstance();

    // The first scene enters at once; a replacement waits for the start of the next frame,
    // so a screen may replace itself from inside its own callbacks.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const;

    // Asks the loop to stop: the next frame exits the scene and releases everything instead
    // of running, and hasEnded() turns true for the back end's loop.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }

    // The frame. Without an argument the time since the last frame comes from the steady
    // clock.
    void mainLoop();
    void mainLoop(float dt);
    [[nodiscard]] float getDeltaTime() const { return deltaTime_; }
    [[nodiscard]] uint64_t getTotalFrames() const { return totalFrames_; }

    // Background: a paused director runs no scheduler, actions or timers until resumed.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }

    // The fit of the design into the frame; null until the back end or the game sets one.
    void setView(View* view);
    [[nodiscard]] View* getView() const { return view_.get(); }
    // Design size, visible part of it, and its origin (design size and zero without a View).
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;

    // The back end that owns the GL context installs its renderer and the function that
    // draws one frame of a scene into it (begin the frame, visit the scene, flush).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    void setSceneDrawer(std::function<void(Scene&)> drawer) { sceneDrawer_ = std::move(drawer); }

    // Frame statistics on screen; the renderer reads the switch.
    void setDisplayStats(bool show) { displayStats_ = show; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }

    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    void setNextScene();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<View> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Renderer* renderer_ = nullptr;
    std::function<void(Scene&)> sceneDrawer_;
    double animationInterval_ = kDefaultAnimationInterval;
    double lastFrameTime_ = -1.0;
    float deltaTime_ = 0.f;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool displayStats_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
};

} // namespace k2d
