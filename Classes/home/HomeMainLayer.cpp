/*
 * Builds the hub's first tab and turns its buttons into scene changes, pop-ups and a notification
 * to the hub. initData takes the date that the challenge button later turns into a level key, and
 * subscribes to the shop's message so that the rotate counter follows grants made elsewhere.
 * initView binds the layout before it looks anything up in it, then fills in the texts and starts
 * a repeating check of the sign-in red point. In debug mode it also adds a menu that steps the
 * event level or resets the sign-in.
 */
#include "home/HomeMainLayer.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeNotify.h"
#include "home/HomeUi.h"
#include "home/SettingDialog.h"
#include "home/ShopView.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "layout/Timeline.h"
#include "scene/Director.h"
#include "widgets/Text.h"
#include "widgets/TextMenu.h"

using namespace k2d;

namespace {

constexpr const char* kEventChallenge = "home_challengemode_click";
constexpr const char* kEventClassic = "classic_entry";
constexpr const char* kEventShop = "shop_home_click";
constexpr const char* kEventSignIn = "SignIn_HandOpen";
constexpr const char* kRedPoint = "TRoot/btn_sign/anim/red";

// The debug menu: texts in the system font, one above the other.
constexpr const char* kDebugFont = "sans";
constexpr float kDebugFontSize = 30.f;
constexpr float kDebugGap = 20.f;
constexpr float kDebugLeft = 100.f;
constexpr float kDebugFromTop = 200.f;
constexpr int kMaxEventLevel = 80;
constexpr int kMinEventLevel = 1;

// The label that confirms a changed event level: a pulse, then it rises and fades.
constexpr const char* kLevelFont = "arial";
constexpr float kLevelFontSize = 50.f;
constexpr float kLevelPulseScale = 1.3f;
constexpr float kLevelPulseSeconds = 0.2f;
constexpr float kLevelRise = 100.f;
constexpr float kLevelLeaveSeconds = 0.5f;

// Moves the current event level by `step` within its bounds and forgets the cached run.
int stepEventLevel(int step)
{
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    // The clamp holds both ends: at 80 a step up gives 81 and is stored as 80, at 1 a step down
    // gives 0 and is stored as 1. The cached run is dropped even when the level stays the same.
    const int level = std::clamp(events->get__activityCurLevel() + step, kMinEventLevel, kMaxEventLevel);
    events->set__activityCurLevel(level);
    ActivityGameData::getInstance()->clearCache();
    return level;
}

} // namespace

void HomeMainLayer::initData()
{
    const std::tm today = Clock::localTime();
    // std::tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes 2025
    // and 1.
    mYear = today.tm_year + 1900;
    mMonth = today.tm_mon + 1;
    mDay = today.tm_mday;
    NotificationCenter::getInstance().addObserver(this, kMsgShopUpdateUser,
                                                  [this](Ref* sender) { msgRefreshUserRotate(sender); });
}

void HomeMainLayer::initView()
{
    bindViewCsb(kLayout);
    adapterTRoot();
    // The month of the challenge's own today, which stays inside its years (after them it
    // is December of the last one), as the calendar shows it.
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    // The list starts with the year and the month. The two progress numbers are joined as they
    // come, so 5 and 31 read "5/31".
    const std::vector<int> today = challenge->getCurDate();
    const std::vector<int> progress = challenge->getChallengeProgress(today[0], today[1]);
    homeui::setText(getMapNode("btn_clg/data_time"), qvlib::str_Format("%d/%d", progress[0], progress[1]));
    for (const char* caption : {"btn_clg/lan", "btn_classic/lan"})
        homeui::fitWidth(getMapNode(caption), kCaptionWidth);
    toRefreshRotate(getMapNode("TRoot/btn_shop/num"), false);
    // Set once by hand, so the point is right as soon as the view is built and need not wait for
    // the timer below.
    updateSignRedPoint();
    schedule([this](float) { updateSignRedPoint(); }, kRedPointEvery, kRedPointKey);
    homeui::setShown(getMapNode("TRoot/btn_sign"), true);
    debugView();
}

void HomeMainLayer::runOpenTimeline()
{
    if (!mTimeline)
        return;
    // The callback is in place before the base starts the opening animation, and hands over to the
    // endless loop at its last frame. It takes itself off first, so that it serves the opening
    // alone and the loop's own last frame does not start the loop again.
    mTimeline->setLastFrameCallFunc([this] {
        mTimeline->clearLastFrameCallFunc();
        if (mTimeline->isAnimationInfoExists(kLoopAnimation))
            mTimeline->play(kLoopAnimation, true);
    });
    HomeLayerBase::runOpenTimeline();
}

void HomeMainLayer::msgRefreshUserRotate(Ref*)
{
    toRefreshRotate(getMapNode("TRoot/btn_shop/num"), false);
}

void HomeMainLayer::updateSignRedPoint()
{
    Node* red = getMapNode(kRedPoint);
    if (!red)
        return;
    const bool due = SignInManager::getInstance()->getFreeClock() <= 0;
    // The fade starts only when the point goes from hidden to shown. Without the visibility test,
    // each timer call would set the opacity back to 0 and the point would keep blinking while a
    // claim waits. When the claim is no longer due, the point goes at once, without a fade.
    if (due && !red->isVisible()) {
        red->setOpacity(0);
        red->runAction(fadeIn(kRedPointFade));
    }
    red->setVisible(due);
}

void HomeMainLayer::onBtnClicked(Node* sender)
{
    PlatformHelper* platform = PlatformHelper::getInstance();
    const std::string& name = sender->getName();
    if (name == "btn_clg") {
        platform->doEventByName(kEventChallenge);
        // Today's level starts at once; a finished day, or a day without a level (after
        // the last packaged year), shows the calendar instead.
        DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
        // The key is the date without leading zeros, such as "2025,1,5". The finish test, the load
        // and both setters below must get the same string, or they would speak of different days.
        const std::string key = qvlib::str_Format("%d,%d,%d", mYear, mMonth, mDay);
        // The order matters: a finished day fails the first test, so toLoad is tried only for a
        // day still open.
        if (!challenge->isFinish(key) && challenge->toLoad(key)) {
            // Both keys are set before the scene change is asked for, so the game scene can find
            // its day when it is built.
            GameData::getInstance()->setChallengeKey(key);
            challenge->setClgLevelTaskKey(key);
            SceneManager::getInstance().gotoScene(kSceneChallengeGame);
        } else {
            NotificationCenter::getInstance().postNotification(kMsgChangeToChallenge);
        }
    } else if (name == "btn_classic") {
        platform->doEventByName(kEventClassic);
        SceneManager::getInstance().gotoScene(kSceneClassicGame);
    } else if (name == "btn_seting") {
        DialogMgr::getInstance()->show(SettingDialog::kName, -1);
    } else if (name == "btn_shop") {
        platform->doEventByName(kEventShop);
        DialogMgr::getInstance()->showFullLayer(ShopView::kName);
    } else if (name == "btn_sign") {
        platform->doEventByName(kEventSignIn);
        DialogMgr::getInstance()->show(SignInDialog::kName, -1);
    }
}

void HomeMainLayer::debugView()
{
    if (!GameData::getInstance()->getDebugMode())
        return;
    TextMenu* menu = TextMenu::create();
    menu->setName("debug_menu");
    menu->addItem("Add ACT LV", kDebugFont, kDebugFontSize, [this] { showDebugLevel(stepEventLevel(1)); });
    menu->addItem("Less ACT LV", kDebugFont, kDebugFontSize, [this] { showDebugLevel(stepEventLevel(-1)); });
    menu->addItem("SignIn Reset", kDebugFont, kDebugFontSize,
                  [] { SignInManager::getInstance()->toReset(); });
    menu->alignItemsVertically(kDebugGap);
    menu->setPosition(kDebugLeft, Director::getInstance()->getWinSize().height - kDebugFromTop);
    addChild(menu, kDebugMenuZ);
}

void HomeMainLayer::showDebugLevel(int level)
{
    Text* label =
        Text::create("Current Activity Level: " + std::to_string(level), kLevelFont, kLevelFontSize);
    if (!label)
        return;
    label->setName("debug_level");
    const Size win = Director::getInstance()->getWinSize();
    label->setPosition(win.width / 2.f, win.height / 2.f);
    addChild(label);
    // The label takes 0.9 seconds in all: 0.2 up to 1.3 times its size, 0.2 back, then 0.5 in
    // which the rise and the fade run side by side.
    label->runAction(
        sequence(scaleTo(kLevelPulseSeconds, kLevelPulseScale), scaleTo(kLevelPulseSeconds, 1.f),
                 spawn(moveBy(kLevelLeaveSeconds, Vec2(0.f, kLevelRise)), fadeOut(kLevelLeaveSeconds))));
}
