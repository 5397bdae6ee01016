// Base of the listeners the dispatcher holds. A listener is attached either to a node
// (scene-graph priority: the node drawn last is asked first, and only while the node is
// in the running scene) or to a fixed priority (negative before the scene graph, positive
// after it, lower first).
#pragma once

#include "core/Ref.h"

namespace k2d {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    [[nodiscard]] Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    // Set by the dispatcher when the listener is added.
    [[nodiscard]] Node* getSceneGraphNode() const { return node_; }
    [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }
    // Paused by the dispatcher for its node (pauseEventListenersForTarget): skipped, kept.
    [[nodiscard]] bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

} // namespace k2d
