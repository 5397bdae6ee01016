/*
 * Builds a centred row of goal icons and animates it through the start, play and end of a level.
 * setData hands over the counters and the spacing mode, initView turns the targets into goal nodes
 * filed under the same keys, and refresh, findIconPos and the run methods find the nodes there.
 * Key 0 is the score goal; it sets mHasScore, which changes the start flight, the counts and the
 * win animation for the whole row. setData has to come before initView, which does nothing once
 * icons exist.
 */
#include "activity/TopTargetNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actions/Actions.h"
#include "actions/Tween.h"
#include "core/RefPtr.h"
#include "framework/helper/CSBManager.h"
#include "game/board/AppRes.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr float kWideSpacing = 210.f, kNarrowSpacing = 140.f;
constexpr float kWideScale = 1.f, kNarrowScale = 0.75f;
constexpr const char* kStarParticle = "particle/gem_star_1.plist";
constexpr int kParticleZ = 10;
const Vec2 kScoreNumberAt{0.f, 5.f};
constexpr float kScoreNumberScale = 0.7f;

// A scale along the circular in-out curve (slow, quick through the middle, slow), which
// settles an arriving goal into its place; the engine's easings do not include it.
ActionInterval* scaleToCircInOut(float seconds, float to)
{
    // The start scale is read from the target, not passed in, so the tween carries on from the
    // size the node has at that moment. At t = 0.25, u is 0.5 and eased is 0.5 * (1 - sqrt(0.75)),
    // about 0.07; at t = 0.5 the two halves meet at 0.5.
    return Tween::create(seconds, [to](Node* target) -> Tween::Apply {
        const float from = target->getScale();
        return [from, to](Node* node, float t) {
            const float u = 2.f * t;
            const float eased = u < 1.f
                                    ? 0.5f * (1.f - std::sqrt(1.f - u * u))
                                    : 0.5f * (1.f + std::sqrt(std::max(0.f, 1.f - (u - 2.f) * (u - 2.f))));
            node->setScale(from + (to - from) * eased);
        };
    });
}

void setNumber(Node* num, int value)
{
    // The cast also covers a null node or one of another type; both are left alone.
    if (auto* text = dynamic_cast<TextBMFont*>(num))
        text->setString(std::to_string(value));
}

} // namespace

TopTargetNode* TopTargetNode::create()
{
    return makeNode<TopTargetNode>();
}

bool TopTargetNode::init()
{
    return Node::init();
}

TopTargetNode::~TopTargetNode() = default;

void TopTargetNode::setData(std::map<int, _GameTopData> targets, int mode)
{
    mTargets = std::move(targets);
    mMode = mode;
}

float TopTargetNode::spacing() const
{
    return mMode == kWide ? kWideSpacing : kNarrowSpacing;
}

void TopTargetNode::initView()
{
    // Built once: a later entry into the scene keeps the nodes as the counts left them.
    if (!mIcons.empty())
        return;
    const float step = spacing();
    // Centres the row on this node: three narrow goals start at (1 - 3) * 0.5 * 140 = -140 and
    // stand at -140, 0 and 140.
    float x = (1.f - float(mTargets.size())) * 0.5f * step;
    for (const auto& [key, data] : mTargets) {
        // A goal whose layout does not load gets no entry in mIcons and leaves no gap, because x
        // moves on only at the end of a pass.
        Node* goal = CSBManager::getInstance()->createNode(kGoalLayout);
        if (!goal)
            continue;
        goal->setPosition({x, 0.f});
        goal->setScale(mMode == kWide ? kWideScale : kNarrowScale);
        addChild(goal);
        Node* num = goal->getChildByName("num");
        Node* finish = goal->getChildByName("finish");
        int remaining = 0;
        if (key != 0) {
            if (SpriteFrame* frame = App_Res::cell_frame(key, false))
                for (const char* name : {"icon", "icon2"})
                    if (auto* icon = dynamic_cast<Sprite*>(goal->getChildByName(name)))
                        icon->setSpriteFrame(frame);
            // Clamped at 0, so a count past the goal shows the finish mark and not a negative
            // number.
            remaining = std::max(0, data.goal - data.collected);
        } else {
            mHasScore = true;
            remaining = data.goal;
            if (num) {
                num->setPosition(kScoreNumberAt);
                num->setScale(kScoreNumberScale);
            }
        }
        if (num) {
            setNumber(num, remaining);
            num->setVisible(remaining > 0);
        }
        if (finish)
            finish->setVisible(remaining < 1);
        mIcons[key] = goal;
        x += step;
    }
}

void TopTargetNode::refresh(int key, int count, int goal)
{
    auto found = mTargets.find(key);
    if (found == mTargets.end())
        found = mTargets.emplace(key, _GameTopData{-1, 0, 0, 0, 0}).first;
    _GameTopData& data = found->second;
    // A goal already reached ignores further counts, so its finish mark does not drop a second
    // time.
    if (data.collected >= data.goal)
        return;
    // Capped at the goal: a count of 12 for a goal of 10 is kept as 10 and leaves 0 missing.
    data.collected = std::min(count, goal);
    data.goal = goal;
    const int remaining = goal - data.collected;
    // The counters are stored before this lookup, so getTargets is up to date even for a key that
    // has no icon.
    const auto icon = mIcons.find(key);
    if (icon == mIcons.end())
        return;
    Node* node = icon->second;
    if (ParticleSystemQuad* star = ParticleSystemQuad::create(kStarParticle)) {
        star->setAutoRemoveOnFinish(true);
        star->setPosition(node->getPosition());
        addChild(star, kParticleZ);
        star->resetSystem();
    }
    Node* num = node->getChildByName("num");
    if (num)
        setNumber(num, remaining);
    // A new count can arrive during the 0.2 s bounce. Stopping it and setting the scale back makes
    // each bounce start from the same size.
    node->stopAllActions();
    node->setScale(kNarrowScale);
    node->runAction(sequence(scaleTo(0.1f, 0.95f), scaleTo(0.1f, kNarrowScale)));
    if (remaining > 0)
        return;
    if (Node* finish = node->getChildByName("finish")) {
        finish->stopAllActions();
        finish->setRotation(-12.f);
        finish->setScale(2.6f);
        finish->setVisible(true);
        finish->runAction(sequence(delay(0.05f), spawn(easeBackOut(scaleTo(7.f / 12.f, 1.f)),
                                                       easeBackOut(rotateTo(7.f / 12.f, 0.f)))));
    }
    if (num)
        num->runAction(sequence(delay(0.05f), hide()));
}

// The icons' positions are relative to this node, so they are converted to world space. A key
// without an icon gives the zero vector.
Vec2 TopTargetNode::findIconPos(int key)
{
    const auto icon = mIcons.find(key);
    if (icon == mIcons.end())
        return Vec2::ZERO;
    return convertToWorldSpace(icon->second->getPosition());
}

// Each icon fades in where it stands, waits and flies, the i-th one i / 12 s later than the first.
// The first calls done after 1/6 + 0.25 + 0.5 + 0.5 + 0.01, about 1.43 s, the second after about
// 1.51 s.
void TopTargetNode::runStart(Vec2 to, const std::function<void()>& done)
{
    const Vec2 p = convertToNodeSpace(to);
    // Without a score goal the row is centred on this node and only the height comes from the
    // target point: two icons go to x = -70 and 70. With one, the first icon flies to the point
    // itself.
    Vec2 place{mHasScore ? p.x : (1.f - float(mIcons.size())) * 0.5f * kNarrowSpacing, p.y};
    int i = 0;
    for (const auto& [key, node] : mIcons) {
        node->setOpacity(0);
        node->setScale(kNarrowScale);
        FiniteTimeAction* arrive =
            mHasScore ? static_cast<FiniteTimeAction*>(
                            sequence(spawn(scaleTo(0.25f, 1.f), moveTo(0.25f, place)), fadeOut(0.25f)))
                      : sequence(spawn(scaleTo(0.25f, 0.6f), moveTo(0.25f, place)),
                                 scaleToCircInOut(0.25f, kNarrowScale));
        node->runAction(sequence(delay(1.f / 6.f), spawn(scaleTo(0.25f, 1.f), fadeIn(0.25f)),
                                 delay(float(i) / 12.f + 0.5f), arrive, delay(0.01f), callFunc(done)));
        place.x += kNarrowSpacing;
        ++i;
    }
}

void TopTargetNode::runFinish()
{
    for (const auto& [key, node] : mIcons) {
        if (Node* num = node->getChildByName("num"))
            num->setVisible(mHasScore);
        if (Node* finish = node->getChildByName("finish"))
            finish->setVisible(false);
    }
}

void TopTargetNode::runEnded(float delaySeconds)
{
    int i = 0;
    for (const auto& [key, node] : mIcons) {
        const _GameTopData& data = mTargets[key];
        const bool won = data.collected >= data.goal;
        const char* animation = won ? (mHasScore ? "winScore" : "win") : "fail";
        node->setVisible(false);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain
        // pointer. The captured animation name is a string literal, so it is still valid when the
        // delayed call runs.
        Node* goal = node;
        node->runAction(sequence(delay(float(i) * 0.25f + delaySeconds), show(), callFunc([goal, animation] {
                                     CSBManager::getInstance()->runOnceActionByCsb(goal, kGoalLayout,
                                                                                   animation, nullptr);
                                 })));
        ++i;
    }
}
