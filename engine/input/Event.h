// Base of the events the dispatcher hands to listeners. A handler may stop the event's
// propagation so that no listener after it receives this event.
#pragma once

#include "core/Ref.h"

namespace k2d {

class Node;

class Event : public Ref {
public:
    enum class Type { Touch, Keyboard };

    [[nodiscard]] Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    [[nodiscard]] bool isStopped() const { return stopped_; }
    // The node whose listener is being called (null for fixed-priority listeners).
    [[nodiscard]] Node* getCurrentTarget() const { return currentTarget_; }

    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    void resetStopped() { stopped_ = false; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

} // namespace k2d
