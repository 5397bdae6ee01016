/*
 * Drives a node from scene entry to exit and turns a loaded layout into clickable, localised
 * widgets. onEnter reads the listener and update flags before it runs the hooks, so a listener
 * flag set inside a hook counts only from the next entry. Binding goes from bind through
 * analysisNode to loadMapNode, which fills mNodeMap, and then to prepare, which routes clicks to
 * onBtnPreClicked and on to onBtnClicked. Handlers may remove the node, so the touch, key, click
 * and notification entry points hold a reference to it until they return.
 */
#include "framework/ui/BasicNode.h"

#include <vector>

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/qvlib.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "layout/LayoutInfo.h"
#include "layout/RelativeLayout.h"
#include "scene/Director.h"
#include "widgets/Button.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

// Right-to-left languages draw bound texts in the system's font, which has their glyphs.
constexpr const char* kRtlFontName = "Arial";

bool usesRtlFont()
{
    const int code = MultiLanguageManager::getInstance()->getCurLanguageType();
    return code == MultiLanguageManager::kArabic || code == MultiLanguageManager::kFarsi;
}

} // namespace

BasicNode::BasicNode() = default;
BasicNode::~BasicNode() = default;

void BasicNode::onEnter()
{
    Node::onEnter();
    if (mTouchListenerOn)
        addTouchListener();
    if (mKeyboardListenerOn)
        addKeyboardListener();
    if (mUpdateScheduled)
        scheduleUpdate();
    initListener();
    initData();
    initView();
}

void BasicNode::onExit()
{
    // Keeps the object valid to the end of the method even if a step below drops the last other
    // reference.
    const RefPtr<Node> keep(this);
    unscheduleUpdate();
    unscheduleAllCallbacks();
    stopAllActions();
    NotificationCenter::getInstance().removeAllObservers(this);
    removeTouchListener();
    Node::onExit();
}

void BasicNode::update(float dt)
{
    Node::update(dt);
    // May end slightly below zero, which isPauseTouch reads as over. An update override has to
    // call this one, or the countdown stands still.
    if (mPauseTouchTime > 0.f)
        mPauseTouchTime -= dt;
}

void BasicNode::toPauseTouch(float seconds)
{
    // The flag stays set after an exit, so the next onEnter schedules updates again.
    if (!mUpdateScheduled) {
        mUpdateScheduled = true;
        scheduleUpdate();
    }
    // Replaces the time left and does not add to it: 0.5 given while 2 s remain shortens the pause
    // to 0.5 s.
    mPauseTouchTime = seconds;
}

// --- listeners ---

void BasicNode::observeKeepingAlive(const char* name, std::function<void(Ref*)> handler)
{
    NotificationCenter::getInstance().addObserver(this, name,
                                                  [this, handler = std::move(handler)](Ref* payload) {
                                                      const RefPtr<Node> keep(this);
                                                      handler(payload);
                                                  });
}

void BasicNode::addTouchListener()
{
    if (mTouchListener)
        return;
    auto* listener = EventListenerTouchOneByOne::create();
    // Read once here; a later change of mSwallowTouches has no effect until the listener is
    // removed and added again.
    listener->setSwallowTouches(mSwallowTouches);
    // A handler may close this node; it lives until the handler returns.
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        const RefPtr<Node> keep(this);
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) {
        const RefPtr<Node> keep(this);
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) {
        const RefPtr<Node> keep(this);
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        const RefPtr<Node> keep(this);
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    mTouchListener = listener;
}

void BasicNode::addKeyboardListener()
{
    if (mKeyboardListener)
        return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode code, Event* event) {
        const RefPtr<Node> keep(this);
        onKeyPressed(code, event);
    };
    listener->onKeyReleased = [this](KeyCode code, Event* event) {
        const RefPtr<Node> keep(this);
        onKeyReleased(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    mKeyboardListener = listener;
}

void BasicNode::removeTouchListener()
{
    if (!mTouchListener)
        return;
    getEventDispatcher()->removeEventListener(mTouchListener.get());
    // Cleared so that the next entry can add a new listener; addTouchListener does nothing while
    // one is held.
    mTouchListener = nullptr;
}

void BasicNode::removeKeyboardListener()
{
    if (!mKeyboardListener)
        return;
    getEventDispatcher()->removeEventListener(mKeyboardListener.get());
    mKeyboardListener = nullptr;
}

bool BasicNode::onTouchBegan(Touch* /*touch*/, Event* /*event*/)
{
    return isVisible();
}

void BasicNode::onKeyPressed(KeyCode code, Event* /*event*/)
{
    // Further presses reported while the key is held are ignored until onKeyReleased clears
    // mBackKeyDown.
    if (code != KeyCode::Back || mBackKeyDown)
        return;
    mBackKeyDown = true;
    onkeyBack();
}

void BasicNode::onKeyReleased(KeyCode code, Event* /*event*/)
{
    if (code == KeyCode::Back)
        mBackKeyDown = false;
}

// --- layout binding ---

void BasicNode::bindViewCsb(const std::string& csb)
{
    bind(csb, true);
}

void BasicNode::bindNodeCsb(const std::string& csb)
{
    bind(csb, false);
}

void BasicNode::bind(const std::string& csb, bool fitToScreen)
{
    mCsbName = csb;
    Node* root = CSBManager::getInstance()->createNode(csb);
    if (!root)
        return;
    root->setAnchorPoint({0.5f, 0.5f});
    if (fitToScreen) {
        const Size visible = Director::getInstance()->getVisibleSize();
        // The root takes the visible size before doRelativeLayout runs on it, and the centre
        // anchor set above makes the half-size position centre it.
        root->setContentSize(visible);
        doRelativeLayout(root);
        root->setPosition(visible.width / 2, visible.height / 2);
    } else {
        root->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    mRootNode = root;
    addChild(root, root->getLocalZOrder());
    analysisNode(root, "");
}

void BasicNode::analysisNode(Node* root, const std::string& /*prefix*/)
{
    // Only the latest root is indexed. The map holds raw pointers, so a node that has been
    // destroyed must not be looked up afterwards.
    mNodeMap.clear();
    mNodeMap.max_load_factor(1.f);
    loadMapNode(root, mNodeMap, "");
    // Only named nodes are in the map, so a button without a name is not wired.
    for (const auto& [path, node] : mNodeMap)
        prepare(node);
}

void BasicNode::loadMapNode(Node* node, NodeMap& map, const std::string& prefix)
{
    if (!node)
        return;
    const std::vector<RefPtr<Node>> children = node->getChildren();
    for (const RefPtr<Node>& child : children) {
        const std::string path = prefix + child->getName();
        // Siblings with the same name share a path and the last one wins, so the earlier ones are
        // neither found through the map nor wired. An unnamed child gets no entry, but its named
        // children do: under "root", an unnamed panel holding "btn" gives "root//btn".
        if (!child->getName().empty())
            map[path] = child.get();
        if (child->getChildrenCount() > 0)
            loadMapNode(child.get(), map, path + "/");
    }
}

void BasicNode::prepare(Node* node)
{
    const std::string type = node->getDescription();
    if (type == "Label") {
        auto* text = dynamic_cast<Text*>(node);
        if (!text)
            return;
        if (usesRtlFont())
            text->setFontName(kRtlFontName);
        const std::string& key = LayoutInfo::customPropertyOf(node);
        if (!key.empty())
            text->setString(getLocalString(key.c_str()));
        return;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget)
        return;
    if (type == "Button") {
        auto* button = static_cast<Button*>(widget);
        // The button's own press effects are switched off so that setWidgetTouchEffect alone
        // scales it.
        button->setPressedActionEnabled(false);
        button->setZoomScale(0.f);
    } else if (!((type == "ImageView" || type == "Layout") && widget->isTouchEnabled())) {
        return;
    }
    widget->addClickEventListener([this](Ref* sender) { onBtnPreClicked(dynamic_cast<Node*>(sender)); });
    qvlib::setWidgetTouchEffect(widget, kPressScaleDelta);
}

k2d::Node* BasicNode::findChildByName(const std::string& path, Node* from)
{
    if (!from || path.empty())
        return nullptr;
    Node* node = from;
    for (const std::string& name : qvlib::str_Split(path, "/")) {
        Node* next = nullptr;
        // Takes the first child with the name, unlike mNodeMap, which keeps the last. The search
        // starts at the children of from, so the path leaves out from's own name.
        for (const RefPtr<Node>& child : node->getChildren()) {
            if (child->getName() == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

// --- conveniences ---

void BasicNode::onBtnPreClicked(Node* sender)
{
    if (!sender)
        return;
    const RefPtr<Node> keep(this);
    Audio::getInstance()->playClickEffect();
    onBtnClicked(sender);
}

void BasicNode::delayTodo(float seconds, std::function<void()> fn)
{
    // The call is an action on this node, so any stopAllActions on it cancels the call too.
    runAction(sequence(delay(seconds), callFunc([fn = std::move(fn)] {
                           if (fn)
                               fn();
                       })));
}
