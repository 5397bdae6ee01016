/*
 * Runs the top bar of an event level, as a score bar or as a row of targets. initData loads goals
 * and counts into mTargets and has to run before initView, which draws from them; after that,
 * notifications bring each change to onScoreUpdated. The bar keeps its own counts beside those of
 * ActivityGameData and tells it of a win once, guarded by mIsSuccess. The finish dialog then waits
 * for the score count or a fixed delay, while the result dialog opens on a message of its own.
 */
#include "activity/ActivityGameTop.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityFinishDialog.h"
#include "activity/ActivityGameData.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityOverDialog.h"
#include "activity/EventLevelCodec.h"
#include "activity/TopTargetNode.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/ActionProgressBy.h"
#include "framework/ui/ActionTextFromTo.h"
#include "framework/ui/AnimationFactory.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameNotify.h"
#include "layout/Timeline.h"
#include "scene/Director.h"
#include "widgets/LoadingBar.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kStartSound = "audio/newGame.mp3";
constexpr const char* kFinishSound = "audio/newRecord.mp3";
constexpr const char* kBackEvent = "game_back_activity";
constexpr const char* kBackTip = "back_home_tip";
constexpr const char* kSuccessEvent = "activity_level_success";
constexpr float kFinishDelay = 0.5f;
constexpr const char* kKeyFinishWithoutBar = "finish_without_bar";
constexpr float kSecondsPerPoint = 0.016f;
constexpr float kMaxScoreSeconds = 1.f;
constexpr float kTargetBarLift = 2.f;
constexpr int kTargetBarZ = 1;
// The targets that fly from the start animation to the bar, over the animation's own parts.
constexpr int kFlyingTargetZ = 10;

// A null node, or one that is not a TextBMFont, fails the cast and is passed over, so callers need
// not check what the layout returned.
void setText(Node* node, int value)
{
    if (auto* text = dynamic_cast<TextBMFont*>(node))
        text->setString(std::to_string(value));
}

} // namespace

ActivityGameTop* ActivityGameTop::create()
{
    return makeNode<ActivityGameTop>();
}

bool ActivityGameTop::init()
{
    return Node::init();
}

ActivityGameTop::~ActivityGameTop() = default;

void ActivityGameTop::initListener()
{
    NotificationCenter& centre = NotificationCenter::getInstance();
    centre.addObserver(this, kMsgEventShowGameOver, [this](Ref* p) { showActivityOver(p); });
    // Score and target messages share one handler, which reads the payload according to the
    // level's mode.
    centre.addObserver(this, kMsgAddScore, [this](Ref* p) { onScoreUpdated(p); });
    centre.addObserver(this, kMsgEventCollectTarget, [this](Ref* p) { onScoreUpdated(p); });
}

void ActivityGameTop::initData()
{
    // Once the view is built, the counts belong to onScoreUpdated; loading them again would
    // replace what it has added up.
    if (mBuilt)
        return;
    mTargets.clear();
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    const ActivityConfigInfo* level = mgr->getActivityConfigInfo(mgr->getCurActivityLevel());
    const ActivityGameData* run = ActivityGameData::getInstance();
    if (!level)
        return;
    if (isScore()) {
        const int have = run->getTargetCache(0);
        // Key 0 is the score, as in getTargetCache. Shown and collected start out equal, so no
        // points are waiting to be counted up.
        mTargets[0] = {0, 0, have, have, level->scoreGoal};
        return;
    }
    for (size_t i = 0; i < level->targetKinds.size() && i < level->targetCategories.size(); ++i) {
        const int id = event_codec::targetId(level->targetKinds[i], level->targetCategories[i]);
        const int have = run->getTargetCache(id);
        // A target without a count gets goal 0, which isFinish takes as reached.
        const int goal = i < level->targetCounts.size() ? level->targetCounts[i] : 0;
        mTargets[id] = {id, level->targetCategories[i], have, have, goal};
    }
}

void ActivityGameTop::initView()
{
    if (mBuilt)
        return;
    mBuilt = true;
    // A level with a save skips the start animation and shows its target bar at once. Otherwise
    // the bar stays hidden until the flying targets have arrived.
    const bool resumed = ActivityGameData::getInstance()->hasCache();
    if (isScore()) {
        bindNodeCsb(kScoreLayout);
        if (Node* bg = getMapNode("target_bg"))
            bg->setVisible(false);
        const _GameTopData& goal = mTargets[0];
        setText(getMapNode("font_target"), goal.goal);
        mBar = getMapNode<LoadingBar>("bar");
        mCursor = getMapNode("bar/cursor");
        mCursorNum = getMapNode("bar/cursor/num");
        // The share is capped at 1, and a goal of 0 gives 0 instead of a division by zero. With 30
        // of 120 points it is 0.25: the bar stands at 25 percent and the cursor at a quarter of
        // the bar's width.
        const float r = goal.goal > 0 ? std::min(1.f, float(goal.collected) / float(goal.goal)) : 0.f;
        if (mBar)
            mBar->setPercent(r * 100.f);
        if (mCursor && mBar)
            mCursor->setPositionX(r * mBar->getContentSize().width);
        setText(mCursorNum, goal.collected);
    } else {
        bindNodeCsb(kTargetLayout);
        mTargetBar = TopTargetNode::create();
        mTargetBar->setData(mTargets, TopTargetNode::kNarrow);
        mTargetBar->setPosition(
            Vec2(getContentSize().width / 2, getContentSize().height / 2 + kTargetBarLift));
        addChild(mTargetBar, kTargetBarZ);
        mTargetBar->setVisible(resumed);
    }
    if (resumed) {
        Audio::getInstance()->playEffect(kStartSound);
        return;
    }
    delayTodo(kStartDelay, [this] {
        Audio::getInstance()->playEffect(kStartSound);
        showTargetAni();
    });
}

void ActivityGameTop::showTargetAni()
{
    MainScene* scene = SceneManager::getInstance().mMainScene;
    Node* effects = scene ? scene->mEffectLayer : nullptr;
    Node* start = CSBManager::getInstance()->createNode(kStartLayout);
    NotificationCenter& centre = NotificationCenter::getInstance();
    // Without an effect layer or start layout there is nothing to play, yet the bar must still
    // appear and the finish message still go out for whoever waits on it.
    if (!effects || !start) {
        if (mTargetBar)
            mTargetBar->setVisible(true);
        centre.postNotification(kMsgEventStartAnimFinish);
        return;
    }
    const Size window = Director::getInstance()->getVisibleSize();
    start->setAnchorPoint({0.5f, 0.5f});
    start->setPosition(Vec2(window.width / 2, window.height / 2));
    effects->addChild(start);
    // Stretched over the window and made touchable, so the mask catches taps while the start
    // layout is up.
    if (auto* mask = dynamic_cast<Widget*>(start->getChildByName("mask"))) {
        mask->setContentSize(window);
        mask->setTouchEnabled(true);
    }
    CSBManager::getInstance()->runOnceActionByCsb(start, kStartLayout, [] {
        NotificationCenter::getInstance().postNotification(kMsgEventStartAnimFinish);
    });

    TopTargetNode* flying = TopTargetNode::create();
    flying->setData(mTargets, TopTargetNode::kWide);
    if (Node* place = start->getChildByName("target_node"))
        flying->setPosition(place->getPosition());
    start->addChild(flying, kFlyingTargetZ);
    flying->initView();
    Vec2 to;
    if (isScore()) {
        Node* font = getMapNode("font_target");
        // A node's position is given in its parent's space, hence the conversion through the
        // parent. The target bar below converts its own origin instead.
        to = font && font->getParent() ? font->getParent()->convertToWorldSpace(font->getPosition())
                                       : Vec2::ZERO;
    } else {
        to = mTargetBar ? mTargetBar->convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;
    }
    // The reference keeps the start layout alive until the flight ends. By then it may already
    // have been taken off the effect layer, so its parent is checked before removal.
    RefPtr<Node> layout(start);
    TopTargetNode* bar = mTargetBar;
    flying->runStart(to, [layout, bar] {
        if (bar)
            bar->setVisible(true);
        if (layout->getParent())
            layout->removeFromParent();
    });
}

// Score levels have no target bar and get the zero vector.
Vec2 ActivityGameTop::getTargetPosition(int id)
{
    return mTargetBar ? mTargetBar->findIconPos(id) : Vec2::ZERO;
}

bool ActivityGameTop::isFinish() const
{
    if (isScore()) {
        const auto it = mTargets.find(0);
        // A score goal of 0 or less never finishes here, which matches won() in ActivityGameData.
        return it != mTargets.end() && it->second.goal > 0 && it->second.collected >= it->second.goal;
    }
    return std::all_of(mTargets.begin(), mTargets.end(),
                       [](const auto& t) { return t.second.collected >= t.second.goal; });
}

void ActivityGameTop::onScoreUpdated(Ref* payload)
{
    const auto* info = dynamic_cast<CCInfo*>(payload);
    if (!info)
        return;
    // On a score level the value is the number of points gained; on a target level it is the id of
    // the target, and each message counts for one.
    const int v = info->value;
    if (isScore()) {
        _GameTopData& goal = mTargets[0];
        // The total before this gain is kept as the starting point of the count: 40 plus 15 points
        // runs from 40 to 55.
        goal.shown = goal.collected;
        goal.collected += v;
        animateScore();
    } else {
        const auto it = mTargets.find(v);
        if (it == mTargets.end())
            return;
        ++it->second.collected;
        if (mTargetBar)
            mTargetBar->refresh(v, it->second.collected, it->second.goal);
    }
    // Updates after the win still change the counts above, but stop here, so the win is reported a
    // single time.
    if (mIsSuccess || !isFinish())
        return;
    mIsSuccess = true;
    // Returns at once if addTargetCache has already counted this win.
    ActivityGameData::getInstance()->gameSucc();
    NotificationCenter::getInstance().postNotification(kMsgGameOver);
    // gameSucc has moved the counter to the next level, so one is taken off: after winning level 5
    // the counter reads 6 and 5 is reported.
    PlatformHelper::getInstance()->doEventByValue2(
        kSuccessEvent, "game_in_level", ActivityConfigMgr::getInstance()->getCurActivityLevel() - 1,
        "game_duration", GameData::getInstance()->getCurGameUsedTime());
    // A bar already at its goal runs no count (animateScore), so nothing behind it would
    // show the finish: it follows the same half second as a target level's.
    if (!isScore() || mTargets[0].shown >= mTargets[0].goal)
        delayTodo(kFinishDelay, [this] { showActivityFinish(0.f); });
}

void ActivityGameTop::animateScore()
{
    const _GameTopData& goal = mTargets[0];
    const int s = goal.shown, c = goal.collected, g = goal.goal;
    // Returning before the actions are stopped matters: points that arrive after the goal is
    // reached leave the running count alone, and with it the finish dialog at its end. It also
    // keeps a goal of 0 away from the division below.
    if (s >= g)
        return;
    // The count ends at the goal even if the score goes past it. From 40 to 120 with a goal of
    // 100, m is 100, f is 1 and the run takes 60 * 0.016 = 0.96 s; from 63 points up the limit of
    // 1 s applies.
    const int m = std::min(g, c);
    const float seconds = std::min(float(m - s) * kSecondsPerPoint, kMaxScoreSeconds);
    const float f = std::min(float(m) / float(g), 1.f);
    // A newer count replaces the one in progress, including its callback, so overlapping gains do
    // not each open the finish dialog.
    for (Node* node : {static_cast<Node*>(mBar), mCursor, mCursorNum})
        if (node)
            node->stopAllActions();
    if (mBar) {
        // A run to a whole 100 ends on a full bar (ActionProgressBy shows a whole lap full).
        mBar->runAction(sequence(ActionProgressBy::create(seconds, f * 100.f, nullptr), delay(kFinishDelay),
                                 callFunc([this] {
                                     // Read when the run ends, because onScoreUpdated starts the
                                     // count before it sets the flag.
                                     if (mIsSuccess)
                                         showActivityFinish(0.f);
                                 })));
        if (mCursor)
            mCursor->runAction(
                moveTo(seconds, Vec2(f * mBar->getContentSize().width, mCursor->getPositionY())));
    } else {
        // A layout without a bar waits as long as the bar would have run. The win is set
        // only after this count starts, so it is read when the wait ends; a later count
        // takes the place of an earlier one, as the bar's own run does.
        scheduleOnce(
            [this](float) {
                if (mIsSuccess)
                    showActivityFinish(0.f);
            },
            seconds + kFinishDelay, kKeyFinishWithoutBar);
    }
    if (mCursorNum)
        mCursorNum->runAction(ActionTextFromTo::create(seconds, s, m, ""));
}

// Shows the finish without calling gameSucc, posting kMsgGameOver or reporting the event, so it
// suits a win that is already counted. Setting the flag first keeps a later update from finishing
// the level again.
void ActivityGameTop::finishWonLevel()
{
    if (mIsSuccess)
        return;
    mIsSuccess = true;
    showActivityFinish(0.f);
}

void ActivityGameTop::showActivityFinish(float)
{
    Audio::getInstance()->playEffect(kFinishSound);
    auto* dialog = DialogFactory::makeDialog<ActivityFinishDialog>();
    if (!dialog)
        return;
    // Handed over before show(), so the goals are there when the dialog builds its view.
    dialog->setData(mTargets);
    DialogMgr::getInstance()->show(dialog);
}

void ActivityGameTop::showActivityOver(Ref*)
{
    auto* dialog = DialogFactory::makeDialog<ActivityOverDialog>();
    if (!dialog)
        return;
    // mIsSuccess tells the result dialog whether the level was won; the message's payload is not
    // used.
    dialog->setData(mIsSuccess, mTargets);
    DialogMgr::getInstance()->show(dialog);
}

void ActivityGameTop::onClickBackBtn()
{
    // With a save, the way back goes through a tip dialog, which is given the event name. Without
    // one, the event is reported here and the scene changes at once.
    if (ActivityGameData::getInstance()->hasCache()) {
        SceneManager::getInstance().setFullADInfo("gameScene", "");
        DialogMgr::getInstance()->showTips(kShowEventHome, false, kBackTip, kBackEvent, "", "");
        return;
    }
    PlatformHelper::getInstance()->doEventByName(kBackEvent);
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
}
