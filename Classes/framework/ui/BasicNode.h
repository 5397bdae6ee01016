// BasicNode: the base of every widget, screen and pop-up of the game. It adds to the
// engine's node:
//   - three hooks run in order on every entry into the running scene (initListener,
//     initData, initView), and on exit the cancelling of its timers, actions, observers
//     and touch listener;
//   - an optional touch listener (modal: it claims and swallows every touch that reaches
//     the visible node) and an optional key listener with a once-per-press back key;
//   - the binding of one `.csb` layout: every named descendant is indexed by its
//     "/"-joined path ("root/btn_play"), texts that carry a string key are localised, and
//     buttons and touchable images and panels are wired to one click entry that plays the
//     click sound and passes the sender to onBtnClicked;
//   - a delayed call, a live path lookup and a touch-pause countdown.
//
// It sits between the engine's scene graph, input and layout loader and the game's
// screens; BasicLayer and BasicDialog build on it.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "core/RefPtr.h"
#include "input/KeyCode.h"
#include "scene/Node.h"

namespace k2d {
class Event;
class EventListener;
class Touch;
} // namespace k2d

class BasicNode : public k2d::Node {
public:
    using NodeMap = std::unordered_map<std::string, k2d::Node*>;
    // The press effect of wired widgets: both scales shrink by this while pressed.
    static constexpr float kPressScaleDelta = -0.05f;

    ~BasicNode() override = 0;

    // Entry hooks, in this order on every entry: observers, data, then the view.
    virtual void initListener() {}
    virtual void initData() {}
    virtual void initView() {}
    // Every click of a wired widget, after the click sound; dispatch on its name or tag.
    virtual void onBtnClicked(k2d::Node* /*sender*/) {}
    // Once per press of the back key.
    virtual void onkeyBack() {}

    // Claims every touch while the node is visible; the listener swallows what it claims.
    virtual bool onTouchBegan(k2d::Touch* touch, k2d::Event* event);
    virtual void onTouchMoved(k2d::Touch* /*touch*/, k2d::Event* /*event*/) {}
    virtual void onTouchEnded(k2d::Touch* /*touch*/, k2d::Event* /*event*/) {}
    virtual void onTouchCancelled(k2d::Touch* /*touch*/, k2d::Event* /*event*/) {}
    virtual void onKeyPressed(k2d::KeyCode code, k2d::Event* event);
    virtual void onKeyReleased(k2d::KeyCode code, k2d::Event* event);

    // Binds a layout sized to the visible screen and laid out to it, or at its own size
    // centred in this node. A layout that cannot be built changes nothing.
    virtual void bindViewCsb(const std::string& csb);
    virtual void bindNodeCsb(const std::string& csb);
    // The one click entry of wired widgets.
    virtual void onBtnPreClicked(k2d::Node* sender);
    // Calls fn after `seconds`, unless the node leaves the scene first.
    virtual void delayTodo(float seconds, std::function<void()> fn);
    // The node below `from` at a "/"-separated path of child names, walked now.
    virtual k2d::Node* findChildByName(const std::string& path, k2d::Node* from);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void addTouchListener();
    void addKeyboardListener();
    void removeTouchListener();
    void removeKeyboardListener();
    void analysisNode(k2d::Node* root, const std::string& prefix);
    void loadMapNode(k2d::Node* node, NodeMap& map, const std::string& prefix);

    // Touches should be ignored for `seconds`; subclasses ask isPauseTouch().
    void toPauseTouch(float seconds);
    [[nodiscard]] bool isPauseTouch() const { return mPauseTouchTime > 0.f; }

    // The bound layout's node at a path, as T; null when absent or of another kind.
    template <typename T = k2d::Node>
    [[nodiscard]] T* getMapNode(const std::string& path) const
    {
        const auto found = mNodeMap.find(path);
        return found == mNodeMap.end() ? nullptr : dynamic_cast<T*>(found->second);
    }
    [[nodiscard]] k2d::Node* getRootNode() const { return mRootNode; }
    [[nodiscard]] const std::string& getCsbName() const { return mCsbName; }

protected:
    BasicNode();

    // Observes `name` with a member handler; a handler may end with this node going, so
    // the node lives until it returns. The observer goes when the node leaves the scene.
    template <typename Self>
    void observe(const char* name, void (Self::*handler)(k2d::Ref*))
    {
        observeKeepingAlive(name, [self = static_cast<Self*>(this), handler](k2d::Ref* payload) {
            (self->*handler)(payload);
        });
    }
    void observeKeepingAlive(const char* name, std::function<void(k2d::Ref*)> handler);

    k2d::RefPtr<k2d::EventListener> mTouchListener;
    k2d::RefPtr<k2d::EventListener> mKeyboardListener;
    bool mTouchListenerOn = false;
    bool mSwallowTouches = true;
    bool mKeyboardListenerOn = false;
    bool mBackKeyDown = false;
    std::string mCsbName;
    k2d::Node* mRootNode = nullptr; // a child of this node
    NodeMap mNodeMap;
    bool mUpdateScheduled = false;
    float mPauseTouchTime = 0.f;

private:
    void bind(const std::string& csb, bool fitToScreen);
    void prepare(k2d::Node* node);
};
