/*
 * Carries the state, touch handling, look and copying that the UI widgets share. The touch
 * listener forwards to the virtual onTouch methods, which keep highlighted_ up to date, tell the
 * nearest scroll container and run the callbacks. highlighted_, enabled_ and bright_ together
 * choose the look in updateLook. The renderers are not in the child list, so drawing, opacity,
 * colour and program are passed on to them by hand. clone makes a fresh instance, copies the state
 * in a fixed order and then copies the children recursively.
 */
#include "widgets/Widget.h"

#include <algorithm>

#include "core/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "layout/LayoutSpec.h"
#include "render/ShaderProgram.h"
#include "widgets/NodeCloner.h"

namespace k2d {

namespace {

constexpr const char* kTag = "Widget";

// Node levels of the clone being made; the outermost clone checks the whole tree once.
thread_local int cloneLevel = 0;

// Counts one clone level for the length of a scope, so an early return takes it back too.
struct CloneLevel {
    CloneLevel() { ++cloneLevel; }
    ~CloneLevel() { --cloneLevel; }
    CloneLevel(const CloneLevel&) = delete;
    CloneLevel& operator=(const CloneLevel&) = delete;
};

void copyNodeState(const Node& from, Node& to)
{
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setIgnoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
    to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setRotation(from.getRotation());
    to.setSkewX(from.getSkewX());
    to.setSkewY(from.getSkewY());
    to.setVisible(from.isVisible());
    to.setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    to.setCascadeColorEnabled(from.isCascadeColorEnabled());
    to.setOpacity(from.getOpacity());
    to.setColor(from.getColor());
    // The copy shares the original's user object, which is where cloneTree looks for the
    // NodeCloner, so a copied plain node can be cloned again.
    to.setUserObject(from.getUserObject());
}

// A copy of a child and its subtree, or null when the child cannot be copied.
Node* cloneTree(const Node& original)
{
    if (const auto* widget = dynamic_cast<const Widget*>(&original))
        return widget->clone();
    // A plain node is copied only through a NodeCloner kept as its user object; without one it is
    // left out with its whole subtree, widgets included.
    const auto* cloner = dynamic_cast<const NodeCloner*>(original.getUserObject());
    Node* copy = cloner ? cloner->cloneNode(original) : nullptr;
    if (!copy)
        return nullptr;
    copyNodeState(original, *copy);
    for (const auto& child : original.getChildren()) {
        if (Node* childCopy = cloneTree(*child))
            copy->addChild(childCopy, child->getLocalZOrder());
    }
    return copy;
}

} // namespace

Widget* Widget::create()
{
    return makeNode<Widget>();
}

Widget::Widget() = default;

Widget::~Widget()
{
    // The listener's lambdas hold a bare this, so a registered listener must leave the dispatcher
    // before the widget is gone.
    if (touchListener_ && touchListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->removeEventListener(touchListener_.get());
    }
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher)
        return;
    if (!enabled) {
        if (touchListener_)
            dispatcher->removeEventListener(touchListener_.get());
        touchListener_ = nullptr;
        touchListenerTyped_ = nullptr;
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches_);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    touchListener_ = listener;
    touchListenerTyped_ = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    if (touchListenerTyped_)
        touchListenerTyped_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        highlighted_ = false;
    updateLook();
}

void Widget::setBright(bool bright)
{
    bright_ = bright;
    updateLook();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    updateLook();
}

void Widget::updateLook()
{
    // Disabled wins over pressed: a highlighted widget that is not bright still shows the disabled
    // look.
    if (!bright_ || !enabled_)
        onPressStateChangedToDisabled();
    else if (highlighted_)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // In node space the box starts at (0, 0) whatever the widget's position, scale or rotation.
    // With a size of 100 by 40, the local point (120, 10) misses.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        // Plain nodes and widgets that do not clip are passed over. The walk goes on to the root,
        // since an outer clip can cut away what an inner one shows.
        const auto* widget = dynamic_cast<const Widget*>(parent);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint))
            return false;
    }
    return true;
}

Widget* Widget::getScrollParent() const
{
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(parent); widget && widget->isScrollContainer())
            return widget;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/)
{
    const Vec2 point = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(point) ||
        !isClippingParentContainsPoint(point))
        return false;
    // The scroll container and the callbacks run other code that may drop the last reference to
    // this widget; keep holds it until the method ends.
    RefPtr<Widget> keep(this);
    touchBeganPosition_ = point;
    setHighlighted(true);
    if (propagateTouches_) {
        if (Widget* scroll = getScrollParent())
            scroll->interceptTouchEvent(TouchEventType::Began, this, touch);
    }
    pushTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    const Vec2 point = touch->getLocation();
    // Sliding off clears the highlight and sliding back sets it again. This comes before the
    // scroll container is told, so that a cancelTouch from there has the last word on this move.
    setHighlighted(hitTest(point) && isClippingParentContainsPoint(point));
    if (propagateTouches_) {
        if (Widget* scroll = getScrollParent())
            scroll->interceptTouchEvent(TouchEventType::Moved, this, touch);
    }
    pushTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    if (propagateTouches_) {
        if (Widget* scroll = getScrollParent())
            scroll->interceptTouchEvent(TouchEventType::Ended, this, touch);
    }
    // Read after the scroll container had its chance to cancel and before the highlight is
    // cleared. A finger lifted off the widget thus reports Canceled and gives no click.
    const bool clicked = highlighted_;
    setHighlighted(false);
    if (!clicked) {
        pushTouchEvent(TouchEventType::Canceled);
        return;
    }
    pushTouchEvent(TouchEventType::Ended);
    // The touch callback for Ended has just run and may have disabled the widget, so the state is
    // checked again.
    if (clickCallback_ && isEnabled()) {
        const ClickCallback callback = clickCallback_; // the handler may replace it
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    if (propagateTouches_) {
        if (Widget* scroll = getScrollParent())
            scroll->interceptTouchEvent(TouchEventType::Canceled, this, touch);
    }
    setHighlighted(false);
    pushTouchEvent(TouchEventType::Canceled);
}

void Widget::cancelTouch()
{
    // Without a highlight there is no press to end, so a second call in a row reports nothing.
    if (!highlighted_)
        return;
    setHighlighted(false);
    pushTouchEvent(TouchEventType::Canceled);
}

void Widget::interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}

void Widget::pushTouchEvent(TouchEventType type)
{
    if (touchCallback_) {
        // The copy is what runs, so a handler may replace touchCallback_ without destroying the
        // function it is in.
        const TouchCallback callback = touchCallback_;
        callback(this, type);
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    ignoreSize_ = ignore;
    updateContentSizeFromRenderer();
}

void Widget::updateContentSizeFromRenderer()
{
    if (ignoreSize_)
        setContentSize(getVirtualRendererSize());
}

void Widget::setContentSize(const Size& size)
{
    // Compared before the base call overwrites the old size. Setting the same size again does not
    // reach onSizeChanged, so the look is not laid out for nothing.
    const bool changed = !(size == getContentSize());
    Node::setContentSize(size);
    if (changed)
        onSizeChanged();
}

void Widget::addRenderer(Node* renderer)
{
    if (!renderer)
        return;
    renderers_.emplace_back(renderer);
    if (program_)
        ProgramHolder::setProgramOf(renderer, program_.get());
    // Later updates reach the renderers only when the widget's own values are updated, so a new
    // one takes the current values now.
    renderer->updateDisplayedOpacity(getDisplayedOpacity());
    renderer->updateDisplayedColor(getDisplayedColor());
}

void Widget::removeRenderer(Node* renderer)
{
    std::erase_if(renderers_, [&](const RefPtr<Node>& r) { return r.get() == renderer; });
}

void Widget::setProgram(ShaderProgram* program)
{
    program_ = program;
    for (const auto& look : renderers_)
        ProgramHolder::setProgramOf(look.get(), program);
}

void Widget::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    // The renderers are not children, so they are visited here, in the order they were added and
    // with the widget's transform.
    for (const auto& look : renderers_)
        look->visit(renderer, transform, flags);
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    for (const auto& look : renderers_)
        look->updateDisplayedOpacity(getDisplayedOpacity());
}

void Widget::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (const auto& look : renderers_)
        look->updateDisplayedColor(getDisplayedColor());
}

Widget* Widget::createCloneInstance() const
{
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget* /*model*/) {}

void Widget::copyProperties(const Widget* model)
{
    copyNodeState(*model, *this);
    // The size mode goes before copySpecialProperties, so that a size update made there already
    // follows the model's mode.
    ignoreSize_ = model->ignoreSize_;
    setSwallowTouches(model->swallowTouches_);
    propagateTouches_ = model->propagateTouches_;
    copySpecialProperties(model);
    setTouchEnabled(model->touchEnabled_);
    setProgram(model->program_.get());
    // Assigned directly, because setEnabled refreshes the look right after and reads it.
    bright_ = model->bright_;
    setEnabled(model->enabled_);
    // The copy's size is the model's even where its look would adapt differently.
    Node::setContentSize(model->getContentSize());
    // Node::setContentSize bypasses the widget's override, so the layout hook has to be called by
    // hand.
    onSizeChanged();
}

bool Widget::nestsDeeperThan(int levels) const
{
    // An explicit stack keeps the check itself from overrunning the call stack on a very deep
    // tree. This widget is level 1, so with levels = 2 a grandchild, at level 3, gives true.
    std::vector<std::pair<const Node*, int>> pending{{this, 1}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        if (level > levels)
            return true;
        const auto* widget = dynamic_cast<const Widget*>(node);
        for (const auto& child : widget ? widget->getCloneChildren() : node->getChildren())
            pending.emplace_back(child.get(), level + 1);
    }
    return false;
}

Widget* Widget::clone() const
{
    // Only the outermost call measures the tree; the clones that cloneTree starts for descendants
    // find cloneLevel above 0 and skip it.
    if (cloneLevel == 0 && nestsDeeperThan(kMaxLayoutDepth)) {
        logError(kTag, "\"%s\" is not cloned: its children nest deeper than %d levels", getName().c_str(),
                 kMaxLayoutDepth);
        return nullptr;
    }
    const CloneLevel nested;
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    for (const auto& child : getCloneChildren()) {
        if (Node* childCopy = cloneTree(*child))
            copy->addChild(childCopy, child->getLocalZOrder());
    }
    return copy;
}

} // namespace k2d
