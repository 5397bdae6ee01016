#include "core/NotificationCenter.h"

#include <algorithm>

#include "core/DeferredErase.h"
#include "core/RefPtr.h"

namespace k2d {

NotificationCenter& NotificationCenter::getInstance()
{
    // Never destroyed: nodes that die during exit still remove their observers.
    static auto* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback)
{
    removeObserver(target, name);
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    eraseDeferred(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target && o->name == name) {
            o->removed = true;
            return true;
        }
        return false;
    });
}

int NotificationCenter::removeAllObservers(const void* target)
{
    return static_cast<int>(eraseDeferred(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target) {
            o->removed = true;
            return true;
        }
        return false;
    }));
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* payload)
{
    const RefPtr<Ref> keepPayload(payload);
    // A snapshot, so observers may add and remove observers (or post again) while we walk.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : observers_) {
        if (o->name == name) {
            matching.push_back(o);
        }
    }
    for (const auto& o : matching) {
        if (!o->removed && o->callback) {
            // `matching` keeps the observer, and so the callback, alive through the call.
            o->callback(payload);
        }
    }
}

void NotificationCenter::clear()
{
    eraseDeferred(observers_, [](const std::shared_ptr<Observer>& o) {
        o->removed = true;
        return true;
    });
}

} // namespace k2d
