/*
 * Keeps timers and per-frame updates in two lists of shared entries and runs them once per
 * update(), after the functions handed over by other threads. Unscheduling only marks an entry as
 * cancelled; compact() erases the marked ones, at once when idle or at the end of update() while
 * ticking_ is set. Each pass walks a scratch copy of its list, so callbacks may change the real
 * lists, and the copy's references keep a running callback alive. Only queue_ is guarded by a
 * mutex; the rest belongs to the thread that calls update().
 */
#include "core/Scheduler.h"

#include <algorithm>

#include "core/DeferredErase.h"

namespace k2d {

struct Scheduler::Timer {
    Callback callback;
    const void* target;
    std::string key;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0.f;
    unsigned timesRun = 0;
    bool useDelay;
    bool paused;
    bool cancelled = false;
};

struct Scheduler::Update {
    Callback callback;
    const void* target;
    int priority;
    bool paused;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    for (const auto& timer : timers_) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    // Removing the old entry first keeps at most one live timer for each pair of target and key,
    // which findTimer() relies on when it returns the first match.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(interval, 0.f);
    timer->repeat = repeat;
    timer->delay = std::max(delay, 0.f);
    timer->useDelay = delay > 0.f;
    // A target paused earlier also holds back what is scheduled for it later, until
    // resumeTarget().
    timer->paused = paused || isTargetPaused(target);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    for (auto& timer : timers_) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            timer->cancelled = true;
            needsCompact_ = true;
        }
    }
    if (!ticking_) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->cancelled = true;
            needsCompact_ = true;
        }
    }
    unscheduleUpdate(target);
    // Targets are bare addresses, so a pause left behind would also hold back a later object that
    // happened to get the same address.
    std::erase(pausedTargets_, target);
    if (!ticking_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused)
{
    unscheduleUpdate(target);
    auto update = std::make_shared<Update>(
        Update{std::move(callback), target, priority, paused || isTargetPaused(target)});
    // After every entry of the same or a lower priority: equal priorities keep arrival order.
    const auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                     [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto& update : updates_) {
        if (update->target == target) {
            update->cancelled = true;
            needsCompact_ = true;
        }
    }
    if (!ticking_) {
        compact();
    }
}

void Scheduler::pauseTarget(const void* target)
{
    if (!isTargetPaused(target)) {
        pausedTargets_.push_back(target);
    }
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = true;
        }
    }
    for (auto& update : updates_) {
        if (update->target == target) {
            update->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target)
{
    // Also wakes entries that were scheduled with paused set, not just those stopped by
    // pauseTarget().
    std::erase(pausedTargets_, target);
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = false;
        }
    }
    for (auto& update : updates_) {
        if (update->target == target) {
            update->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::runOnGLThread(std::function<void()> function)
{
    if (!function) {
        return;
    }
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(function));
}

// Adds dt to the timer and fires whatever has come due. With a delay of 1, an interval of 0.5 and
// a dt of 1.75, it fires once with 1, once with 0.5 and keeps 0.25 for the next frame.
void Scheduler::runTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    const bool forever = timer.repeat == kRepeatForever;
    auto fire = [&](float passed) {
        ++timer.timesRun;
        // Finished before the call, so that the callback may schedule the key again.
        if (!forever && timer.timesRun > timer.repeat) {
            timer.cancelled = true;
            needsCompact_ = true;
        }
        timer.callback(passed);
    };
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) {
            return;
        }
        timer.useDelay = false;
        timer.elapsed -= timer.delay;
        fire(timer.delay);
        if (timer.interval <= 0.f) {
            return; // an every-frame timer starts with the next frame
        }
    }
    if (timer.interval <= 0.f) {
        // Normally this is dt, but the first run after a delay also gets the time by which the
        // delay was overshot.
        const float passed = timer.elapsed;
        timer.elapsed = 0.f;
        fire(passed);
        return;
    }
    // Several runs in one frame when the frame is longer than the interval.
    while (!timer.cancelled && !timer.paused && timer.elapsed >= timer.interval) {
        timer.elapsed -= timer.interval;
        fire(timer.interval);
    }
}

void Scheduler::update(float dt)
{
    drainQueue();
    ticking_ = true;

    updateScratch_.assign(updates_.begin(), updates_.end());
    for (const auto& update : updateScratch_) {
        if (!update->cancelled && !update->paused) {
            update->callback(dt);
        }
    }
    updateScratch_.clear();

    // Copied after the updates have run, so a timer added by an update callback already counts
    // this dt, while one added by a timer callback waits for the next frame.
    timerScratch_.assign(timers_.begin(), timers_.end());
    for (const auto& timer : timerScratch_) {
        if (!timer->cancelled && !timer->paused) {
            runTimer(*timer, dt);
        }
    }
    timerScratch_.clear();

    ticking_ = false;
    compact();
}

void Scheduler::drainQueue()
{
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short and runs the functions without it, so a function may call
        // runOnGLThread() itself without a deadlock.
        queueScratch_.swap(queue_);
    }
    for (auto& function : queueScratch_) {
        function();
    }
    queueScratch_.clear();
}

void Scheduler::compact()
{
    if (!needsCompact_) {
        return;
    }
    // Cleared before erasing, so that a request made while entries are being released is not wiped
    // out afterwards.
    needsCompact_ = false;
    eraseDeferred(timers_, [](const auto& t) { return t->cancelled; });
    eraseDeferred(updates_, [](const auto& u) { return u->cancelled; });
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : timers_) {
        timer->cancelled = true;
    }
    for (auto& update : updates_) {
        update->cancelled = true;
    }
    needsCompact_ = true;
    pausedTargets_.clear();
    if (!ticking_) {
        compact();
    }
    // Declared outside the locked block so that the functions, and whatever they captured, are
    // destroyed after the mutex is free.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex_);
        dropped.swap(queue_);
    }
}

} // namespace k2d
