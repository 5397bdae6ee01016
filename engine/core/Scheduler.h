// Scheduler: the per-frame heart of the engine. It runs update callbacks by priority,
// keyed timers of each target (one-shot or repeating, with a first delay), and the queue
// of functions that any thread may hand to the GL thread. Targets are opaque keys; a node
// schedules on behalf of itself and keeps itself alive while its callback runs.
//
// Every list tolerates change from inside its own callbacks: a timer may unschedule
// anything or schedule its own key again; entries added during a tick start next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace k2d {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    // A repeat count of kRepeatForever never ends.
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (every frame when 0), first after `delay`
    // (or after one interval when delay is 0), 1 + `repeat` times in all. Scheduling a key
    // that exists replaces it. The callback receives the time since it last ran.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update; lower priority runs first, equal priorities in order of arrival.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // A paused target keeps its timers and updates but they do not run.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Thread-safe: queues a function for the GL thread. The queue is drained at the start
    // of every update; functions queued after that, or while it drains, wait for the next.
    void runOnGLThread(std::function<void()> function);

    // One frame: the GL-thread queue, then updates (the action manager's first), then timers.
    void update(float dt);

    // Drops every timer, update and queued function (shutdown, tests).
    void unscheduleAll();

private:
    struct Timer;
    struct Update;

    Timer* findTimer(const std::string& key, const void* target) const;
    void runTimer(Timer& timer, float dt);
    void drainQueue();
    void compact();

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    std::vector<const void*> pausedTargets_;
    std::vector<std::shared_ptr<Timer>> timerScratch_;
    std::vector<std::shared_ptr<Update>> updateScratch_;
    bool ticking_ = false;
    bool needsCompact_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> queueScratch_;
};

} // namespace k2d
