/*
 * Hosts the hub's four tabs over one button bar and opens the start-up popups. Each tab's layer is
 * made the first time it is shown and then kept in mTabLayers, so later switches reuse it. Button
 * taps, notifications and the first view all end in showSubView(), which closes the touch gate,
 * swaps the layers and updates the bar, the analytics and the current scene type. The bar's height
 * follows the ad banner, measured from the position the layout gave it.
 */
#include "home/HomeLayer.h"

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityEnterDialog.h"
#include "activity/ActivityNotify.h"
#include "activity/HomeActivityLayer.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "challenge/HomeChallengeLayer.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/ResManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeLayerBase.h"
#include "home/HomeMainLayer.h"
#include "home/HomeNotify.h"
#include "home/HomeScoreLayer.h"
#include "home/HomeUi.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "storage/UserDefault.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "HomeLayer";
constexpr const char* kEventSignInAuto = "SignIn_AutoOpen";
constexpr const char* kEventFirstActivity = "game_entry_activity";
constexpr const char* kKeyFirstEnterLevelView = "isFirstEnterLevelView";
constexpr const char* kQuitDesc = "quit_dialog_desc";
constexpr const char* kQuitYes = "quit_yes";
constexpr const char* kQuitPlayOn = "quit_playon";
constexpr const char* kQuitClose = "quit_close";
constexpr float kTextureReportDelay = 0.01f;
constexpr int kTabZ = -1;

// Gives plain tab layers the same signature as the event tab's maker, so the table can hold both;
// the flag is ignored.
template <typename T>
HomeLayerBase* makeTab(bool)
{
    return makeNode<T>();
}

HomeLayerBase* makeActivityTab(bool eventWin)
{
    return HomeActivityLayer::createLayer(eventWin);
}

// Each tab: its layer's maker, its button and label in the bar, its analytics event and
// the scene type that reopens the hub on it.
struct Tab {
    HomeLayer::TabMaker make;
    const char* button;
    const char* label;
    const char* event;
    eSceneType scene;
};
// Indexed by tab number, as mTabLayers, the buttons and the child tags are, so the rows must keep
// the order of ShowType.
constexpr Tab kTabs[HomeLayer::kTabCount] = {
    {&makeTab<HomeMainLayer>, "BRoot/home", "BRoot/lan_home", "home_show", kSceneHome},
    {&makeTab<HomeScoreLayer>, "BRoot/classic", "BRoot/lan_classic", "classic_show", kSceneHomeClassic},
    {&makeTab<HomeChallengeLayer>, "BRoot/challenge", "BRoot/lan_challenge", "challenge_show",
     kSceneHomeChallenge},
    // The event tab is told whether it opens right after a won event level.
    {&makeActivityTab, "BRoot/activity", "BRoot/lan_activity", "activity_show", kSceneHomeEvent},
};

// Buttons and labels each carry two children, one per look, told apart by tag; exactly one is
// meant to show.
void showLook(Node* node, bool selected)
{
    if (!node)
        return;
    homeui::setShown(node->getChildByTag(HomeLayer::kUnselectedLook), !selected);
    homeui::setShown(node->getChildByTag(HomeLayer::kSelectedLook), selected);
}

} // namespace

HomeLayer* HomeLayer::create(ShowType tab, bool unused, bool eventWin)
{
    return makeNode<HomeLayer>(tab, unused, eventWin);
}

HomeLayer::HomeLayer()
{
    mKeyboardListenerOn = true;
}

bool HomeLayer::init(ShowType tab, bool unused, bool eventWin)
{
    if (!BasicLayer::init())
        return false;
    // The value later indexes the tab arrays, so one out of range becomes the home tab.
    mCurTab = tab >= kHome && tab < kTabCount ? tab : kHome;
    mSecondFlag = unused;
    mEventWin = eventWin;
    return true;
}

HomeLayerBase* HomeLayer::getTabLayer(int tab) const
{
    // Null also for a valid tab that has not been opened yet.
    return tab >= 0 && tab < kTabCount ? mTabLayers[static_cast<size_t>(tab)] : nullptr;
}

void HomeLayer::initData()
{
    NotificationCenter& centre = NotificationCenter::getInstance();
    centre.addObserver(this, kMsgBannerShow, [this](Ref* sender) { msgBannerShowed(sender); });
    centre.addObserver(this, kMsgBannerHide, [this](Ref* sender) { msgBannerHided(sender); });
    centre.addObserver(this, kMsgChangeToChallenge, [this](Ref* sender) { msgChangeToChallenge(sender); });
    centre.addObserver(this, kMsgHomeChangeToActivity, [this](Ref* sender) { msgHomeToActivity(sender); });
    centre.addObserver(this, kMsgEventUpdateFinish, [this](Ref* sender) { msgShowActivityTip(sender); });

    SceneManager& scenes = SceneManager::getInstance();
    // The flag is used up here, so coming back from a challenge skips the popups once. The
    // observers above are registered in either case.
    if (scenes.getIsChallengeOver()) {
        scenes.setIsChallengeOver(false);
        return;
    }
    // At most one popup is scheduled, and sign-in goes first: the event tip is considered only
    // when sign-in has nothing to show.
    if (SignInManager::getInstance()->canShowTips())
        scheduleOnce([this](float dt) { toShowSignInTips(dt); }, kStartUpPopupDelay, kSignInTipsKey);
    else if (ActivityConfigMgr::getInstance()->canShowTipDialog())
        scheduleOnce([this](float dt) { toShowActivityTips(dt); }, kStartUpPopupDelay, kActivityTipsKey);
}

void HomeLayer::toShowActivityTips(float)
{
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    const int id = events->getCurActivityId();
    // Ids below 1 stand for no current event; toShowTipDialog() is then not called either.
    if (id < 1)
        return;
    events->toShowTipDialog();
    DialogMgr::getInstance()->show(ActivityEnterDialog::kName, id);
}

void HomeLayer::msgShowActivityTip(Ref*)
{
    if (!ActivityConfigMgr::getInstance()->canShowTipDialog())
        return;
    // The start-up popup may still be waiting on its timer. Without this the same tip could open a
    // second time.
    unschedule(kActivityTipsKey);
    toShowActivityTips(0.f);
}

void HomeLayer::toShowSignInTips(float)
{
    SignInManager::getInstance()->toShowTips();
    PlatformHelper::getInstance()->doEventByName(kEventSignInAuto);
    DialogMgr::getInstance()->show(SignInDialog::kName, -1);
}

void HomeLayer::initView()
{
    bindViewCsb(kLayout);
    adapterBg();
    mTabBar = getMapNode("BRoot");
    mContainer = getMapNode("layer_node");
    mSelectLight = getMapNode("BRoot/select_light");
    for (int i = 0; i < kTabCount; ++i) {
        mTabButtons[static_cast<size_t>(i)] = getMapNode(kTabs[i].button);
        mTabLabels[static_cast<size_t>(i)] = getMapNode(kTabs[i].label);
        if (Node* label = mTabLabels[static_cast<size_t>(i)]) {
            for (const auto& look : label->getChildren())
                homeui::fitWidth(look.get(), kTabLabelWidth);
        }
    }
    if (mTabBar) {
        // Must be read before the first move. Each lift is added to this base and not to the
        // current position, so repeated banner messages do not add up.
        mBaseY = mTabBar->getPositionY();
        setTabBarY(getBtnGroupPositionY(true, AdmobManager::getInstance()->getBannerShow()));
    }
    showSubView(mCurTab);
}

void HomeLayer::setTabBarY(float lift)
{
    if (mTabBar)
        mTabBar->setPositionY(mBaseY + lift);
}

float HomeLayer::getBtnGroupPositionY(bool apply, bool bannerShown) const
{
    if (!apply)
        return 0.f;
    AdmobManager* ads = AdmobManager::getInstance();
    // With a banner the bar clears the ad's space; without one it still clears the unsafe strip at
    // the screen's bottom.
    return bannerShown ? ads->getBottomSpaceH(true) : ads->getUnsafeBottomH();
}

void HomeLayer::msgBannerShowed(Ref*)
{
    setTabBarY(AdmobManager::getInstance()->getBottomSpaceH(true));
}

void HomeLayer::msgBannerHided(Ref*)
{
    setTabBarY(AdmobManager::getInstance()->getUnsafeBottomH());
}

void HomeLayer::msgChangeToChallenge(Ref*)
{
    showSubView(kChallenge);
}

void HomeLayer::msgHomeToActivity(Ref*)
{
    showSubView(kActivity);
}

// Closes the touch gate for the length of the switch. A tab with a layer leaves its reopening to
// that layer's drop-in, started by showDialog(); a tab without one reopens it here.
void HomeLayer::showSubView(int tab, bool)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    SceneManager& scenes = SceneManager::getInstance();
    scenes.touchEnabled(false);
    // Read before the new layer is made. On the first call mCurTab already equals tab, but its
    // slot is still empty, so old is null and the layer comes in without a wait.
    HomeLayerBase* old = getTabLayer(mCurTab);
    // A reference to the slot, so the assignment below also stores the layer for later visits.
    HomeLayerBase*& fresh = mTabLayers[static_cast<size_t>(tab)];
    if (!fresh && kTabs[tab].make && mContainer) {
        fresh = kTabs[tab].make(mEventWin);
        if (tab == kActivity) {
            // The win is reported to the event tab once, when its layer is made.
            mEventWin = false;
            UserDefault& store = UserDefault::getInstance();
            // The flag is kept in UserDefault, so the first-entry event is not sent again after a
            // restart.
            if (!store.getBoolForKey(kKeyFirstEnterLevelView, false)) {
                PlatformHelper::getInstance()->doEventByName(kEventFirstActivity);
                store.setBoolForKey(kKeyFirstEnterLevelView, true);
            }
        }
        if (fresh)
            mContainer->addChild(fresh, kTabZ, tab);
    }
    logInfo(kTag, "showSubView.count %d", tab);
    mCurTab = static_cast<ShowType>(tab);

    for (int i = 0; i < kTabCount; ++i) {
        Node* button = mTabButtons[static_cast<size_t>(i)];
        const bool selected = i == mCurTab;
        showLook(button, selected);
        showLook(mTabLabels[static_cast<size_t>(i)], selected);
        // The selected tab's button takes no touches, so a tap cannot replay the tab already on
        // screen.
        if (auto* widget = dynamic_cast<Widget*>(button))
            widget->setTouchEnabled(!selected);
        // The light and the buttons are all children of BRoot, so the position carries over
        // without conversion.
        if (selected && button && mSelectLight)
            mSelectLight->setPosition(button->getPosition());
    }
    setActivityLightVisible(mCurTab != kActivity);

    const float wait = old ? kSwitchDelay : 0.f;
    // A notification can ask for the tab already open. Its layer then just plays its entrance
    // again, without being hidden first.
    if (old && old == fresh) {
        fresh->showDialog(wait);
    } else {
        if (old)
            old->hideDialog();
        if (fresh)
            fresh->showDialog(wait);
    }
    // A tab that has no layer has no drop-in to open the gate again.
    if (!fresh)
        scenes.touchEnabled(true);

    PlatformHelper::getInstance()->doEventByName(kTabs[tab].event);
    scenes.setCurSceneType(kTabs[tab].scene);
    logInfo(kTag, "showSubView.count ended");
    if (GameData::getInstance()->getDebugMode())
        ResManager::getInstance()->printTextureCache(kTextureReportDelay);
}

void HomeLayer::setActivityLightVisible(bool visible)
{
    Node* light = getMapNode("BRoot/activity/light");
    if (!light)
        return;
    // showSubView() calls this on every switch. Without the stop, endless pulses would pile up,
    // and since one may be cut off mid-fade the opacity is reset below.
    light->stopAllActions();
    light->setVisible(visible);
    if (visible) {
        light->setOpacity(255);
        light->runAction(repeatForever(sequence(fadeOut(kLightPulse), fadeIn(kLightPulse))));
    }
}

void HomeLayer::onBtnClicked(Node* sender)
{
    // Buttons are tagged kTabTagBase plus the tab number: base + 2 gives 2, the challenge tab.
    // Other senders fall outside the range and are ignored.
    const int tab = sender->getTag() - kTabTagBase;
    if (tab < 0 || tab >= kTabCount || tab == mCurTab)
        return;
    SceneManager::getInstance().touchEnabled(false);
    showSubView(tab);
}

void HomeLayer::onkeyBack()
{
    DialogMgr* dialogs = DialogMgr::getInstance();
    // One press closes one thing: the top dialog, else the top full-screen layer. The quit
    // question comes only when neither was there to close.
    if (dialogs->closeTop() || dialogs->closeFullTop())
        return;
    dialogs->showTips(kShowQuit, false, kQuitDesc, kQuitYes, kQuitPlayOn, kQuitClose);
}
