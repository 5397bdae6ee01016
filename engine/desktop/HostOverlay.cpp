/*
 * Draws a modal panel as a child of the running scene and reports one result through a callback.
 * show() creates the node, whose init() builds the panel and takes over the touches. It closes
 * either through answer(), called for a button or from visit() when time is up, or through
 * onExit() when the node leaves the scene; both end in finish(), and finished_ lets only the first
 * one through. Closing can release the node, so the methods that close it hold a reference to
 * themselves meanwhile.
 */
#include "desktop/HostOverlay.h"

#include <algorithm>

#include "app/Application.h"
#include "core/Clock.h"
#include "core/Color.h"
#include "core/RefPtr.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "render/DrawNode.h"
#include "render/LayerColor.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace k2d {

namespace {

// The look of the game's family: a deep teal panel with a gold edge, heavy white type.
constexpr Color4B kShade{0, 12, 14, 180};
constexpr Color4B kPanel{14, 59, 62, 245};
constexpr Color4F kEdge{0.88f, 0.69f, 0.31f, 1.f};
constexpr Color4B kButton{224, 176, 80, 255};
constexpr Color4B kText{255, 255, 255, 255};
constexpr Color4B kButtonText{40, 28, 8, 255};
constexpr const char* kFont = "Lato Black";
constexpr float kTextSize = 34.f;
constexpr float kButtonTextSize = 32.f;
constexpr float kPanelWidth = 600.f;
constexpr float kMargin = 40.f;
constexpr float kButtonHeight = 88.f;
constexpr float kButtonGap = 24.f;
constexpr float kEdgeWidth = 4.f;

} // namespace

bool HostOverlay::show(const OverlayMessage& message, Answer answer)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return false;
    HostOverlay* overlay = create(message, std::move(answer));
    if (!overlay)
        return false;
    scene->addChild(overlay, kZOrder);
    if (message.background) {
        // Records that this overlay paused the director, so that finish() resumes it exactly once
        // and leaves it alone for messages without a background.
        overlay->paused_ = true;
        Director::getInstance()->pause();
        if (Application* app = Application::getInstance())
            app->applicationDidEnterBackground();
    }
    return true;
}

HostOverlay* HostOverlay::create(const OverlayMessage& message, Answer answer)
{
    return makeNode<HostOverlay>(message, std::move(answer));
}

bool HostOverlay::init(const OverlayMessage& message, Answer answer)
{
    if (!Node::init())
        return false;
    message_ = message;
    answer_ = std::move(answer);
    build();

    // Modal: every touch stops here; a release on a button answers with it.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // The boxes are in this node's space, like the children they cover. Only the release point
        // counts, so the press may start anywhere, and a release outside the buttons leaves the
        // message open.
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        for (size_t i = 0; i < buttonBoxes_.size(); ++i) {
            if (buttonBoxes_[i].containsPoint(point)) {
                this->answer(static_cast<int>(i));
                // Nothing may touch the members after answer(), which can free this node and the
                // listener's captures with it.
                return;
            }
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void HostOverlay::build()
{
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    setContentSize(director->getWinSize());

    auto* shade = LayerColor::create(kShade, visible.width, visible.height);
    shade->setPosition(origin);
    addChild(shade);

    auto* text = Label::createWithSystemFont(message_.text, kFont, kTextSize,
                                             Size(kPanelWidth - 2 * kMargin, 0.f), TextHAlign::Center);
    text->setTextColor(kText);
    const float textHeight = text->getContentSize().height;
    const bool hasButtons = !message_.buttons.empty();
    // A text 100 high gives a panel of 100 + 80 = 180, or 180 + 128 = 308 with a row of buttons.
    const float panelHeight = textHeight + 2 * kMargin + (hasButtons ? kButtonHeight + kMargin : 0.f);
    const Vec2 centre = origin + Vec2(visible.width / 2, visible.height / 2);
    const Vec2 low = centre - Vec2(kPanelWidth / 2, panelHeight / 2);

    auto* panel = LayerColor::create(kPanel, kPanelWidth, panelHeight);
    panel->setPosition(low);
    addChild(panel);
    auto* edge = DrawNode::create(kEdgeWidth);
    edge->drawRect(low, low + Vec2(kPanelWidth, panelHeight), kEdge);
    addChild(edge);

    text->setAnchorPoint({0.5f, 1.f});
    text->setPosition(centre.x, low.y + panelHeight - kMargin);
    addChild(text);

    const auto count = static_cast<float>(message_.buttons.size());
    // Two buttons share the inner 520 less one gap: (520 - 24) / 2 = 248 each. A single one is
    // held to 260 instead of filling the row. The inner max() avoids dividing by zero when there
    // are no buttons.
    const float width =
        std::min(260.f, (kPanelWidth - 2 * kMargin - (count - 1) * kButtonGap) / std::max(count, 1.f));
    float x = centre.x - (count * width + (count - 1) * kButtonGap) / 2;
    for (const std::string& title : message_.buttons) {
        const Rect box(x, low.y + kMargin, width, kButtonHeight);
        auto* button = LayerColor::create(kButton, box.size.width, box.size.height);
        button->setPosition(box.origin);
        addChild(button);
        auto* label = Label::createWithSystemFont(title, kFont, kButtonTextSize);
        label->setTextColor(kButtonText);
        label->setPosition(box.getMidX(), box.getMidY());
        addChild(label);
        // Pushed in the order of message_.buttons, so the index of a box is the button number that
        // the answer reports.
        buttonBoxes_.push_back(box);
        x += width + kButtonGap;
    }
}

void HostOverlay::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    const RefPtr<HostOverlay> alive(this);
    const double now = Clock::steadySeconds();
    // Time counts from the first visit, not from show(), so a slow start before the first frame
    // does not shorten the message.
    if (shownAt_ < 0.0)
        shownAt_ = now;
    // A message that ran out goes before it draws: the frame must hold no command of a
    // node that is about to be freed.
    if (message_.seconds > 0.f && now - shownAt_ >= message_.seconds) {
        answer(kTimedOut);
        return;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

void HostOverlay::onExit()
{
    const RefPtr<HostOverlay> alive(this);
    Node::onExit();
    // Reports kTimedOut if the scene went away under an open message; after answer() it does
    // nothing, because finished_ is already set.
    finish(kTimedOut);
}

void HostOverlay::answer(int button)
{
    if (finished_)
        return;
    const RefPtr<HostOverlay> alive(this);
    // The result goes out before the node is removed. In the other order onExit() would come first
    // and report kTimedOut in place of the button.
    finish(button);
    removeFromParent();
}

void HostOverlay::finish(int button)
{
    if (finished_)
        return;
    // Set before any outside code runs, so a callback that leads back here cannot answer twice.
    finished_ = true;
    if (paused_) {
        paused_ = false;
        if (Application* app = Application::getInstance())
            app->applicationWillEnterForeground();
        // Resumed before the answer is given: a callback that shows another background message
        // pauses the director again, and a later resume would undo that.
        Director::getInstance()->resume();
    }
    const Answer answerNow = std::move(answer_);
    if (answerNow)
        answerNow(button);
}

} // namespace k2d
