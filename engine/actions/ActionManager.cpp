/*
 * Keeps one element per node, holding that node's actions, and steps them each frame from a
 * snapshot. Calls made on an action may come back into the manager, so a list may change while it
 * is being worked on. Removal takes an action out of its list with detach() and then sheds empty
 * elements with dropEmpty().
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "core/DeferredErase.h"
#include "scene/Node.h"

namespace k2d {

// Shared, so a Step or a local copy keeps an element, and through it the node, alive after
// elements_ lets it go.
struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    for (const auto& element : elements_) {
        if (element->target.get() == target) {
            return element.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        return;
    }
    // Held for the whole call, so the action survives a start that removes it again.
    const RefPtr<Action> keep(action);
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_shared<Element>());
        element = elements_.back().get();
        element->target = target;
        // Counts just for a node new to the manager; a known node keeps the state it has.
        element->paused = paused;
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        return;
    }
    element->actions.emplace_back(action);
    // Comes last: the start may add or remove actions, after which element may no longer be valid.
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index)
{
    // Stopped after it left the list, so a stop that reaches back here finds it gone.
    const RefPtr<Action> action = element.actions[index];
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->stop();
}

void ActionManager::dropEmpty()
{
    // An element takes its paused flag with it, so a node whose last action ends has no pause
    // state left.
    eraseDeferred(elements_, [](const std::shared_ptr<Element>& e) { return e->actions.empty(); });
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    for (const auto& element : elements_) {
        const auto it = std::find(element->actions.begin(), element->actions.end(), action);
        if (it != element->actions.end()) {
            const std::shared_ptr<Element> keep = element;
            detach(*element, static_cast<size_t>(it - element->actions.begin()));
            // elements_ may have changed during the stop, so the walk cannot go on.
            break;
        }
    }
    dropEmpty();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Element* element = find(target);
    if (!element) {
        return;
    }
    // Held, so the element outlives stops that reach back into the manager.
    std::shared_ptr<Element> keep;
    for (const auto& e : elements_) {
        if (e.get() == element) {
            keep = e;
        }
    }
    // Reads the list anew each round, so actions that a stop adds here or removes are taken into
    // account.
    while (!keep->actions.empty()) {
        detach(*keep, keep->actions.size() - 1);
    }
    dropEmpty();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]->getTag() == tag) {
                detach(*element, i);
                break;
            }
        }
    }
    dropEmpty();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    if (Element* element = find(target)) {
        for (size_t i = element->actions.size(); i-- > 0;) {
            // Going backwards, an erase shifts just the entries already seen. The bound is tested
            // again because a stop may remove others: if the list falls from 4 to 2 at i = 3, i =
            // 2 is skipped.
            if (i < element->actions.size() && element->actions[i]->getTag() == tag) {
                detach(*element, i);
            }
        }
    }
    dropEmpty();
}

void ActionManager::removeAllActions()
{
    // A copy, since stops may alter elements_; an element created meanwhile is not visited.
    const std::vector<std::shared_ptr<Element>> all(elements_);
    for (const auto& element : all) {
        while (!element->actions.empty()) {
            detach(*element, element->actions.size() - 1);
        }
    }
    dropEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Element* element = find(target)) {
        for (const auto& action : element->actions) {
            if (action->getTag() == tag) {
                return action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    return element ? element->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    // Without actions there is no element to carry the flag, so the pause is not recorded.
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    // A nested call would clear scratch_ while the outer one walks it.
    if (updating_) {
        return;
    }
    updating_ = true;
    // This frame's actions, held: any of them may stop any other, or remove its node.
    scratch_.clear();
    for (const auto& element : elements_) {
        for (const auto& action : element->actions) {
            scratch_.push_back({element, action});
        }
    }
    for (const Step& entry : scratch_) {
        Element& element = *entry.element;
        const auto isListed = [&] {
            return std::find(element.actions.begin(), element.actions.end(), entry.action) !=
                   element.actions.end();
        };
        // Asked just before each step, as an earlier action this frame may have paused the node or
        // removed this action.
        if (element.paused || !isListed()) {
            continue;
        }
        entry.action->step(dt);
        if (entry.action->isDone()) {
            // Searched again, because the step may have removed the action or shifted its place in
            // the list.
            const auto it = std::find(element.actions.begin(), element.actions.end(), entry.action);
            if (it != element.actions.end()) {
                detach(element, static_cast<size_t>(it - element.actions.begin()));
            }
        }
    }
    dropEmpty();
    updating_ = false;
    scratch_.clear();
}

} // namespace k2d
