// CallbackSlot: where one asynchronous platform result waits for the game's callback.
// A request fills the slot, replacing what waited there; the result fires it on the game
// thread. The callable runs from a copy, or after it was taken out of the slot, so a
// callback that clears or refills its own slot is never destroyed while it runs, and a
// refill made from inside a callback survives the emptying that follows it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

template <typename... Args>
class CallbackSlot {
public:
    using Function = std::function<void(Args...)>;

    void set(Function function)
    {
        function_ = std::move(function);
        ++stamp_;
    }
    void clear() { set(nullptr); }
    [[nodiscard]] bool empty() const { return !function_; }

    // Changes whenever the slot is set or cleared.
    [[nodiscard]] uint64_t stamp() const { return stamp_; }
    // Empties the slot unless it was set or cleared since `stamp` was read.
    void clearIfUnchanged(uint64_t stamp)
    {
        if (stamp == stamp_)
            clear();
    }

    // Calls the callback and keeps it in the slot.
    void fire(Args... args) const
    {
        if (!function_)
            return;
        const Function copy = function_;
        copy(std::forward<Args>(args)...);
    }

    // Takes the callback out, leaving the slot empty, then calls it.
    void fireOnce(Args... args)
    {
        if (!function_)
            return;
        const Function taken = std::exchange(function_, nullptr);
        ++stamp_;
        taken(std::forward<Args>(args)...);
    }

private:
    Function function_;
    uint64_t stamp_ = 0;
};
