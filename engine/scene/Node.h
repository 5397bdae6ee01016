// Node: the element of the scene graph that every drawable, widget, screen and dialog
// derives from. It owns its children, places itself in its parent's space (position,
// anchor, size, scale, rotation, skew), carries visibility, opacity and colour (passed
// down to children when cascading is on), and is the target of its actions, timers and
// scene-graph listeners, all of which wait while it is outside the running scene.
//
// Children draw in order of local z and, for equal z, in order of arrival; negative z
// draws before the node itself. A node removed from inside its own callback stays alive
// until that callback returns, because whoever calls it holds a reference.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/RefPtr.h"

namespace k2d {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Bits of `flags` in visit/draw: the node's world transform changed this frame.
    static constexpr uint32_t kFlagTransformDirty = 1u << 0;
    static constexpr uint32_t kFlagContentSizeDirty = 1u << 1;

    static Node* create();
    // Not virtual: each class's create() calls its own init(args...), which calls its
    // base's init first.
    bool init();
    Node();
    ~Node() override;

    // Type name as the layout loader and the game's binders compare it.
    [[nodiscard]] virtual std::string getDescription() const { return "Node"; }

    // --- tree ---
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    // Cleanup stops the child's actions and timers; without it they survive to re-entry.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    template <typename T>
    [[nodiscard]] T getChildByName(const std::string& name) const
    {
        return dynamic_cast<T>(getChildByName(name));
    }
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, if the root is a scene.
    [[nodiscard]] Scene* getScene() const;

    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int localZOrder);
    [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }
    // Passed to the render commands a node makes; every node of the game keeps 0.
    void setGlobalZOrder(float globalZOrder) { globalZOrder_ = globalZOrder; }
    [[nodiscard]] float getGlobalZOrder() const { return globalZOrder_; }
    // Sorts children by local z, then arrival; visit does it when needed.
    void sortAllChildren();

    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // Free slots for the game: a plain pointer and a retained object.
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }
    void setUserObject(Ref* object) { userObject_ = object; }
    [[nodiscard]] Ref* getUserObject() const { return userObject_.get(); }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    [[nodiscard]] const Vec2& getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return anchorPoint_; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    // A scene or full-screen layer places its bottom-left corner at its position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }

    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY)
    {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // The X scale; the two are equal wherever the game reads this.
    [[nodiscard]] float getScale() const { return scaleX_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    [[nodiscard]] float getSkewX() const { return skewX_; }
    [[nodiscard]] float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    // Visible, and so are all its ancestors.
    [[nodiscard]] bool isVisibleInTree() const;

    // --- transforms ---
    [[nodiscard]] const Mat4& getNodeToParentTransform() const;
    [[nodiscard]] Mat4 getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    [[nodiscard]] Mat4 getNodeToWorldTransform() const;
    [[nodiscard]] Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points measured from the anchor point.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (the box around it when rotated).
    [[nodiscard]] Rect getBoundingBox() const;

    // --- opacity and colour ---
    virtual void setOpacity(uint8_t opacity);
    [[nodiscard]] uint8_t getOpacity() const { return realOpacity_; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getColor() const { return realColor_; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Called with the parent's displayed value when it cascades.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- life in the running scene ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return running_; }

    // --- drawing ---
    // Draws the subtree: children of negative z, then this node, then the rest. Hidden
    // nodes are skipped with their subtree.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // This node alone; `transform` maps its content space to the scene's.
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags);

    // --- actions ---
    // Starts the action on this node (held paused until the node is running); returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // --- timers ---
    using TimerCallback = std::function<void(float dt)>;
    // Every frame.
    void schedule(TimerCallback callback, const std::string& key);
    // Every `interval` seconds, forever.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // Every `interval` seconds, 1 + `repeat` times, the first after `delay`.
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // Calls update(dt) every frame; lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Holds this node's actions and timers (not its children's).
    virtual void pause();
    virtual void resume();

    [[nodiscard]] Scheduler* getScheduler() const;
    [[nodiscard]] ActionManager* getActionManager() const;
    [[nodiscard]] EventDispatcher* getEventDispatcher() const;

protected:
    // Subclasses that draw colour (sprites, labels) refresh their vertices here.
    virtual void updateColor() {}
    // Recomputes the world transform and returns the flags for this node's draw.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);

    Mat4 modelViewTransform_;

private:
    [[nodiscard]] bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty();
    void startTimer(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.f;
    uint32_t orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f;
    float skewY_ = 0.f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    mutable Mat4 transform_;
    // The parent's transform the world transform was last made from: most nodes of a
    // still screen meet the same one every frame and keep their product.
    Mat4 lastParentTransform_;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;
    bool contentSizeDirty_ = true;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
};

} // namespace k2d
