/*
 * Builds the toast as an empty node holding the ground and the label, then runs one timed sequence
 * on that node. The ground is added first so that the text is drawn over it, but it gets its size
 * last, from the measured label.
 */
#include "framework/ui/Toast.h"

#include "actions/Actions.h"
#include "framework/ui/SceneZOrder.h"
#include "render/Scale9Sprite.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "text/Label.h"

using namespace k2d;

namespace {

constexpr float kFontSize = 22.f;
constexpr float kWrapWidth = 480.f;
// Total added to each dimension, so 30 on each side of the text.
constexpr float kPadding = 60.f;
constexpr uint8_t kGroundOpacity = 230;
const Rect kGroundInsets{20.f, 20.f, 20.f, 20.f};

// How far below the middle the toast stands, by the adapted design height.
float dropBelowCentre(float height)
{
    // The heights are compared exactly; at 1560 the toast stands at 780 - 466 = 314, and any
    // height not listed here drops by 390.
    if (height == 1560.f)
        return 466.f;
    if (height == 1440.f)
        return 430.f;
    return 390.f;
}

} // namespace

void showToast(const std::string& text, const std::string& bgFrame)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    const Size size = Director::getInstance()->getWinSize();
    Node* toast = Node::create();
    toast->setPosition(size.width / 2, size.height / 2 - dropBelowCentre(size.height));
    scene->addChild(toast, SceneZOrder::kToast);

    Scale9Sprite* ground = Scale9Sprite::createWithSpriteFrameName(bgFrame, kGroundInsets);
    if (ground) {
        ground->setOpacity(kGroundOpacity);
        toast->addChild(ground);
    }
    Label* label = Label::createWithSystemFont(text, kDefaultFontName, kFontSize);
    label->setAlignment(TextHAlign::Center, TextVAlign::Center);
    label->setTextColor({0, 0, 0, 255});
    // The label is measured unwrapped first. Only text wider than the limit gets a fixed width,
    // with height 0 letting it grow by lines, so short messages keep a narrow ground.
    if (label->getContentSize().width > kWrapWidth)
        label->setDimensions(kWrapWidth, 0.f);
    toast->addChild(label);
    if (ground) {
        const Size textSize = label->getContentSize();
        ground->setContentSize({textSize.width + kPadding, textSize.height + kPadding});
    }

    // The fade runs on the parent, which draws nothing itself; without the cascade the ground and
    // text would stay opaque until removal.
    toast->setCascadeOpacityEnabled(true);
    toast->setScale(0.01f);
    toast->runAction(
        sequence(scaleTo(0.2f, 1.1f), scaleTo(0.1f, 1.f), delay(2.f), fadeOut(0.5f), removeSelf()));
}
