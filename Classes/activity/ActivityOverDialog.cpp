/*
 * Shows the outcome of a level and routes the player onward. setData has to come first, since
 * initData derives the played level from the win flag and initView chooses panel, sound and layout
 * by it. That level then decides both what the play button shows and where it leads, so the two
 * have to agree. Going on to a game prepares the run data before the scene is changed.
 */
#include "activity/ActivityOverDialog.h"

#include <string>

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "activity/ActivityRes.h"
#include "activity/TopTargetNode.h"
#include "app/SceneManager.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/PlatformHelper.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kWinSound = "audio/overNewRecord.mp3";
constexpr const char* kFailSound = "audio/challenge_failed.mp3";
constexpr const char* kReplayEvent = "activity_level_restart";
constexpr float kLevelKerning = -15.f;
constexpr float kPairGap = 20.f;
constexpr float kEndedDelay = 1.f / 3.f;

ActivityConfigMgr* mgr()
{
    return ActivityConfigMgr::getInstance();
}

} // namespace

ActivityOverDialog* ActivityOverDialog::create()
{
    return makeNode<ActivityOverDialog>();
}

bool ActivityOverDialog::init()
{
    return BasicDialog::init();
}

// The targets are taken by value and moved in, so the dialog keeps its own set whatever becomes of
// the caller's.
void ActivityOverDialog::setData(bool won, std::map<int, _GameTopData> targets)
{
    mWon = won;
    mTargets = std::move(targets);
}

// After winning level 7 the manager stands at 8 and 8 - 1 gives 7; after losing level 7 it still
// stands at 7.
void ActivityOverDialog::initData()
{
    // A win has already moved the level on, so this is always the level just played.
    mLevel = mgr()->getCurActivityLevel() - (mWon ? 1 : 0);
}

// The same three cases in which the play button leads to the event tab; onBtnClicked tests them
// again, so a new case belongs in both places.
bool ActivityOverDialog::isSpecial() const
{
    return mgr()->isMaxLevel(mLevel) || mgr()->isBadgeLevel(mLevel) || mgr()->isRewardLevel(mLevel);
}

void ActivityOverDialog::initView()
{
    // A second call would play the sound again and add another target bar.
    if (mBuilt)
        return;
    mBuilt = true;
    mPanel.add(ResLease::image(mWon ? kWinPanel : kFailPanel));
    if (mWon)
        initWithWin();
    else
        initWithFail();
    // The lookup has to wait until one of the two branches above has bound its layout. The bar
    // gets its data before its own initView builds from it.
    if (Node* holder = getMapNode("root/target_node")) {
        TopTargetNode* bar = TopTargetNode::create();
        bar->setData(mTargets, TopTargetNode::kWide);
        holder->addChild(bar);
        bar->initView();
        bar->runEnded(kEndedDelay);
    }
}

void ActivityOverDialog::initWithWin()
{
    Audio::getInstance()->playEffect(kWinSound);
    bindCsb(kWinLayout);
    CSBManager::getInstance()->runOnceActionByCsb(getRootNode(), kWinLayout, nullptr);
    const bool special = isSpecial();
    Node* word = getMapNode("root/btn_play/level");
    auto* number = getMapNode<TextBMFont>("root/btn_play/label");
    // A special level has no next level to offer on the button, so the "goto" node replaces the
    // word and the number.
    if (Node* go = getMapNode("root/btn_play/goto"))
        go->setVisible(special);
    for (Node* n : {word, static_cast<Node*>(number)})
        if (n)
            n->setVisible(!special);
    if (special || !number)
        return;
    // Kerning and text both change the number's width, so they are set before centrePair measures
    // it.
    activity_art::setKerning(number, kLevelKerning);
    number->setString(std::to_string(mLevel + 1));
    activity_art::centrePair(word, number, kPairGap);
}

void ActivityOverDialog::initWithFail()
{
    Audio::getInstance()->playEffect(kFailSound);
    bindCsb(kFailLayout);
    CSBManager::getInstance()->runOnceActionByCsb(getRootNode(), kFailLayout, nullptr);
    // Holding "check" hides the dialog, so the player can look at the board. The button's
    // own touch events carry it: a second listener on the button would sit behind the
    // one that swallows its touches and never hear them.
    auto* check = getMapNode<Widget>("root/btn_check");
    if (!check)
        return;
    check->setTouchEnabled(true);
    check->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        // Both ways a touch can end bring the dialog back; without Canceled, a finger sliding off
        // the button would leave it hidden.
        if (type == Widget::TouchEventType::Began)
            setVisible(false);
        else if (type == Widget::TouchEventType::Ended || type == Widget::TouchEventType::Canceled)
            setVisible(true);
    });
}

void ActivityOverDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    SceneManager& scenes = SceneManager::getInstance();
    if (name == "btn_play") {
        const bool badge = mgr()->isBadgeLevel(mLevel), reward = mgr()->isRewardLevel(mLevel);
        // The last level alone does not set this flag, though it leads to the tab as well.
        if (badge || reward)
            scenes.setIsActivitySpecial(true);
        close();
        if (reward || badge || mgr()->isMaxLevel(mLevel)) {
            scenes.gotoScene(kSceneHomeEvent, true);
            return;
        }
        // After a win the manager already holds the next level, so this starts level 8 once 7 is
        // won.
        ActivityGameData::getInstance()->gameInit(mgr()->getCurActivityLevel());
        scenes.gotoScene(kSceneEventGame, true);
    } else if (name == "btn_replay") {
        close();
        if (mgr()->isMaxLevel(mLevel)) {
            scenes.gotoScene(kSceneHomeEvent, true);
            return;
        }
        PlatformHelper::getInstance()->doEventByValue(kReplayEvent, "game_in_level",
                                                      mgr()->getCurActivityLevel());
        ActivityGameData::getInstance()->gameReplay();
        scenes.gotoScene(kSceneEventGame, true);
    }
}
