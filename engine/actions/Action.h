// Action: something a node does over time, run by the ActionManager. The manager calls
// startWithTarget once, then step(dt) every frame until isDone(), then stop(). An action
// runs on one node at a time; clone() gives a fresh copy for another.
#pragma once

#include "core/Ref.h"
#include "core/RefPtr.h"

namespace k2d {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action where it stands; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // Progress from 0 to 1 (an eased value may leave that range briefly).
    virtual void update(float /*t*/) {}
    [[nodiscard]] virtual bool isDone() const { return true; }

    // A fresh, unstarted copy, or null when the action cannot be copied.
    [[nodiscard]] virtual Action* clone() const { return nullptr; }
    // The action that undoes this one, or null when there is none.
    [[nodiscard]] virtual Action* reverse() const { return nullptr; }

    [[nodiscard]] Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace k2d
