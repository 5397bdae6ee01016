/*
 * Turns raw finger and key input into calls on the registered listeners. The touch phases go
 * through dispatchTouch, which keeps touches_ in step with the fingers that are down and then
 * passes an event to deliverTouch; keys go straight from dispatchKey to the handlers. Both paths
 * walk a snapshot from orderedListeners, so handlers may add or remove listeners meanwhile, and
 * both check a listener's flags again right before calling it. A claim made in the began phase is
 * kept in the listener and decides who receives the rest of that finger's phases.
 */
#include "input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "core/DeferredErase.h"
#include "core/Log.h"
#include "input/EventKeyboard.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/View.h"

namespace k2d {

namespace {

constexpr const char* kTag = "EventDispatcher";

// Numbers every node of the tree in drawing order, the way Node::visit walks it.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    // The loop below stops at the first child that is not negative, so the children must be sorted
    // by z-order first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i].get(), order, next);
    }
    // The node is drawn between its negative children and the others. With children at z -1, 0 and
    // 2 the numbers are 0 for -1, 1 for the node, 2 and 3 for the rest, so touches ask them in the
    // reverse order.
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i].get(), order, next);
    }
}

bool isInRunningScene(const Node* node)
{
    const Scene* running = Director::getInstance()->getRunningScene();
    return node && running && node->isRunning() && node->getScene() == running;
}

} // namespace

EventDispatcher::EventDispatcher() = default;

// A listener held elsewhere can outlive the dispatcher; this clears its registered_ flag, so it
// can be added again.
EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

// The listener is retained but the node is not: node_ is a plain pointer, so a node's listeners
// have to be removed before it is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        logWarn(kTag, "a scene-graph listener needs a listener and a node");
        return;
    }
    // A listener has room for one node or one priority, so it must be removed before it can be
    // added elsewhere.
    if (listener->registered_) {
        logWarn(kTag, "listener added twice");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || priority == 0) {
        logWarn(kTag, "a fixed-priority listener needs a listener and a priority other than 0");
        return;
    }
    if (listener->registered_) {
        logWarn(kTag, "listener added twice");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    eraseDeferred(listeners_, [listener](const RefPtr<EventListener>& l) {
        if (l.get() != listener) {
            return false;
        }
        // A dispatch under way still holds this listener in its snapshot; the cleared flag is what
        // keeps it from being called.
        l->registered_ = false;
        return true;
    });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (!node) {
        return;
    }
    eraseDeferred(listeners_, [node](const RefPtr<EventListener>& l) {
        if (l->node_ != node) {
            return false;
        }
        l->registered_ = false;
        return true;
    });
    if (recursive) {
        // The copy holds references, so the walk stays valid even if releasing a listener changes
        // the child list.
        const std::vector<RefPtr<Node>> children(node->getChildren());
        for (const auto& child : children) {
            removeEventListenersForTarget(child.get(), true);
        }
    }
}

void EventDispatcher::removeAllEventListeners()
{
    eraseDeferred(listeners_, [](const RefPtr<EventListener>& l) {
        l->registered_ = false;
        return true;
    });
    // No cancelled event is sent for these fingers; their later moves and ends find no touch and
    // are ignored.
    touches_.clear();
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const
{
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [node](const RefPtr<EventListener>& l) { return l->node_ == node; });
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node)
{
    setPausedForTarget(node, true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node)
{
    setPausedForTarget(node, false);
}

void EventDispatcher::setPausedForTarget(const Node* node, bool paused)
{
    for (const auto& l : listeners_) {
        // Fixed-priority listeners have a null node_, so without the null check a null node would
        // pause them all.
        if (node && l->node_ == node) {
            l->paused_ = paused;
        }
    }
}

// Builds the call order as a snapshot that retains its listeners. Fixed priorities -1 and 2 with
// nodes drawn 1st and 3rd give: -1, the 3rd node, the 1st node, 2.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type,
                                                                     bool touches) const
{
    std::vector<RefPtr<EventListener>> before;
    std::vector<RefPtr<EventListener>> graph;
    std::vector<RefPtr<EventListener>> after;
    for (const auto& l : listeners_) {
        if (l->getType() != type || !l->isEnabled() || l->isPaused()) {
            continue;
        }
        if (!l->node_) {
            (l->fixedPriority_ < 0 ? before : after).push_back(l);
        } else if (isInRunningScene(l->node_) && (!touches || l->node_->isVisibleInTree())) {
            graph.push_back(l);
        }
    }
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stable sorting keeps listeners of equal priority in the order they were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Numbering walks the whole scene, so it is skipped when no listener needs it. A non-empty
    // list also proves that a running scene exists, since isInRunningScene demands one.
    if (!graph.empty()) {
        std::unordered_map<const Node*, int> order;
        int next = 0;
        numberInDrawOrder(Director::getInstance()->getRunningScene(), order, next);
        // Drawn last, asked first.
        std::stable_sort(graph.begin(), graph.end(), [&order](const auto& a, const auto& b) {
            return order[a->node_] > order[b->node_];
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 screenPoint)
{
    dispatchTouch(EventTouch::Phase::Began, id, screenPoint);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 screenPoint)
{
    dispatchTouch(EventTouch::Phase::Moved, id, screenPoint);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 screenPoint)
{
    dispatchTouch(EventTouch::Phase::Ended, id, screenPoint);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 screenPoint)
{
    dispatchTouch(EventTouch::Phase::Cancelled, id, screenPoint);
}

void EventDispatcher::cancelAllTouches()
{
    // dispatchTouch erases from touches_, so the loop needs its own copy.
    const std::vector<RefPtr<Touch>> down(touches_);
    for (const auto& touch : down) {
        dispatchTouch(EventTouch::Phase::Cancelled, touch->getID(), touch->getLocationInView());
    }
}

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, int id, Vec2 screenPoint)
{
    if (!enabled_) {
        return;
    }
    const View* view = Director::getInstance()->getView();
    const Vec2 location = view ? view->convertToGL(screenPoint) : screenPoint;
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    RefPtr<Touch> touch;
    if (phase == EventTouch::Phase::Began) {
        if (found != touches_.end()) {
            // A finger that never lifted: end it before the new one lands.
            dispatchTouch(EventTouch::Phase::Cancelled, id, (*found)->getLocationInView());
        }
        // The nested cancel above has erased the old entry, so found is no longer valid here and
        // must not be used.
        touch = Touch::create(id, screenPoint, location);
        touches_.push_back(touch);
    } else {
        // A finger that is not known to be down has nothing to move or end.
        if (found == touches_.end()) {
            return;
        }
        touch = *found;
        touch->moveTo(screenPoint, location);
        // The touch leaves the list before any handler runs, so a handler that calls
        // cancelAllTouches does not end it a second time. The local reference keeps it alive for
        // the delivery.
        if (phase != EventTouch::Phase::Moved) {
            touches_.erase(found);
        }
    }
    // The event lives on the stack, so handlers must not keep a pointer to it.
    EventTouch event(phase, touch.get());
    deliverTouch(event, touch.get());
}

void EventDispatcher::deliverTouch(EventTouch& event, Touch* touch)
{
    const int id = touch->getID();
    const EventTouch::Phase phase = event.getPhase();
    // Visibility counts only when the finger lands: a node hidden during a drag still gets the
    // moves and the end of a touch it claimed.
    const auto listeners =
        orderedListeners(EventListener::Type::TouchOneByOne, phase == EventTouch::Phase::Began);
    for (const auto& base : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        // An earlier handler may have changed any of these since the snapshot. The check also
        // comes before the node is used, because a removed listener keeps its old node_ pointer.
        if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) {
            continue;
        }
        Node* node = listener->getSceneGraphNode();
        if (node && !isInRunningScene(node)) {
            continue;
        }
        // The node and the listener live until the handler returns, whatever it removes.
        const RefPtr<Node> keepNode(node);
        event.setCurrentTarget(node);
        bool claimedNow = false;
        if (phase == EventTouch::Phase::Began) {
            if (node && !node->isVisibleInTree()) {
                continue;
            }
            claimedNow = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
            // A handler may remove its own listener and still return true; such a listener gets no
            // claim.
            if (claimedNow && listener->isRegistered()) {
                listener->claimTouch(id);
            }
        } else if (listener->hasClaimedTouch(id)) {
            claimedNow = true;
            // The claim is dropped before the handler is called, so hasClaimedTouch is already
            // false inside it.
            if (phase != EventTouch::Phase::Moved) {
                listener->releaseTouch(id);
            }
            const auto& handler = phase == EventTouch::Phase::Moved   ? listener->onTouchMoved
                                  : phase == EventTouch::Phase::Ended ? listener->onTouchEnded
                                                                      : listener->onTouchCancelled;
            if (handler) {
                handler(touch, &event);
            }
        }
        if (event.isStopped() || (claimedNow && listener->isSwallowTouches())) {
            break;
        }
    }
    // A claimer that was paused, disabled or cut off by the break above still holds the id. Ids
    // are reused (the mouse is finger 0 each time), so a leftover claim would send it the next
    // finger's moves without a began.
    if (phase == EventTouch::Phase::Ended || phase == EventTouch::Phase::Cancelled) {
        for (const auto& l : listeners_) {
            if (l->getType() == EventListener::Type::TouchOneByOne) {
                static_cast<EventListenerTouchOneByOne*>(l.get())->releaseTouch(id);
            }
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    if (!enabled_) {
        return;
    }
    EventKeyboard event(code, pressed);
    for (const auto& base : orderedListeners(EventListener::Type::Keyboard, false)) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        Node* node = listener->getSceneGraphNode();
        // Keys have no claims, so each listener is asked until one stops the event. The registered
        // check stands first because a removed listener's node may be gone.
        if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused() ||
            (node && !isInRunningScene(node))) {
            continue;
        }
        const RefPtr<Node> keepNode(node);
        event.setCurrentTarget(node);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) {
            handler(code, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

} // namespace k2d
