// The two ends of a day. The win is the celebration's own timeline; the loss is built
// here: a clip in the gold's outline holds the light that rides the filling gold.
#include "challenge/OverChallengeDialog.h"

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "challenge/ChallengeKeys.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "home/RatePolicy.h"
#include "home/ShopManager.h"
#include "layout/Timeline.h"
#include "render/ClippingNode.h"
#include "render/ProgressActions.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "widgets/Text.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

// Looked up from the root of the built celebration, not from the dialog's own layout, so the path
// must match the nesting inside kWinLayout.
constexpr const char* kWinTitlePath = "title/lan_title";
constexpr const char* kWinTitleKey = "clg_win_title";

} // namespace

bool OverChallengeDialog::init()
{
    return BasicDialog::init();
}

// Runs at most two downloads: the shop's is tried only when the activity configuration's
// download() gives false, and neither is tried on a first open.
void OverChallengeDialog::initData()
{
    if (GameData::getInstance()->getIsFirstOpen())
        return;
    if (!ActivityConfigMgr::getInstance()->download())
        ShopManager::getInstance()->download();
}

// Reads mFinishState once to pick the branch, so the finish state and percent must be set before
// this runs. The nodes are looked up by path and each is checked, so a layout without one of them
// just skips that step.
void OverChallengeDialog::initView()
{
    // No dark mask of its own: the layout's grounds are its backdrop, and once they fade the
    // calendar stays bright while the gold flies onto the won day.
    bindViewCsb(kLayout);
    adapterBg();
    // Only x is changed, to half the window's width (360 in a window 720 wide); the height set by
    // the layout stays.
    const float middle = Director::getInstance()->getWinSize().width * 0.5f;
    for (const char* path : {"spr_top", "spr_bottom"})
        if (Node* node = getMapNode(path))
            node->setPositionX(middle);
    if (Node* lose = getMapNode("loseNode"))
        lose->setVisible(!mFinishState);
    if (Node* win = getMapNode("winNode"))
        win->setVisible(mFinishState);
    // Hidden for both outcomes at first. After a loss showLoss shows it again, transparent and
    // disabled, and fades it in together with the calendar button.
    if (Node* replay = getMapNode("btn_play"))
        replay->setVisible(false);
    if (Node* calendar = getMapNode("btn_challenge"))
        calendar->setVisible(!mFinishState);
    if (mFinishState) {
        showWin();
    } else {
        // After a loss the hub under the dialog is hidden: the back key must lead
        // somewhere, so it is the calendar button's (onkeyBack), never a bare close.
        setCloseWithKeyBoard(false);
        addKeyboardListener();
        showLoss();
    }
}

void OverChallengeDialog::showWin()
{
    Audio::getInstance()->playEffect(kWinSound);
    Node* winNode = getMapNode("winNode");
    CSBManager* csb = CSBManager::getInstance();
    Node* celebration = csb->createNode(kWinLayout);
    Timeline* timeline = csb->createTimeline(kWinLayout);
    if (!winNode || !celebration || !timeline)
        return;
    // The celebration is built, not bound: its one text is localised here.
    if (auto* title = dynamic_cast<Text*>(findChildByName(kWinTitlePath, celebration)))
        title->setString(getLocalString(kWinTitleKey));
    winNode->addChild(celebration);
    celebration->runAction(timeline);
    // Both callbacks are set before playback starts at frame 0, so neither moment can be missed.
    // At kFlyFrame the grounds start to fade and winNode travels with the notification, which
    // gives its receiver the node that the gold leaves from.
    timeline->addOnceFrameCallFunc(kFlyFrame, [this, winNode] {
        for (const char* path : {"bg", "bg_1"})
            if (Node* node = getMapNode(path))
                node->runAction(fadeOut(kBackgroundFade));
        NotificationCenter::getInstance().postNotification(kMsgClgFlyGoldAnim, winNode);
    });
    // The last frame ends the dialog without any input. The rating is asked for before close(),
    // while the dialog is still open.
    timeline->setLastFrameCallFunc([this] {
        tryShowRate(false);
        close();
    });
    timeline->gotoFrameAndPlay(0, false);
}

void OverChallengeDialog::showLoss()
{
    Audio::getInstance()->playEffect(kLoseSound);
    Node* lose = getMapNode("loseNode");
    auto* gold = getMapNode<Sprite>("loseNode/win_gold");
    mPercentText = getMapNode<Text>("loseNode/percent");
    if (Node* rays = getMapNode("loseNode/loseAnim"))
        rays->runAction(repeatForever(rotateBy(kRayTurnTime, 180.f)));
    Sprite* picture = Sprite::createWithSpriteFrameName(kGoldFrame);
    if (lose && gold && picture) {
        // The layout's gold is hidden but kept as the measure: the fill and the clip copy its
        // position and scale, and onUpdatePercent reads its height.
        gold->setVisible(false);
        gold->setSpriteFrame(kGoldFrame);
        mLoseFill = ProgressTimer::create(picture);
        mLoseFill->setType(ProgressTimer::Type::Bar);
        mLoseFill->setPosition(gold->getPosition());
        mLoseFill->setScale(gold->getScaleX(), gold->getScaleY());
        // A midpoint at the bottom and a change rate in y alone make the bar grow upwards at full
        // width, in step with the light's rise.
        mLoseFill->setMidpoint(Vec2(0.f, 0.f));
        mLoseFill->setBarChangeRate(Vec2(0.f, 1.f));
        mLoseFill->setPercentage(0.f);
        lose->addChild(mLoseFill);

        // The stencil is a second sprite of the same frame, centred in a clip of exactly its size.
        // With the gold's position and scale on the clip, the outline falls on the fill and the
        // light shows only inside the gold.
        Sprite* stencil = Sprite::createWithSpriteFrameName(kGoldFrame);
        const Size size = stencil->getContentSize();
        stencil->setPosition(Vec2(size.width / 2, size.height / 2));
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAnchorPoint(Vec2(0.5f, 0.5f));
        clip->setContentSize(size);
        clip->setPosition(gold->getPosition());
        clip->setScale(gold->getScaleX(), gold->getScaleY());
        clip->setAlphaThreshold(kAlphaThreshold);
        lose->addChild(clip);
        mLight = Sprite::createWithSpriteFrameName(kLightFrame);
        if (mLight) {
            // Anchored at its top edge and starting at y 0, the light lies wholly below the gold
            // at 0 percent, and its top edge then marks the level of the fill.
            mLight->setAnchorPoint(Vec2(0.5f, 1.f));
            mLight->setPosition(Vec2(gold->getContentSize().width * 0.5f, 0.f));
            clip->addChild(mLight);
        }
        mLoseFill->runAction(
            sequence(delay(kFillDelay), easeOut(progressTo(kFillTime, mFinishPercent), kFillEaseRate)));
    }
    // Polling starts even when no fill could be built; the first tick then writes the final
    // percentage and stops.
    schedule([this](float dt) { onUpdatePercent(dt); }, kCountInterval, kCountKey);
    mCountSound = Audio::getInstance()->playEffect(kCountSound);

    for (const char* path : {"btn_play", "btn_challenge"}) {
        auto* button = getMapNode<Widget>(path);
        if (!button)
            continue;
        button->setVisible(true);
        // Disabled as well as transparent, so that an unseen button cannot be pressed during the
        // wait. mButtonsLive opens the back key at the same moment as the buttons.
        button->setEnabled(false);
        button->setOpacity(0);
        button->runAction(sequence(delay(kButtonsWait), fadeIn(kButtonsFade), callFunc([this, button] {
                                       button->setEnabled(true);
                                       mButtonsLive = true;
                                   })));
    }
}

// Follows the bar instead of keeping a count of its own, so number, light and fill share one
// easing. The number is cut, not rounded: 39.9 shows as 39%.
void OverChallengeDialog::onUpdatePercent(float)
{
    const float p = mLoseFill ? mLoseFill->getPercentage() : mFinishPercent;
    if (mPercentText)
        mPercentText->setString(qvlib::str_Format("%d%%", int(p)));
    // The light is a child of the clip, which carries the scale, so its height is in the gold's
    // unscaled units: at 40 percent of a gold 200 high, y is 80.
    if (mLight)
        if (Node* gold = getMapNode("loseNode/win_gold"))
            mLight->setPositionY(p * gold->getContentSize().height / 100.f);
    // Stops the timer and the counting sound once the bar stands exactly at the finish percent.
    // The bar's action ends on that same value, so the two can be compared directly.
    if (p == mFinishPercent || !mLoseFill) {
        unschedule(kCountKey);
        Audio::getInstance()->stopEffect(mCountSound);
    }
}

void OverChallengeDialog::onBtnClicked(Node* sender)
{
    // The tags come from the layout's buttons and must agree with the Tag enum; any other sender
    // is ignored.
    switch (sender->getTag()) {
    case kTagReplay:
        onBtnReplayClicked();
        break;
    case kTagCalendar:
        onBtnChallengeClicked();
        break;
    default:
        break;
    }
}

void OverChallengeDialog::onkeyBack()
{
    // The key gets the same wait as the buttons, and does nothing after a win, where the timeline
    // closes the dialog.
    if (!mFinishState && mButtonsLive)
        onBtnChallengeClicked();
}

void OverChallengeDialog::onBtnReplayClicked()
{
    // The day is reloaded under its key before the game scene is asked for, so that the scene
    // starts from the reloaded level.
    DailyChallengeMgr::getInstance()->reLoad(GameData::getInstance()->getChallengeKey());
    SceneManager::getInstance().gotoScene(kSceneChallengeGame, true);
    close();
}

void OverChallengeDialog::onBtnChallengeClicked()
{
    SceneManager::getInstance().gotoScene(kSceneHomeChallenge, true);
    close();
}
