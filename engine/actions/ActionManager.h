// ActionManager: runs the actions of every node, once a frame, in the order they were
// started. While a node has actions the manager holds a reference to it, so a node that
// removes itself from inside its own action lives until that action's step returns.
// Actions started or stopped during a frame, from anywhere, are safe: a new one first
// steps in the next frame, a stopped one does not step again.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/RefPtr.h"

namespace k2d {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;
    [[nodiscard]] Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void dropEmpty();

    std::vector<std::shared_ptr<Element>> elements_;
    struct Step {
        std::shared_ptr<Element> element;
        RefPtr<Action> action;
    };
    std::vector<Step> scratch_;
    bool updating_ = false;
};

} // namespace k2d
