#include "home/HomeMainLayer.h"

#include <string>

#include "actions/Actions.h"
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
#include "home/SignInManager.h"
#include "layout/Timeline.h"
#include "scene/Director.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

constexpr const char* kEventChallenge = "home_challengemode_click";
constexpr const char* kEventClassic = "classic_entry";
constexpr const char* kEventShop = "shop_home_click";
constexpr const char* kEventSignIn = "SignIn_HandOpen";
constexpr const char* kSettingDialog = "SettingDialog";
constexpr const char* kSignInDialog = "SignInDialog";
constexpr const char* kShopView = "ShopView";
constexpr const char* kRedPoint = "TRoot/btn_sign/anim/red";

// The debug menu: texts in the system font, one above the other.
constexpr const char* kDebugFont = "sans";
constexpr float kDebugFontSize = 30.f;
constexpr float kDebugGap = 20.f;
constexpr float kDebugLeft = 100.f;
constexpr float kDebugFromTop = 200.f;
struct DebugItem {
    const char* text;
    void (*run)();
};
constexpr DebugItem kDebugItems[] = {
    {"SignIn Reset", [] { SignInManager::getInstance()->toReset(); }},
};

} // namespace

void HomeMainLayer::initData()
{
    const std::tm today = Clock::localTime();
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
    const std::vector<int> progress = DailyChallengeMgr::getInstance()->getChallengeProgress(mYear, mMonth);
    homeui::setText(getMapNode("btn_clg/data_time"), qvlib::str_Format("%d/%d", progress[0], progress[1]));
    for (const char* caption : {"btn_clg/lan", "btn_classic/lan"})
        homeui::fitWidth(getMapNode(caption), kCaptionWidth);
    toRefreshRotate(getMapNode("TRoot/btn_shop/num"), false);
    updateSignRedPoint();
    schedule([this](float) { updateSignRedPoint(); }, kRedPointEvery, kRedPointKey);
    homeui::setShown(getMapNode("TRoot/btn_sign"), true);
    debugView();
}

void HomeMainLayer::runOpenTimeline()
{
    if (!mTimeline)
        return;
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
        const std::string key = qvlib::str_Format("%d,%d,%d", mYear, mMonth, mDay);
        if (!challenge->isFinish(key) && challenge->toLoad(key)) {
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
        DialogMgr::getInstance()->show(kSettingDialog, -1);
    } else if (name == "btn_shop") {
        platform->doEventByName(kEventShop);
        DialogMgr::getInstance()->showFullLayer(kShopView);
    } else if (name == "btn_sign") {
        platform->doEventByName(kEventSignIn);
        DialogMgr::getInstance()->show(kSignInDialog, -1);
    }
}

void HomeMainLayer::debugView()
{
    if (!GameData::getInstance()->getDebugMode())
        return;
    Node* menu = Node::create();
    menu->setName("debug_menu");
    menu->setPosition(kDebugLeft, Director::getInstance()->getWinSize().height - kDebugFromTop);
    float y = 0.f;
    for (const DebugItem& item : kDebugItems) {
        Text* text = Text::create(item.text, kDebugFont, kDebugFontSize);
        text->setName(item.text);
        text->setAnchorPoint({0.f, 1.f});
        text->setPosition(0.f, y);
        text->setTouchEnabled(true);
        text->addClickEventListener([run = item.run](Ref*) { run(); });
        menu->addChild(text);
        y -= text->getContentSize().height + kDebugGap;
    }
    addChild(menu, kDebugMenuZ);
}
