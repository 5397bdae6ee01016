// Named, synchronous messages between parts of the game that do not hold each other.
// A post calls every observer of the name before it returns; posts may nest, and an
// observer removed while a post is under way is not called by it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace k2d {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* payload)>;

    static NotificationCenter& getInstance();

    // One observer per (target, name); adding it again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Returns the number of observers removed.
    int removeAllObservers(const void* target);
    [[nodiscard]] bool hasObserver(const void* target, const std::string& name) const;

    // The payload is kept alive until every observer has returned.
    void postNotification(const std::string& name, Ref* payload = nullptr);

    // Forgets every observer (tests, shutdown).
    void clear();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace k2d
