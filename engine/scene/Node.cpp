/*
 * Keeps a tree of nodes and carries position, colour, opacity and running state from parents to
 * children. A parent holds references to its children, while a child points back with a plain
 * pointer that is cleared when it is detached or its parent dies. Setters only mark transforms
 * dirty; the local matrix is rebuilt when asked for, and visit combines it with the parent's
 * matrix, sorts the children and draws. Entering and leaving the scene walk the tree and resume or
 * pause each node's timers and actions, which live in the Director's scheduler and action manager
 * with the node as their target.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cstring>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Scheduler.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Node";
// One counter for all nodes, raised with each insertion and each reorder. It decides the order
// among siblings of equal z order.
uint32_t gNextArrival = 0;

template <typename Fn>
void forEachChildSnapshot(const std::vector<RefPtr<Node>>& children, const Node* parent, Fn fn)
{
    // A snapshot that holds every child, so a callback may add or remove children freely;
    // a child that left this parent meanwhile is skipped.
    const std::vector<RefPtr<Node>> snapshot(children);
    for (const auto& child : snapshot) {
        if (child->getParent() == parent) {
            fn(child.get());
        }
    }
}
} // namespace

Node* Node::create()
{
    return makeNode<Node>();
}

bool Node::init()
{
    return true;
}

Node::Node() = default;

Node::~Node()
{
    // A child may outlive its parent when something else holds a reference to it, so its back
    // pointer must not be left dangling.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    // peekInstance, because getInstance would create a new director when nodes die after the old
    // one is gone. The scheduler, the action manager and the dispatcher know this node by its
    // address, so they must let go of it here.
    if (Director* director = Director::peekInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    NotificationCenter::getInstance().removeAllObservers(this);
}

// --- tree ---

void Node::addChild(Node* child)
{
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // The tag is written only once the child is accepted, so a refused child keeps the one it had.
    // A null child gets this far from the shorter overloads and is turned away here.
    if (canAdopt(child)) {
        child->tag_ = tag;
        insertChild(child, localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (canAdopt(child)) {
        child->name_ = name;
        insertChild(child, localZOrder);
    }
}

bool Node::canAdopt(const Node* child) const
{
    if (!child) {
        logWarn(kTag, "addChild: no child");
        return false;
    }
    // A child is never moved from one parent to another implicitly: it has to be removed from the
    // old parent first.
    if (child == this || child->parent_) {
        logError(kTag, "addChild: the child already has a parent");
        return false;
    }
    return true;
}

// Puts the child fully in place, with parent, order, opacity and colour, before its onEnter runs,
// so that the handler sees the final state. The child is appended whatever its z order; the sort
// waits until sortAllChildren runs.
void Node::insertChild(Node* child, int localZOrder)
{
    children_.emplace_back(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++gNextArrival;
    // The local matrix has not changed, but the parent has, so the next visit must compute the
    // combined matrix again and flag the subtree.
    child->markTransformDirty();
    reorderDirty_ = true;
    if (cascadeOpacity_) {
        child->updateDisplayedOpacity(displayedOpacity_);
    }
    if (cascadeColor_) {
        child->updateDisplayedColor(displayedColor_);
    }
    if (running_) {
        // onEnter may remove the child again and with it the reference in children_; this one
        // keeps it alive for the check that follows.
        const RefPtr<Node> keep(child);
        child->onEnter();
        // If this node's own transition is still running, the child is told later, by this node's
        // onEnterTransitionDidFinish.
        if (transitionFinished_ && child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (child && it != children_.end()) {
        detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
    }
}

// Takes the child through exit and cleanup while it still has its parent, then unlinks it. Without
// cleanup its timers and actions are only paused by onExit, and they go on when the child is added
// to a running node again.
void Node::detachChild(size_t index, bool cleanup)
{
    // Holds the child to the end of the function, since children_ may have the last other
    // reference.
    const RefPtr<Node> child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The exit handlers may have moved things around: find the child again.
    const auto it = std::find(children_.begin(), children_.end(), child);
    // When a handler has already removed the child, or given it to another parent, there is
    // nothing left to unlink.
    if (it != children_.end() && child->parent_ == this) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // A child that an exit handler adds during the loop is not in the snapshot and stays.
    forEachChildSnapshot(children_, this, [&](Node* child) { removeChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) {
        // This node may be freed by the time the call returns, so nothing of it may be used
        // afterwards.
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const
{
    // Among children with the same tag the first in the current order is found, and a sort can
    // change which one that is.
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    // Null when the topmost ancestor is not a Scene, as in a tree that has not been added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this) {
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival number even for an unchanged z order: with A, B and C all at 0, reordering A
    // to 0 gives B, C, A.
    child->orderOfArrival_ = ++gNextArrival;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::sortAllChildren()
{
    if (!reorderDirty_) {
        return;
    }
    // std::sort does not keep equal elements in order, so the arrival number settles ties.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// --- geometry ---

void Node::markTransformDirty()
{
    // Two flags for two readers: transformDirty_ is cleared as soon as anyone asks for the local
    // matrix, while transformUpdated_ lasts until the next visit, so drawing still learns of a
    // change that a query has already absorbed.
    transformDirty_ = true;
    transformUpdated_ = true;
}

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    // The anchor in points depends on the size, so a resize moves the content and needs a new
    // matrix as well as its own flag.
    contentSizeDirty_ = true;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    skewY_ = degrees;
    markTransformDirty();
}

bool Node::isVisibleInTree() const
{
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// --- transforms ---

const Mat4& Node::getNodeToParentTransform() const
{
    if (transformDirty_) {
        const Vec2 anchor = getAnchorPointInPoints();
        // Take a size of 100 by 40, an anchor of (0.5, 0.5), a position of (10, 10) and no scale
        // or turn. Normally the translation becomes (-40, -10), which puts the node's centre on
        // the position; with the anchor ignored it becomes (10, 10), which puts the node's origin
        // there.
        const Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
        transform_ = Mat4::affine(origin, rotation_, scaleX_, scaleY_, skewX_, skewY_);
        // Scale and turn about the anchor: move the anchor to the origin first.
        float* m = transform_.m;
        m[12] -= m[0] * anchor.x + m[4] * anchor.y;
        m[13] -= m[1] * anchor.x + m[5] * anchor.y;
        transformDirty_ = false;
    }
    return transform_;
}

Mat4 Node::getNodeToWorldTransform() const
{
    Mat4 result = getNodeToParentTransform();
    // Built from the local matrices and not from modelViewTransform_, which is only as fresh as
    // the last visit, so the result also holds for changes made since then.
    for (const Node* p = parent_; p; p = p->parent_) {
        result = p->getNodeToParentTransform() * result;
    }
    return result;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor: in a node of 100 by 40 anchored at its centre, the point (50, 20)
    // becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // Without a touch the answer is zero, which a caller cannot tell from a touch at the node's
    // origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const
{
    const Mat4& t = getNodeToParentTransform();
    // All four corners are needed, as a turn or a negative scale can make any of them the extreme
    // one. The box is in the parent's space and leaves out the children.
    const Vec2 corners[] = {t.transformPoint(Vec2(0.f, 0.f)), t.transformPoint(Vec2(contentSize_.width, 0.f)),
                            t.transformPoint(Vec2(0.f, contentSize_.height)),
                            t.transformPoint(Vec2(contentSize_.width, contentSize_.height))};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

// --- opacity and colour ---

void Node::setOpacity(uint8_t opacity)
{
    realOpacity_ = opacity;
    // A parent that does not cascade counts as fully opaque, so 255 leaves the node with its own
    // value.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The product is computed as an int and rounded down: 128 under a parent at 128 gives 16384 /
    // 255, so 64. The result goes on to the children only while this node cascades.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    updateColor();
    if (cascadeOpacity_) {
        for (const auto& child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    cascadeOpacity_ = enabled;
    for (const auto& child : children_) {
        // Turning the cascade off hands the children 255, which brings back their own opacity
        // instead of leaving the last mixed one.
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
    }
}

void Node::setColor(const Color3B& color)
{
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // White leaves a channel as it is; otherwise the result rounds down, so 200 under 100 gives
    // 78.
    auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    displayedColor_ = {mix(realColor_.r, parentColor.r), mix(realColor_.g, parentColor.g),
                       mix(realColor_.b, parentColor.b)};
    updateColor();
    if (cascadeColor_) {
        for (const auto& child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    cascadeColor_ = enabled;
    for (const auto& child : children_) {
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
    }
}

// --- life in the running scene ---

void Node::onEnter()
{
    // Running first: a child added from here on enters through addChild, exactly once.
    running_ = true;
    forEachChildSnapshot(children_, this, [](Node* child) {
        // A child that a sibling's handler removed and added again has already entered through
        // insertChild.
        if (!child->running_) {
            child->onEnter();
        }
    });
    // Timers and actions added before the node was running were registered as paused; this starts
    // them, after the children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the children are told, so that a child added by one of their handlers gets its
    // call from insertChild.
    transitionFinished_ = true;
    forEachChildSnapshot(children_, this, [](Node* child) {
        if (child->running_ && !child->transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExitTransitionDidStart()
{
    forEachChildSnapshot(children_, this, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pause();
    // Cleared before the children exit, so that a child added by an exit handler does not enter a
    // node that is leaving.
    running_ = false;
    transitionFinished_ = false;
    forEachChildSnapshot(children_, this, [](Node* child) {
        if (child->running_) {
            child->onExit();
        }
    });
}

void Node::cleanup()
{
    // Stopping the actions may drop the last reference to this node.
    const RefPtr<Node> keep(this);
    // Only actions and timers go here; event listeners and notification observers stay until the
    // destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSnapshot(children_, this, [](Node* child) { child->cleanup(); });
}

// --- drawing ---

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags)
{
    uint32_t flags = parentFlags;
    if (transformUpdated_) {
        flags |= kFlagTransformDirty;
    }
    if (contentSizeDirty_) {
        flags |= kFlagContentSizeDirty;
    }
    // Bit for bit, so that a product is kept only where it would come out the same.
    if (transformUpdated_ || std::memcmp(&parentTransform, &lastParentTransform_, sizeof(Mat4)) != 0) {
        // Comparing the matrices also catches a parent that moved while this node was hidden, when
        // visit returned early and the parent's flag went by unseen.
        modelViewTransform_ = parentTransform * getNodeToParentTransform();
        lastParentTransform_ = parentTransform;
    }
    transformUpdated_ = false;
    contentSizeDirty_ = false;
    return flags;
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Hides the whole subtree. The dirty flags are left pending until the node is visited while
    // visible.
    if (!visible_) {
        return;
    }
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    size_t i = 0;
    // Children below zero are drawn before the node, the rest after it: with z orders -1, 0 and 2
    // the order is -1, the node, 0, 2. The loops walk children_ itself and not a snapshot, so
    // drawing must not add or remove children here.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, modelViewTransform_, flags);
    }
    draw(renderer, modelViewTransform_, flags);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, modelViewTransform_, flags);
    }
}

void Node::draw(Renderer& /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action) {
        logWarn(kTag, "runAction: no action");
        return nullptr;
    }
    // Outside a running scene the action is added paused, and resume in onEnter sets it going.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action)
{
    getActionManager()->removeAction(action);
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::startTimer(TimerCallback callback, float interval, unsigned repeat, float delay,
                      const std::string& key)
{
    // The timer captures a plain pointer, so it does not keep the node alive; cleanup and the
    // destructor unschedule it.
    getScheduler()->schedule(
        [this, callback = std::move(callback)](float dt) {
            // The callback may remove the node from its parent, so the node is held until the
            // callback returns.
            const RefPtr<Node> keep(this);
            callback(dt);
        },
        this, interval, repeat, delay, !running_, key);
}

void Node::schedule(TimerCallback callback, const std::string& key)
{
    startTimer(std::move(callback), 0.f, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key)
{
    startTimer(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    startTimer(std::move(callback), interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key)
{
    startTimer(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // With a priority above INT_MIN, where the Director puts the action manager, update sees what
    // this frame's actions have already changed.
    getScheduler()->scheduleUpdate(
        [this](float dt) {
            const RefPtr<Node> keep(this);
            update(dt);
        },
        this, priority, !running_);
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::pause()
{
    // This reaches only the node itself; onExit and onEnter walk the children to pause and resume
    // a whole subtree.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

Scheduler* Node::getScheduler() const
{
    // Creates a director when there is none, which is why the destructor does not go through these
    // getters.
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const
{
    return Director::getInstance()->getEventDispatcher();
}

} // namespace k2d
