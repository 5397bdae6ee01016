/*
 * Shows the stars collected towards the next power box and plays their flight, the filling of the
 * bar and the box's opening. The stored count and the prize are settled as soon as a star is
 * announced, while the picture follows later: queued stars fly to the marker, a landed wave
 * becomes pending stars, and these fill the bar one step at a time. A full bar opens the box, a
 * new box is drawn, and leftover stars go on into it. The busy flag keeps fills and openings from
 * overlapping. Data has to be initialised before the view, which reads the count and the box.
 */
#include "game/play/BoxCollectProgressView.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "actions/Tween.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "core/Scheduler.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/SendEventMgr.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/PowerBoxMgr.h"
#include "game/play/PowerNotify.h"
#include "layout/Timeline.h"
#include "render/ClippingNode.h"
#include "render/ParticleSystemQuad.h"
#include "render/Scale9Sprite.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "text/LabelAtlas.h"
#include "widgets/LoadingBar.h"

using namespace k2d;

namespace {

constexpr const char* kBarPath = "bar";
// The marker is a child of the bar, so its x is measured in the bar's own space, from 0 to the
// bar's width.
constexpr const char* kMarkerPath = "bar/star";
constexpr const char* kBoxPath = "btn_box";
constexpr const char* kKeyMarker = "update_star_marker";
constexpr const char* kKeyBubble = "_delay_box_bubble_";

constexpr int kTrailZ = 101;
constexpr int kFlyStarZ = 102;
constexpr int kOpenZ = 2;
constexpr int kLightZ = 5;
constexpr int kLastStarSound = 5;

// A star's path bows below its start, first back and then forward, by a random amount.
constexpr float kCurveDrop = 250.f;
// Each of these two offsets is multiplied by its own random whole number: a draw of 3 puts the
// first control point 150 to the left of the start, or the second 300 to the right.
constexpr float kCurveBack = 50.f;
constexpr float kCurveForward = 100.f;
constexpr int kCurveSpreadMax = 5;
constexpr float kFlightEaseRate = 0.8f;
constexpr float kFlightTurn = 365.f;

// The marker follows the filling bar.
constexpr float kMarkerInterval = 0.01f;
constexpr float kMarkerFirst = 0.05f;

// The bubble: a clipped window of 84 x 40 in which the next box's prize slides up.
constexpr float kBubbleGrow = 0.2f;
constexpr float kBubbleShrink = 0.2f;
// The row starts 50 below the window's centre, farther than half the window's height of 40, so the
// digits, 22 high, are clipped until the row rises.
constexpr float kBubbleContentDrop = 50.f;
constexpr float kBubbleContentWait = 0.2f;
constexpr float kBubbleContentRise = 0.15f;
constexpr float kBubbleAlphaThreshold = 0.95f;
const Size kBubbleWindow{84.f, 40.f};
const Rect kMaskInsets{2.f, 2.f, 2.f, 2.f};
constexpr float kBubbleIconScale = 0.4f;
constexpr int kDigitWidth = 14;
constexpr int kDigitHeight = 22;
// The slash comes just before 0 in ASCII, so an atlas that begins with it holds the slash and the
// digits in one run: in "/3" the slash is glyph 0 and the 3 is glyph 4.
constexpr char kDigitFirst = '/';
// The bubble stands on the box's centre, its tail at its bottom centre; the window sits in
// its round part, above the tail.
constexpr float kBubbleWindowY = 0.58f;
const Vec2 kBubbleTail{0.5f, 0.f};

// A node's position is given in its parent's space, so the parent does the conversion; a null node
// or one without a parent yields the origin.
Vec2 worldOf(const Node* node)
{
    const Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : Vec2();
}

} // namespace

BoxCollectProgressView* BoxCollectProgressView::create()
{
    return makeNode<BoxCollectProgressView>();
}

bool BoxCollectProgressView::init()
{
    return Node::init();
}

// The add message books and queues one star, and the start message launches all that are queued,
// so adds have to come before their start.
void BoxCollectProgressView::initListener()
{
    NotificationCenter& center = NotificationCenter::getInstance();
    center.addObserver(this, kMsgStarCollectAdd, [this](Ref* payload) { msgAddCollectStar(payload); });
    center.addObserver(this, kMsgStarCollectStart, [this](Ref* payload) { msgStartCollectStar(payload); });
    center.addObserver(this, kMsgTouchBegin, [this](Ref* payload) { msgGlobalTouchBegin(payload); });
    center.addObserver(this, kMsgToturialFinish,
                       [this](Ref* payload) { msgToturialFinishNotified(payload); });
}

void BoxCollectProgressView::setBoxInProgress(const PowerBoxInfo& box)
{
    // The whole box is kept because the prize and the bubble's count are read from it later. The
    // star count is also a divisor in the percent and remainder sums, which is a second reason it
    // may not be 0.
    mBox = box;
    // A box that needs no star would open for ever; one star is the least.
    mStarsNeeded = std::max(1, box.starsNeeded);
}

void BoxCollectProgressView::initData()
{
    GameData* data = GameData::getInstance();
    setBoxInProgress(PowerBoxMgr::getInstance()->getPowerBoxInfo(data->getUsedPowerBoxId()));
    mShownStars = data->getStarNum();
    mPendingStars = 0;
    mHasQueuedStars = false;
    mBarBusy = false;
    mStarsInFlight = 0;
    mArrivals = 0;
    mQueuedPositions.clear();
}

void BoxCollectProgressView::initView()
{
    // The layout is bound and its loop started only once; a later call keeps the root and just
    // looks up the nodes and sets the bar again.
    if (!mRootNode) {
        bindNodeCsb(kLayout);
        CSBManager::getInstance()->runLoopActionByCsb(mRootNode, kLayout);
    }
    mBar = getMapNode<LoadingBar>(kBarPath);
    mStarMarker = getMapNode(kMarkerPath);
    mBoxButton = getMapNode(kBoxPath);

    // Clamped at both ends: a negative stored count draws an empty bar, and a count above the need
    // draws a full one.
    const float shown = static_cast<float>(std::max(0, mShownStars));
    placeMarker(100.f * std::min(shown, float(mStarsNeeded)) / float(mStarsNeeded));
    if (mStarMarker)
        mStarMarker->setVisible(mShownStars > 0);

    // A stored count of a full bar or more (another table, an old install) pays out now.
    if (mShownStars >= mStarsNeeded) {
        // With 10 needed and 23 stored, two boxes are granted, 13 stars stay pending for the bar,
        // and 13 % 10 = 3 is stored. The stored count is therefore settled before the animations
        // have caught up.
        mPendingStars = mShownStars - mStarsNeeded;
        for (int full = mShownStars / mStarsNeeded; full > 0; --full)
            grantBox();
        GameData::getInstance()->setStarNum(mPendingStars % mStarsNeeded);
        closeBubble();
        // Set before the opening starts, so a wave landing meanwhile only adds to the pending
        // stars.
        mBarBusy = true;
        playOpenBoxAnim();
    }
    if (GameData::getInstance()->getIsToturialGuided())
        scheduleOnce([this](float) { showBubble(); }, kBubbleDelayAtStart, kKeyBubble);
}

void BoxCollectProgressView::placeMarker(float percent)
{
    if (mBar)
        mBar->setPercent(percent);
    // Only the x changes, since the marker slides along the bar: at 40 percent of a bar 200 wide
    // it stands at 80.
    if (mStarMarker && mBar)
        mStarMarker->setPositionX(mBar->getContentSize().width * percent / 100.f);
}

Vec2 BoxCollectProgressView::markerInThisSpace() const
{
    return convertToNodeSpace(worldOf(mStarMarker));
}

// --- collecting ---

void BoxCollectProgressView::msgAddCollectStar(Ref* payload)
{
    Vec2 where;
    if (const auto* info = dynamic_cast<const CCInfo*>(payload)) {
        where = {info->position.x, info->position.y};
    } else {
        const Size window = Director::getInstance()->getWinSize();
        where = {window.width / 2, window.height / 2};
    }
    // The star counts as in flight from this moment, before it is launched, so a star announced
    // while others are still flying joins their wave.
    mHasQueuedStars = true;
    mQueuedPositions.push_back(where);
    ++mStarsInFlight;

    GameData* data = GameData::getInstance();
    const int stored = data->getStarNum();
    // A negative stored count is taken as zero, so the first star makes it 1.
    const int n = stored < 0 ? 1 : stored + 1;
    // With 10 needed and 9 stored, n is 10: the prize is granted here and 10 % 10 = 0 is stored,
    // though the bar has yet to show this star. Leaving the screen during the flight thus costs
    // the player nothing.
    if (n == mStarsNeeded)
        grantBox();
    data->setStarNum(n % mStarsNeeded);
}

void BoxCollectProgressView::grantBox()
{
    // Only a rotate box with at least one power pays out; for another kind nothing is added and no
    // event is sent. The opening animation grants nothing itself, so this must be called once for
    // each full bar.
    if (mBox.powerKind != PowerBoxInfo::kRotatePower || mBox.powerCount < 1)
        return;
    GameData* data = GameData::getInstance();
    data->addRotateNum(mBox.powerCount);
    data->addClassicPropGet(mBox.powerCount);
    SendEventMgr::getInstance()->send_Classic_OpenBox();
}

void BoxCollectProgressView::msgStartCollectStar(Ref* /*payload*/)
{
    if (!mHasQueuedStars)
        return;
    mHasQueuedStars = false;
    for (size_t i = 0; i < mQueuedPositions.size(); ++i)
        playFlyStarAnim(static_cast<int>(i));
    // Cleared only after the loop, because playFlyStarAnim looks up its start in this list by
    // index.
    mQueuedPositions.clear();
}

void BoxCollectProgressView::playFlyStarAnim(int index)
{
    const size_t slot = static_cast<size_t>(index);
    // An index past the end gives the origin, and the test below takes the origin to mean that
    // there is no place to fly from.
    const Vec2 from = slot < mQueuedPositions.size() ? mQueuedPositions[slot] : Vec2();
    if (!mStarMarker || from == Vec2()) {
        // No flight, but the star still reaches the bar, so the wave can end.
        onStarArrived(false);
        return;
    }
    // Both ends are converted to this view's space, because the star and its trail are added as
    // its children.
    const Vec2 start = convertToNodeSpace(from);
    const Vec2 end = markerInThisSpace();
    const auto spread = [] { return float(Random::intRange(1, kCurveSpreadMax)); };
    const BezierConfig path{{start.x - kCurveBack * spread(), start.y - kCurveDrop},
                            {start.x + kCurveForward * spread(), start.y - kCurveDrop},
                            end};
    const float wait = float(index) * kStarStagger;
    // Called once for the trail and once for the star, so each gets actions of its own with the
    // same path and timing. Only the star is given an arrival callback; one on the trail as well
    // would count the star twice. The path is captured by reference, which holds because the
    // lambda is used only within this call.
    const auto flight = [&path, wait](ActionInstant* arrival) {
        return sequence(delay(wait),
                        spawn(easeInOut(bezierTo(kFlightTime, path), kFlightEaseRate),
                              rotateBy(kFlightTime, kFlightTurn)),
                        arrival, removeSelf());
    };
    if (ParticleSystemQuad* trail = ParticleSystemQuad::create(kTrailParticle)) {
        trail->setPositionType(ParticleSystemQuad::PositionType::Relative);
        trail->setPosition(start);
        addChild(trail, kTrailZ);
        trail->runAction(flight(nullptr));
    }
    Sprite* star = Sprite::createWithSpriteFrameName(kFlyStarFrame);
    if (!star) {
        onStarArrived(false);
        return;
    }
    star->setPosition(start);
    addChild(star, kFlyStarZ);
    star->runAction(flight(callFunc([this] { onStarArrived(true); })));
}

void BoxCollectProgressView::onStarArrived(bool withSound)
{
    mStarsInFlight = std::max(0, mStarsInFlight - 1);
    // Three stars in flight arrive as 1, 2 and 3; the third brings the flight count to 0 and
    // closes a wave of 3.
    ++mArrivals;
    if (withSound) {
        // The sound's number rises with each arrival of the wave and stays at 5 from the fifth
        // star on.
        const std::string sound = qvlib::str_Format(kStarSoundPattern, std::min(mArrivals, kLastStarSound));
        Audio::getInstance()->playEffect(sound);
    }
    if (mStarsInFlight > 0)
        return;
    // Copied before the reset, as the delayed callback needs this wave's size while mArrivals is
    // already counting the next one.
    const int wave = mArrivals;
    mArrivals = 0;
    // Each wave waits on its own, so a second wave within the wait loses nothing.
    runAction(sequence(delay(kWaveDelay), callFunc([this, wave] { addStep(wave); })));
    if (!mStarMarker)
        return;
    mStarMarker->setVisible(true);
    // The last wave's light is taken off first, so quick waves do not pile up lights on the
    // marker.
    mStarMarker->removeChildByName(kBarLightName);
    const Size size = mStarMarker->getContentSize();
    if (Node* light = CSBManager::getInstance()->addOnceAnim(
            kBarLightLayout, mStarMarker, {size.width / 2, size.height / 2}, kLightZ, nullptr))
        light->setName(kBarLightName);
}

// Adds a landed wave to the pending stars and starts the next fill if the bar is free. Called with
// 0 it adds nothing and only carries on with what is pending, which is how onFillEnded and
// onBoxOpened pick up the rest.
void BoxCollectProgressView::addStep(int stars)
{
    mPendingStars += stars;
    // The stars are added before this return, so a wave that lands during a fill or an opening
    // waits instead of being lost.
    if (mBarBusy || !mBar)
        return;
    mBarBusy = true;
    // A fill never goes past the current box: with 10 needed, 8 shown and 5 pending it takes 2,
    // shows 10 and leaves 3 for the next box.
    const int take = std::min(mStarsNeeded - mShownStars, mPendingStars);
    mPendingStars -= take;
    mShownStars += take;
    // Integer division rounds down, so 1 star of 3 gives 33 and 100 comes only when the shown
    // stars reach the need. onFillEnded relies on this when it compares with 100.
    const int percent = mShownStars * 100 / mStarsNeeded;
    mBar->stopAllActions();
    // A straight fill that stops at its target, a full bar included.
    const auto fill = Tween::create(float(take) * kFillPerStar, [percent](Node* target) -> Tween::Apply {
        auto* bar = static_cast<LoadingBar*>(target);
        const float from = bar->getPercent();
        return [from, percent](Node* node, float t) {
            static_cast<LoadingBar*>(node)->setPercent(from + (float(percent) - from) * t);
        };
    });
    mBar->runAction(sequence(fill, callFunc([this, percent] { onFillEnded(percent); })));
    if (mStarMarker)
        mStarMarker->setVisible(true);
    // Setting the bar's percent does not move its child, so this timer copies the fill to the
    // marker until onFillEnded stops it by its key.
    schedule(
        [this](float) {
            if (mStarMarker && mBar)
                mStarMarker->setPositionX(mBar->getPercent() * mBar->getContentSize().width / 100.f);
        },
        kMarkerInterval, Scheduler::kRepeatForever, kMarkerFirst, kKeyMarker);
}

void BoxCollectProgressView::onFillEnded(int percent)
{
    unschedule(kKeyMarker);
    // Uses the exact share and not the rounded percent: 1 star of 3 puts the marker at a third of
    // the width. It also makes up for the last timer tick, which may have come before the fill
    // ended.
    if (mStarMarker && mBar)
        mStarMarker->setPositionX(mBar->getContentSize().width * float(mShownStars) / float(mStarsNeeded));
    // The bar stays busy on this branch; onBoxOpened frees it after the new box is in place.
    if (percent == 100) {
        closeBubble();
        playOpenBoxAnim();
        return;
    }
    // Has to be cleared before addStep, which returns early while the bar is busy.
    mBarBusy = false;
    if (mPendingStars > 0)
        addStep(0);
}

// --- the box ---

void BoxCollectProgressView::playOpenBoxAnim()
{
    if (!mBoxButton)
        return;
    // The button is the payload of kMsgPowerFlyGold, so its tag carries the kind of power to
    // whoever receives the message. It has to be set before either post below.
    mBoxButton->setTag(mBox.powerKind);
    // The button is hidden while the opening animation plays at its position; onBoxOpened shows it
    // again.
    mBoxButton->setVisible(false);
    if (mStarMarker)
        mStarMarker->setVisible(false);
    // The sheet's lease is taken before the layout is built and kept in a member, so it outlasts
    // this call while the animation is playing.
    mOpenSheet.add(ResLease::sheet(kOpenSheet));
    CSBManager* layouts = CSBManager::getInstance();
    Node* animation = layouts->addCSBNode(kOpenLayout, this, convertToNodeSpace(worldOf(mBoxButton)), kOpenZ);
    // A missing layout node also leaves the timeline null, so one test below covers both failures.
    Timeline* timeline = animation ? layouts->createTimeline(kOpenLayout) : nullptr;
    Audio::getInstance()->playEffect(kOpenSound);
    if (!timeline) {
        // Without its animation the box still releases its power and makes way.
        NotificationCenter::getInstance().postNotification(kMsgPowerFlyGold, mBoxButton);
        onBoxOpened(animation);
        return;
    }
    animation->runAction(timeline);
    // Both callbacks are attached before playback starts, so neither frame can pass without its
    // handler.
    timeline->addOnceFrameCallFunc(kReleaseFrame, [this] {
        NotificationCenter::getInstance().postNotification(kMsgPowerFlyGold, mBoxButton);
    });
    timeline->setLastFrameCallFunc([this, animation] { onBoxOpened(animation); });
    timeline->gotoFrameAndPlay(0, false);
}

void BoxCollectProgressView::onBoxOpened(Node* animation)
{
    if (mBoxButton)
        mBoxButton->setVisible(true);
    if (mStarMarker)
        mStarMarker->setPositionX(0.f);
    // The shown count goes back to 0 before the next box is set, so the new bar starts empty and
    // addStep measures its room from there.
    mShownStars = 0;
    const PowerBoxInfo next = PowerBoxMgr::getInstance()->getRandomPowerBoxInfo();
    // The id is stored at once, so initData finds this same box the next time the view is set up.
    GameData::getInstance()->setUsedPowerBoxId(next.id);
    setBoxInProgress(next);
    placeMarker(0.f);
    // Freed only after the new box and the empty bar are set, because addStep divides by the new
    // need. Leftover stars start filling at once, and enough of them open this box too.
    mBarBusy = false;
    if (mPendingStars > 0)
        addStep(0);
    // Comes after setBoxInProgress, since the bubble shows the count of the box in progress.
    showBubble();
    if (animation) {
        // The timeline is calling from inside the node; it leaves once the call returns.
        animation->runAction(removeSelf());
    }
}

// --- the bubble ---

void BoxCollectProgressView::onBtnClicked(Node* sender)
{
    // Clicks from other nodes are ignored, and so is the box itself once the game is over.
    if (sender->getName() != kBoxPath || GameLayerData::getIntance()->getIsGameOver())
        return;
    // The touch that made this click has closed an open bubble already.
    const bool wasOpen = mBubbleOpenAtTouch || isBubbleOpen();
    // The flag answers for one click only. If the touch closed the bubble, the flag is true here
    // and the bubble stays closed; without it the click would find none open and show it again.
    mBubbleOpenAtTouch = false;
    if (wasOpen)
        closeBubble();
    else
        showBubble();
}

bool BoxCollectProgressView::isBubbleOpen() const
{
    // A bubble that is shrinking away carries the closing name and so counts as closed.
    return mBoxButton && mBoxButton->getChildByName(kBubbleName);
}

void BoxCollectProgressView::showBubble()
{
    if (!mBoxButton)
        return;
    // An open bubble and those still closing are all removed, so a quick second call never leaves
    // two on the button. The loop runs for each name because several may be closing at the same
    // time.
    for (const char* name : {kBubbleName, kBubbleClosingName}) {
        while (Node* old = mBoxButton->getChildByName(name))
            old->removeFromParent();
    }
    Sprite* bubble = Sprite::createWithSpriteFrameName(kBubbleFrame);
    if (!bubble)
        return;
    const Size button = mBoxButton->getContentSize();
    bubble->setName(kBubbleName);
    bubble->setAnchorPoint(kBubbleTail);
    bubble->setPosition(button.width / 2, button.height / 2);
    // Starts at a tenth of its height; with the anchor at the tail it grows upwards out of the
    // box.
    bubble->setScale(1.f, 0.1f);
    mBoxButton->addChild(bubble);
    bubble->runAction(scaleTo(kBubbleGrow, 1.f, 1.f));

    Scale9Sprite* stencil = Scale9Sprite::createWithSpriteFrameName(kBubbleMaskFrame, kMaskInsets);
    ClippingNode* window = stencil ? ClippingNode::create(stencil) : nullptr;
    // Without the mask the bubble stays up but empty.
    if (!window)
        return;
    stencil->setContentSize(kBubbleWindow);
    window->setAlphaThreshold(kBubbleAlphaThreshold);
    const Size size = bubble->getContentSize();
    window->setPosition(size.width / 2, size.height * kBubbleWindowY);
    bubble->addChild(window);

    Node* row = Node::create();
    window->addChild(row);
    float width = 0.f;
    Sprite* icon = Sprite::createWithSpriteFrameName(kBubbleIconFrame);
    if (icon) {
        icon->setScale(kBubbleIconScale);
        // The icon's content size ignores its scale, so the scaled width is worked out by hand
        // here and again when it is placed.
        width += icon->getContentSize().width * kBubbleIconScale;
        row->addChild(icon);
    }
    LabelAtlas* count = LabelAtlas::create("/" + std::to_string(mBox.powerCount), kBubbleDigits, kDigitWidth,
                                           kDigitHeight, kDigitFirst);
    if (count) {
        count->setAnchorPoint({0.5f, 0.5f});
        width += count->getContentSize().width;
        row->addChild(count);
    }
    // The icon and the count side by side, centred in the window.
    float x = -width / 2;
    if (icon) {
        // With an icon 30 wide after scaling and a count 28 wide, the row is 58 and x starts at
        // -29: the icon's centre goes to -14, x moves to 1, and the count's centre to 15.
        const float w = icon->getContentSize().width * kBubbleIconScale;
        icon->setPositionX(x + w / 2);
        x += w;
    }
    if (count)
        count->setPositionX(x + count->getContentSize().width / 2);
    row->setPositionY(-kBubbleContentDrop);
    row->runAction(sequence(delay(kBubbleContentWait), moveTo(kBubbleContentRise, Vec2())));
}

void BoxCollectProgressView::closeBubble()
{
    if (!mBoxButton)
        return;
    Node* bubble = mBoxButton->getChildByName(kBubbleName);
    if (!bubble)
        return;
    // Renamed first, so a second close finds nothing and cannot restart the shrinking. The growing
    // action is then stopped, as it would set the scale against this one.
    bubble->setName(kBubbleClosingName);
    bubble->stopAllActions();
    bubble->runAction(sequence(scaleTo(kBubbleShrink, 0.01f), removeSelf()));
}

void BoxCollectProgressView::msgGlobalTouchBegin(Ref* /*payload*/)
{
    // Read before closing, because closeBubble renames the bubble and the answer would then be
    // false each time.
    mBubbleOpenAtTouch = isBubbleOpen();
    closeBubble();
}

void BoxCollectProgressView::msgToturialFinishNotified(Ref* /*payload*/)
{
    // Brings the first bubble to a player who was still in the tutorial when initView ran and
    // skipped it.
    scheduleOnce([this](float) { showBubble(); }, kBubbleDelayAfterTutorial, kKeyBubble);
}
