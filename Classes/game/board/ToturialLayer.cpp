/*
 * Draws a dark layer through an inverted stencil, so the holes cut in it stay bright, and loops a
 * hand animation over them. The aiming methods take world coordinates, store the windows, clear
 * and recut the stencil, and then start the hand or a growing circle. The touch listener tests
 * against the stored first window, not the stencil, so the two must be changed together when the
 * touchable area is to follow the picture. init builds the nodes and the listener, while onEnter
 * and onExit register and remove that listener.
 */
#include "game/board/ToturialLayer.h"

#include "actions/Actions.h"
#include "game/board/ClippingNodeEx.h"
#include "game/board/ShowTo.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "render/LayerColor.h"
#include "render/Scale9Sprite.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"

using namespace k2d;

namespace {

constexpr const char* kHandFrame = "img/game/guide_hand.png";
constexpr const char* kLightFrame = "img/game/guide_light.png";
constexpr uint8_t kDarkOpacity = 100;
constexpr float kLightMargin = 30.f;
constexpr float kLightFade = 0.6f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kTapSeconds = 0.33f;
constexpr float kTapTilt = 20.f;
constexpr float kMirrorReach = 120.f;
const Vec2 kTapOffset(135.f, -72.f);
// Over the dark clip: the two lights, and the hand over them.
constexpr int kLightZ = 1;
constexpr int kHandZ = 2;

Vec2 centreOf(const Rect& r)
{
    return Vec2(r.getMidX(), r.origin.y + r.size.height / 2);
}

} // namespace

ToturialLayer* ToturialLayer::create()
{
    return makeNode<ToturialLayer>();
}

ToturialLayer::~ToturialLayer() = default;

bool ToturialLayer::init()
{
    if (!Node::init())
        return false;
    const Size screen = Director::getInstance()->getVisibleSize();
    setContentSize(screen);
    mClip = ClippingNodeEx::create();
    // Inverted, the clip shows its child everywhere except inside the cut shapes. The lights and
    // the hand are children of this layer instead, or they would vanish inside the windows.
    mClip->setInverted(true);
    addChild(mClip);
    mDark = LayerColor::create(Color4B{0, 0, 0, kDarkOpacity}, screen.width, screen.height);
    mClip->addChild(mDark);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (SpriteFrame* light = frames.getSpriteFrameByName(kLightFrame)) {
        for (Scale9Sprite** slot : {&mLight1, &mLight2}) {
            *slot = Scale9Sprite::createWithSpriteFrame(light);
            (*slot)->setVisible(false);
            (*slot)->setCascadeOpacityEnabled(true);
            addChild(*slot, kLightZ);
        }
    }
    if (SpriteFrame* hand = frames.getSpriteFrameByName(kHandFrame)) {
        mHand = Sprite::createWithSpriteFrame(hand);
        mHand->setVisible(false);
        addChild(mHand, kHandZ);
    }
    auto* listener = EventListenerTouchOneByOne::create();
    // With swallowing off, a claimed touch still travels on to later listeners. Blocking is done
    // by stopPropagation alone, for touches outside the first window.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        // A hidden overlay declines the touch before the window test, so it blocks nothing beneath
        // it.
        if (!isVisibleInTree())
            return false;
        const Vec2 at = touch->getLocation();
        if (mFirstWindow.containsPoint(at)) {
            if (mHand) {
                mHand->stopAllActions();
                mHand->setVisible(false);
            }
        } else {
            event->stopPropagation();
        }
        return true;
    };
    listener->onTouchEnded = [](Touch*, Event*) {};
    // The reference held here keeps the listener alive between onExit and a later onEnter, which
    // registers the same object again.
    mListener = listener;
    return true;
}

void ToturialLayer::onEnter()
{
    Node::onEnter();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mListener.get(), this);
}

void ToturialLayer::onExit()
{
    getEventDispatcher()->removeEventListener(mListener.get());
    Node::onExit();
}

// Only the origin is converted and the size is copied, so this holds as long as the clip is
// neither scaled nor rotated against the world.
Rect ToturialLayer::toClip(const Rect& world) const
{
    const Vec2 origin = mClip->convertToNodeSpace(world.origin);
    return Rect(origin, world.size);
}

void ToturialLayer::cutRect(const Rect& world)
{
    const Rect r = toClip(world);
    mClip->addHoldSize(r.origin, r.size);
}

void ToturialLayer::cutCircle(const Vec3& world)
{
    mClip->addHoldRadius(mClip->convertToNodeSpace(Vec2(world.x, world.y)), world.z);
}

void ToturialLayer::showLight(Scale9Sprite* light, const Rect& world)
{
    if (!light)
        return;
    light->setPosition(convertToNodeSpace(centreOf(world)));
    // The light is larger than its window by the margin: a window 100 wide gets a light 130 wide.
    light->setPreferredSize(Size(world.size.width + kLightMargin, world.size.height + kLightMargin));
    light->setVisible(true);
    light->setOpacity(0);
    light->stopAllActions();
    light->runAction(fadeIn(kLightFade));
}

void ToturialLayer::doTouchMoveing(const Rect& from, const Rect& to)
{
    mFirstWindow = from;
    mSecondWindow = to;
    mClip->clear();
    cutRect(from);
    cutRect(to);
    showLight(mLight1, from);
    showLight(mLight2, to);
    showHandMoveing(centreOf(from), centreOf(to));
}

void ToturialLayer::doTouchMoveing(const Vec3& from, const Vec3& to)
{
    // The circle (x, y, radius) is stored as its bounding square, so touches in the corners
    // outside the circle pass too. Centre (200, 300) with radius 50 gives origin (150, 250) and
    // side 100.
    mFirstWindow = Rect(from.x - from.z, from.y - from.z, 2 * from.z, 2 * from.z);
    mSecondWindow = Rect(to.x - to.z, to.y - to.z, 2 * to.z, 2 * to.z);
    mClip->clear();
    cutCircle(from);
    cutCircle(to);
    showHandMoveing(Vec2(from.x, from.y), Vec2(to.x, to.y));
}

// Restarts the drag loop from the stored windows without recutting the stencil. Both must have
// been set by doTouchMoveing, the one place that fills mSecondWindow.
void ToturialLayer::rePlayHand()
{
    showHandMoveing(centreOf(mFirstWindow), centreOf(mSecondWindow));
}

void ToturialLayer::doTouchPos(const Rect& window)
{
    mFirstWindow = window;
    mClip->clear();
    cutRect(window);
    showHandTouch(centreOf(window));
}

void ToturialLayer::doTouchPos(const Vec3& window)
{
    mFirstWindow = Rect(window.x - window.z, window.y - window.z, 2 * window.z, 2 * window.z);
    mClip->clear();
    cutCircle(window);
    showHandTouch(Vec2(window.x, window.y));
}

// Changes the stencil only. mFirstWindow, and with it the area where touches pass, stays as an
// earlier call left it.
void ToturialLayer::doShowPos(const Rect& window)
{
    mClip->clear();
    cutRect(window);
}

void ToturialLayer::doShowPos(const Vec2& centre, float radius, float startRadius)
{
    // The touch window takes the final radius at once, so the whole circle accepts touches while
    // the hole is still growing.
    mFirstWindow = Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    mClip->clear();
    const Vec2 at = mClip->convertToNodeSpace(centre);
    // A negative start radius asks for the full hole at once; zero or more animates it.
    if (startRadius < 0.f) {
        mClip->addHoldRadius(at, radius);
        return;
    }
    // Each ShowTo step clears the stencil, so two running together would wipe each other's hole.
    mClip->stopAllActions();
    mClip->runAction(ShowTo::create(kGrowSeconds, at, radius, startRadius));
}

void ToturialLayer::showHandTouch(const Vec2& pos)
{
    mFinish = false;
    if (!mHand)
        return;
    // Near the right edge the hand is flipped to the other side. With width 720 and x = 650, 650 +
    // 120 exceeds 720, so the offset becomes -135, the anchor 0.11 and the tilt +20.
    const bool mirror = pos.x + kMirrorReach > getContentSize().width;
    const Vec2 at = convertToNodeSpace(pos) + (mirror ? Vec2(-kTapOffset.x, kTapOffset.y) : kTapOffset);
    mHand->setAnchorPoint(mirror ? Vec2(0.11f, 0.19f) : Vec2(0.89f, 0.19f));
    mHand->setFlippedX(mirror);
    mHand->setPosition(at);
    mHand->setVisible(true);
    mHand->setScale(1.f);
    mHand->setOpacity(255);
    mHand->stopAllActions();
    const float tilt = mirror ? kTapTilt : -kTapTilt;
    mHand->runAction(repeatForever(sequence(spawn(scaleTo(kTapSeconds, 0.9f), rotateTo(kTapSeconds, tilt)),
                                            spawn(scaleTo(kTapSeconds, 1.f), rotateTo(kTapSeconds, 0.f)),
                                            delay(kTapSeconds))));
}

void ToturialLayer::showHandMoveing(const Vec2& from, const Vec2& to)
{
    mFinish = false;
    if (!mHand)
        return;
    const Vec2 start = convertToNodeSpace(from);
    const Vec2 end = convertToNodeSpace(to);
    mHand->setVisible(true);
    mHand->setPosition(start);
    mHand->setAnchorPoint(Vec2(0.5f, 1.f));
    mHand->setScale(1.f);
    mHand->setOpacity(255);
    mHand->stopAllActions();
    // One loop shrinks, drags for a second, rests and fades out. Scale and position are reset
    // while the hand is invisible, so its jump back to the start is not seen.
    mHand->runAction(repeatForever(sequence(scaleTo(0.2f, 0.8f), moveTo(1.f, end), delay(1.f), fadeOut(0.5f),
                                            scaleTo(0.01f, 1.f), moveTo(0.01f, start), fadeIn(0.01f))));
}

void ToturialLayer::hideHandMoveing()
{
    if (!mHand)
        return;
    mHand->stopAllActions();
    mHand->setVisible(false);
}

void ToturialLayer::clear()
{
    mClip->clear();
}
