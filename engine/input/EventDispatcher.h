// EventDispatcher: takes raw touches and keys from the back end and hands them to the
// listeners in priority order. Touch points arrive in frame pixels (y down) and are turned
// into design coordinates by the director's View.
//
// Order: fixed priorities below zero, then scene-graph listeners from the node drawn last
// to the node drawn first, then fixed priorities above zero. Touches skip nodes that are
// hidden (or have a hidden ancestor) or not in the running scene; keys skip only the
// latter. Listeners added or removed during a dispatch are safe: one added is asked from
// the next event on, one removed is not called again.
#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/RefPtr.h"
#include "input/EventListener.h"
#include "input/EventTouch.h"
#include "input/KeyCode.h"

namespace k2d {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's own and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    [[nodiscard]] bool hasListenersForTarget(const Node* node) const;
    // The node's own listeners (not its children's) stay registered but hear nothing
    // while paused, and hear again once resumed.
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    // Raw input from the back end.
    void dispatchTouchBegan(int id, Vec2 screenPoint);
    void dispatchTouchMoved(int id, Vec2 screenPoint);
    void dispatchTouchEnded(int id, Vec2 screenPoint);
    void dispatchTouchCancelled(int id, Vec2 screenPoint);
    void dispatchKey(KeyCode code, bool pressed);
    // Cancels every finger still down (going to the background).
    void cancelAllTouches();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

private:
    void dispatchTouch(EventTouch::Phase phase, int id, Vec2 screenPoint);
    void deliverTouch(EventTouch& event, Touch* touch);
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type, bool touches) const;
    void setPausedForTarget(const Node* node, bool paused);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<Touch>> touches_;
    bool enabled_ = true;
};

} // namespace k2d
