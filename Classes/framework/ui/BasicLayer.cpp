/*
 * Runs a full-window layer and its reward effects as chained actions. In the longest path,
 * toClaimCoin shuts the touch gate and launches tokens as children of the layer; their callbacks
 * raise the counter through toAddCoin, write the stored number through toRefreshCoin and finally
 * open the gate. mHoldsTouchGate records that this layer shut the gate, so onExit can open it if
 * the flight never finished. The adapter methods look nodes up in the bound layout and do nothing
 * before a layout is bound.
 */
#include "framework/ui/BasicLayer.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "actions/Actions.h"
#include "app/AppAdapter.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/Random.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "render/ClippingNode.h"
#include "render/ParticleSystemQuad.h"
#include "render/Scale9Sprite.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "text/LabelBMFont.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kBackgroundImage = "textures/bg/bg_game.jpg";
constexpr const char* kMaskFrame = "img/common/com_mask9.png";
constexpr const char* kMaskName = "bg_black_mask";
constexpr uint8_t kMaskOpacity = 191;
const Rect kMaskInsets{2.f, 2.f, 2.f, 2.f};

// The reward flight.
constexpr const char* kRewardSheet = "textures/shop_gold.plist";
constexpr const char* kRewardToken = "ui/shop/ShopGold.csb";
constexpr const char* kRewardLight = "img/shop_gold/shop_light.png";
constexpr const char* kRewardBurst = "particle/gem_jinbiguang_7.plist";
constexpr const char* kRewardFont = "atlas/power_num.fnt";
constexpr const char* kFlySound = "audio/gold_fly.mp3";
constexpr const char* kCollectSound = "audio/spin_get.mp3";
// The n / 5 step and the 11 - i delays in toClaimCoin are written for ten tokens. With twelve, six
// tokens would count and the counter would climb by 6n / 5.
constexpr int kTokenCount = 10;
constexpr int kTokenZ = 100;
// The dark mask, under the layout it dims the screen for.
constexpr int kMaskZ = -1;

// The video offer's shine.
constexpr const char* kShineStencil = "img/common/btn_green.png";
constexpr const char* kShineFrame = "img/common/com_flash.png";
const Size kShineStencilSize{407.f, 102.f};

Size windowSize()
{
    return Director::getInstance()->getWinSize();
}

Vec2 windowCentre()
{
    const Size size = windowSize();
    return {size.width / 2, size.height / 2};
}

// The scale that makes a design-sized picture cover the adapted window.
float fillScale()
{
    return AppAdapter::getInstance()->mScale;
}

// The main scene's layer of one-shot effects; null before the main scene runs.
Node* effectLayer()
{
    MainScene* scene = SceneManager::getInstance().mMainScene;
    return scene ? scene->mEffectLayer : nullptr;
}

Vec2 worldCentreOf(const Node& node)
{
    return node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
}

// A counter's pulse: back to scale 1, up by `peak` and down again.
void pulse(Node* node, float peak, float half)
{
    // Ends a pulse still in progress so that the new one starts from scale 1. It ends every other
    // action on the node as well, so a node with a running loop would lose it.
    node->stopAllActions();
    node->setScale(1.f);
    node->runAction(sequence(scaleTo(half, peak), scaleTo(half, 1.f)));
}

} // namespace

BasicLayer::BasicLayer()
{
    // Read in BasicNode::onEnter, so it has to be set before the layer enters a scene. With
    // mSwallowTouches left true, the visible layer blocks what lies under it.
    mTouchListenerOn = true;
}

BasicLayer::~BasicLayer()
{
    DialogMgr::layerDestroyed(this);
}

bool BasicLayer::init()
{
    if (!Node::init())
        return false;
    setContentSize(windowSize());
    return true;
}

void BasicLayer::onBtnPreClicked(Node* sender)
{
    if (GameLayerData::GameTouching)
        return;
    BasicNode::onBtnPreClicked(sender);
}

void BasicLayer::onExit()
{
    // A flight cut short by the layer leaving must not leave the whole game untouchable.
    releaseTouchGate();
    DialogMgr::getInstance()->forget(this);
    BasicNode::onExit();
}

void BasicLayer::holdTouchGate()
{
    mHoldsTouchGate = true;
    SceneManager::getInstance().touchEnabled(false);
}

void BasicLayer::releaseTouchGate()
{
    // Only a layer that shut the gate opens it. onExit calls this on every exit, and without the
    // test a layer that never held the gate would open one shut by another.
    if (!mHoldsTouchGate)
        return;
    mHoldsTouchGate = false;
    SceneManager::getInstance().touchEnabled(true);
}

// --- screen fitting ---

void BasicLayer::adapterBg()
{
    if (Node* bg = getMapNode("bg"))
        bg->setScale(fillScale());
}

void BasicLayer::adapterTRoot()
{
    // Shifts from the current position, so call it once per bound layout: with 50 units of top
    // space, y 900 becomes 850, and a second call would make it 800.
    if (Node* top = getMapNode("TRoot"))
        top->setPositionY(top->getPositionY() - AdmobManager::getInstance()->getTopSpaceH());
}

void BasicLayer::adapterBRoot()
{
    if (Node* bottom = getMapNode("BRoot"))
        bottom->setPositionY(bottom->getPositionY() + AdmobManager::getInstance()->getBottomSpaceH(false));
}

Sprite* BasicLayer::createViewBg(int z)
{
    Sprite* bg = Sprite::create(kBackgroundImage);
    if (!bg)
        return nullptr;
    bg->setScale(fillScale());
    bg->setPosition(windowCentre());
    addChild(bg, z);
    return bg;
}

Scale9Sprite* BasicLayer::createMaskBg()
{
    Scale9Sprite* mask = Scale9Sprite::createWithSpriteFrameName(kMaskFrame, kMaskInsets);
    if (!mask)
        return nullptr;
    mask->setContentSize(windowSize());
    mask->setPosition(windowCentre());
    mask->setOpacity(kMaskOpacity);
    mask->setName(kMaskName);
    addChild(mask, kMaskZ);
    return mask;
}

// --- counters ---

void BasicLayer::setCountText(Node* countText, const std::string& text)
{
    if (auto* widget = dynamic_cast<TextBMFont*>(countText))
        widget->setString(text);
    else if (auto* label = dynamic_cast<LabelBMFont*>(countText))
        label->setString(text);
}

int BasicLayer::countOf(Node* countText)
{
    std::string text;
    if (auto* widget = dynamic_cast<TextBMFont*>(countText))
        text = widget->getString();
    else if (auto* label = dynamic_cast<LabelBMFont*>(countText))
        text = label->getString();
    // atoi stops at the first character past the number, so the counter must show plain digits:
    // "1200" reads as 1200, but "1,200" reads as 1.
    return std::atoi(text.c_str());
}

void BasicLayer::toRefreshCoin(Node* countText, bool animate)
{
    if (!countText)
        return;
    setCountText(countText, std::to_string(GameData::getInstance()->getRotateNum()));
    if (animate)
        pulse(countText, 1.05f, 0.05f);
}

void BasicLayer::toRefreshRotate(Node* countText, bool animate)
{
    toRefreshCoin(countText, animate);
    if (countText && animate)
        Audio::getInstance()->playEffect(kCollectSound, false);
}

// --- video offer ---

void BasicLayer::runAdmobLoopAnim(Node* button, Node* other)
{
    if (button) {
        button->setScale(0.01f);
        button->setVisible(false);
        // The entrance takes 0.1 + 0.2 + 0.1 + 0.5 = 0.9 s. The endless pulse and the shine start
        // only then, so the loop does not fight the pop-in over the scale.
        button->runAction(sequence(delay(0.1f), show(), scaleTo(0.2f, 1.2f), scaleTo(0.1f, 1.f), delay(0.5f),
                                   callFunc([this, button] {
                                       button->runAction(repeatForever(
                                           sequence(delay(0.01f), scaleTo(0.5f, 0.95f), scaleTo(0.5f, 1.f))));
                                       // Adds a new clip to the button each time, so run the
                                       // entrance once per button. One shine cycle lasts 1 + 0.01
                                       // + 0.01 + 0.6 + 0.01 + 2 = 3.63 s.
                                       createSlashOnNode(button, kShineStencil, kShineFrame, 0.6f, 0.01f,
                                                         true, 2.f, 1.f, true, kShineStencilSize, 1.5f, 8.f);
                                   })));
    }
    if (other) {
        other->setOpacity(0);
        other->runAction(fadeIn(1.f));
    }
}

Sprite* BasicLayer::createSlashOnNode(Node* node, const std::string& stencilFrame,
                                      const std::string& shineFrame, float sweepTime, float fadeTime,
                                      bool loop, float endDelay, float startDelay, bool useSize,
                                      const Size& stencilSize, float shineScale, float yOffset)
{
    if (!node)
        return nullptr;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    SpriteFrame* stencilPicture = frames.getSpriteFrameByName(stencilFrame);
    SpriteFrame* shinePicture = frames.getSpriteFrameByName(shineFrame);
    if (!stencilPicture || !shinePicture)
        return nullptr;
    const Size size = node->getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};

    Sprite* stencil = Sprite::createWithSpriteFrame(stencilPicture);
    // With useSize false, stencilSize, shineScale and yOffset go unused: the stencil keeps its
    // picture's size and the shine is scaled to the node's height.
    if (useSize) {
        stencil->setContentSize(stencilSize);
        stencil->setPosition(centre + Vec2(0.f, yOffset));
    } else {
        stencil->setPosition(centre);
    }
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    node->addChild(clip);

    Sprite* shine = Sprite::createWithSpriteFrame(shinePicture);
    if (useSize) {
        shine->setScale(shineScale);
        shine->setPosition(0.f, size.height / 2 + yOffset);
    } else {
        shine->setPosition(0.f, size.height / 2);
        shine->setScale(size.height / shine->getContentSize().height);
    }
    shine->setOpacity(0);
    clip->addChild(shine);

    const float y = size.height / 2;
    // One picture width past the right edge: a node 400 wide with a shine 80 wide sends it to x
    // 480.
    const float xEnd = size.width + shine->getContentSize().width;
    // The first move runs at opacity 0, so the return to the left edge is unseen when the loop
    // repeats. Both delays are inside the loop and add to each cycle.
    ActionInterval* sweep = sequence(delay(startDelay), moveTo(fadeTime, {0.f, y}), fadeIn(fadeTime),
                                     moveTo(sweepTime, {xEnd, y}), fadeOut(fadeTime), delay(endDelay));
    if (loop)
        shine->runAction(repeatForever(sweep));
    else
        shine->runAction(sweep);
    return shine;
}

// --- reward flight ---

void BasicLayer::toClaimCoin(Node* target, Node* icon, Node* countText, int n,
                             const std::function<void()>& done)
{
    // Leaves before the gate is shut, so a missing node cannot keep the game untouchable; done is
    // not called in that case.
    if (!target || !icon || !countText)
        return;
    holdTouchGate();
    // The flight needs the sheet present; it does not own it.
    SpriteFrameCache::getInstance().ensureSpriteFramesWithFile(kRewardSheet);
    Audio::getInstance()->playEffect(kFlySound, false);

    const Vec2 centre = windowCentre();
    const Vec2 dest = worldCentreOf(*icon);
    const int startCount = GameData::getInstance()->getRotateNum();

    RefPtr<ParticleSystemQuad> burst;
    if (Node* effects = effectLayer()) {
        burst = ParticleSystemQuad::create(kRewardBurst);
        if (burst) {
            burst->setPosition(effects->convertToNodeSpace(dest));
            burst->stopSystem();
            burst->setAutoRemoveOnFinish(true);
            effects->addChild(burst, MainScene::kEffectFlightZ);
        }
        if (LabelBMFont* gain = LabelBMFont::create(qvlib::str_Format("+%d", n), kRewardFont)) {
            gain->setOpacity(0);
            gain->setScale(1.3f);
            gain->setPosition(effects->convertToNodeSpace(centre + Vec2(0.f, 50.f)));
            effects->addChild(gain, MainScene::kEffectFlightZ);
            gain->runAction(sequence(spawn(moveBy(0.3f, {0.f, 100.f}), fadeIn(0.3f)), delay(0.5f),
                                     spawn(moveBy(0.3f, {0.f, 50.f}), fadeOut(0.3f)), removeSelf()));
        }
    }

    // The callbacks use these nodes for almost two seconds, so the references keep them alive even
    // if they are removed from the layout meanwhile.
    const RefPtr<Node> keepTarget(target), keepIcon(icon), keepCount(countText);
    const Vec2 start = convertToNodeSpace(centre);
    const Vec2 end = convertToNodeSpace(dest);
    std::uniform_real_distribution<float> spreadX(-150.f, 150.f);
    std::uniform_real_distribution<float> spreadY(-200.f, -100.f);
    float total = static_cast<float>(startCount);
    for (int i = 0; i < kTokenCount; ++i) {
        const float rx = spreadX(Random::engine());
        const float ry = spreadY(Random::engine());
        const float before = total;
        // Ten tokens each advance the total by n / 5, which makes 2n, but only the five odd ones
        // add their share. With n = 10 each share is 2 and the counter climbs by 10. Taking the
        // difference of two floors carries fractions forward instead of dropping them, and the
        // final refresh settles any rest.
        total += static_cast<float>(n) / 5.f;
        const int share = static_cast<int>(std::floor(total)) - static_cast<int>(std::floor(before));

        Node* token = CSBManager::getInstance()->addLoopAnim(kRewardToken, this, start, kTokenZ);
        if (!token) {
            // Without its picture the flight still lands, counts and opens the gate.
            token = Node::create();
            token->setPosition(start);
            addChild(token, kTokenZ);
        }
        token->setTag(i);
        token->setVisible(false);
        // Later tokens leave first: token 9 lands after 1.2 s, token 0 after 1.65 s.
        token->runAction(sequence(
            delay(static_cast<float>(11 - i) * 0.05f), show(),
            easeSineOut(bezierBy(0.5f, {{0.f, 100.f}, {rx, 100.f}, {rx, ry}})),
            easeIn(moveTo(0.6f, end), 3.f),
            callFunc([this, i, share, burst, keepTarget, keepIcon, keepCount] {
                if (i % 2 == 1)
                    toAddCoin(keepTarget, keepIcon, keepCount, share);
                if (i == kTokenCount - 1 && burst)
                    burst->resetSystem();
            }),
            fadeOut(0.1f),
            i == 0 ? callFunc([this, keepCount] { toRefreshCoin(keepCount, false); }) : nullptr, delay(0.3f),
            i == 0 ? callFunc([this, done] {
                // The gate opens before done runs, so done may start another flight; released
                // afterwards, that flight's hold would be undone. Token 0 gets here at 1.65 + 0.1
                // + 0.3 = 2.05 s.
                releaseTouchGate();
                if (done)
                    done();
            })
                   : nullptr,
            removeSelf()));
    }
}

void BasicLayer::toAddCoin(Node* target, Node* icon, Node* countText, int k)
{
    if (!target || !icon || !countText)
        return;
    SpriteFrameCache::getInstance().ensureSpriteFramesWithFile(kRewardSheet);
    // A share can be 0 when n is small: with n = 1 and a start count of 0, token 1 takes the total
    // from 0.2 to 0.4. The bounce and the light still play.
    if (k > 0)
        setCountText(countText, std::to_string(k + countOf(countText)));
    // Counting tokens land 0.1 s apart while this pulse takes 0.2 s, so during a flight each
    // landing restarts it.
    pulse(target, 1.15f, 0.1f);
    Node* effects = effectLayer();
    if (!effects)
        return;
    Sprite* light = Sprite::createWithSpriteFrameName(kRewardLight);
    if (!light)
        return;
    // The icon's position is read in the target's space, so the icon has to be a direct child of
    // target for the light to land on it.
    light->setPosition(effects->convertToNodeSpace(target->convertToWorldSpace(icon->getPosition())));
    effects->addChild(light, MainScene::kEffectTopZ);
    light->runAction(sequence(spawn(scaleTo(0.2f, 2.5f), fadeTo(0.2f, 50)), removeSelf()));
}
