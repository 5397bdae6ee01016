/*
 * Drops a tab's layout in from above and fades it out again, playing the layout's opening
 * animation on the way in. Both moves are actions on the layout root under one tag, so starting
 * either stops the other halfway. bindViewCsb has to come first: without a root, the entrance and
 * the exit do nothing.
 */
#include "home/HomeLayerBase.h"

#include "actions/Actions.h"
#include "app/SceneManager.h"
#include "framework/helper/CSBManager.h"
#include "layout/Timeline.h"
#include "scene/Director.h"

using namespace k2d;

HomeLayerBase::~HomeLayerBase() = default;

void HomeLayerBase::bindViewCsb(const std::string& csb)
{
    BasicLayer::bindViewCsb(csb);
    mLayoutName = csb;
    Node* root = getRootNode();
    if (!root)
        return;
    root->setCascadeOpacityEnabled(true);
    mTimeline = CSBManager::getInstance()->createTimeline(csb);
    if (mTimeline) {
        root->runAction(mTimeline.get());
        mTimeline->gotoFrameAndPause(0);
    }
}

void HomeLayerBase::showDialog(float wait)
{
    Node* root = getRootNode();
    if (!root)
        return;
    setVisible(true);
    setPositionX(0.f);
    if (mTimeline)
        mTimeline->gotoFrameAndPause(0);
    root->stopActionByTag(kEntranceTag);
    // The first entrance stores the root's position as its rest; later ones reuse it, since by
    // then the root may be caught in mid-drop.
    const Vec2 rest = mRootRest.value_or(root->getPosition());
    mRootRest = rest;
    root->setOpacity(255);
    root->setPosition(rest.x, rest.y + root->getContentSize().height);
    // show() undoes the hide() of an earlier exit. The touch gate opens one second after `wait`
    // ends: 5/12 + 1/12 + 1/12 + 5/12.
    Action* entrance = root->runAction(sequence(
        show(), delay(wait), callFunc([this] { runOpenTimeline(); }), easeSineOut(moveTo(kDropTime, rest)),
        moveTo(kBounceTime, Vec2(rest.x, rest.y - kBounceDepth)), moveTo(kBounceTime, rest),
        delay(kSettleTime), callFunc([] { SceneManager::getInstance().touchEnabled(true); })));
    entrance->setTag(kEntranceTag);
}

void HomeLayerBase::hideDialog()
{
    Node* root = getRootNode();
    if (!root)
        return;
    root->stopActionByTag(kEntranceTag);
    if (mRootRest)
        root->setPosition(*mRootRest);
    Action* exit = root->runAction(sequence(fadeOut(kFadeTime), hide(), callFunc([this] {
                                                setVisible(false);
                                                setPositionX(Director::getInstance()->getWinSize().width);
                                            })));
    exit->setTag(kEntranceTag);
}

void HomeLayerBase::runOpenTimeline()
{
    if (mTimeline && mTimeline->isAnimationInfoExists(kOpenAnimation))
        mTimeline->play(kOpenAnimation, false);
}
