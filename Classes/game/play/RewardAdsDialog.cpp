/*
 * Offers a rewarded video or the shop to a player who wants more rotate powers. A tap on play
 * disables the button, then either shows the video or, with none loaded, shows a toast and enables
 * the button again after a delay. A watched video is announced by notification and an early close
 * just ends the dialog. No power is added here: that is left to whoever observes the notification.
 */
#include "game/play/RewardAdsDialog.h"

#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/Toast.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "game/play/PowerNotify.h"
#include "home/HomeUi.h"
#include "home/ShopView.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kPlayPath = "root/btn_play";
constexpr const char* kPlayIconPath = "root/btn_play/ad";
constexpr const char* kClosePath = "root/frame/btn_close";
constexpr const char* kGuidePath = "root/animNode";
constexpr const char* kShopCountPath = "root/btn_shop/num";
constexpr const char* kEventWithAd = "item_spin_click_with_ad";
constexpr const char* kEventNoAd = "item_spin_click_no_ad";
constexpr const char* kEventShop = "shop_game_click";
constexpr const char* kLoadingTip = "ads_loading_tip";
constexpr const char* kKeyRetry = "_delay_enable_play_";
constexpr int kGuideZ = 10;
constexpr const char* kWrappedTexts[] = {"root/lan_desc", "root/btn_play/lan_free", "root/btn_shop/lan_shop"};

} // namespace

RewardAdsDialog* RewardAdsDialog::create()
{
    return makeNode<RewardAdsDialog>();
}

bool RewardAdsDialog::init()
{
    return BasicDialog::init();
}

RewardAdsDialog::~RewardAdsDialog()
{
    // The callbacks given to doShowVideoAd() capture this dialog and must be dropped with it.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

void RewardAdsDialog::initView()
{
    // A bound layout means the view is built. A second pass would log the event again and add
    // another guide animation.
    if (mRootNode)
        return;
    PlatformHelper::getInstance()->doEventByName(AdmobManager::getInstance()->isVideoAdLoaded() ? kEventWithAd
                                                                                                : kEventNoAd);
    bindCsb(kLayout);
    for (const char* path : kWrappedTexts)
        homeui::centreText(getMapNode(path));
    // The guide goes in the middle of its stage node, whose children are placed from its lower
    // left corner.
    if (Node* stage = getMapNode(kGuidePath)) {
        const Size size = stage->getContentSize();
        CSBManager::getInstance()->addLoopAnim(kGuideLayout, stage, {size.width / 2, size.height / 2},
                                               kGuideZ);
    }
    toRefreshRotate(getMapNode(kShopCountPath), false);
    mPlayButton = getMapNode(kPlayPath);
    runAdmobLoopAnim(mPlayButton, getMapNode(kClosePath));
}

void RewardAdsDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_play") {
        showAdmob();
    } else if (name == "btn_close") {
        close();
    } else if (name == "btn_shop") {
        PlatformHelper::getInstance()->doEventByName(kEventShop);
        DialogMgr::getInstance()->showFullLayer(ShopView::kName);
        close();
    }
}

void RewardAdsDialog::setPlayEnabled(bool enabled)
{
    // The cast guards against a missing button or a node that takes no touches; the icon's look is
    // changed either way.
    if (auto* play = dynamic_cast<Widget*>(mPlayButton))
        play->setEnabled(enabled);
    qvlib::setNodeGray(getMapNode(kPlayIconPath), !enabled, true);
}

void RewardAdsDialog::showAdmob()
{
    // Comes before the check for a video, so a second tap cannot ask for another one while the
    // first is being handled.
    setPlayEnabled(false);
    GameData* data = GameData::getInstance();
    AdmobManager* ads = AdmobManager::getInstance();
    ads->setGameInfo(GameLayerData::getIntance()->mode().analyticsName(), "watchAds", "rotate",
                     std::to_string(data->getCurScoreNum()));
    if (!ads->isVideoAdLoaded()) {
        ads->onVideoAdFailed();
        showToast(getLocalString(kLoadingTip));
        // The dialog stays open on this path, so the button must come back or the player could
        // only close it or go to the shop.
        scheduleOnce([this](float) { setPlayEnabled(true); }, kRetrySeconds, kKeyRetry);
        return;
    }
    ads->onVideoAdStart();
    ads->doShowVideoAd(
        this,
        [this] {
            // Keeps the dialog alive to the end of the lambda, past the notification and close().
            const RefPtr<Node> keep(this);
            NotificationCenter::getInstance().postNotification(kMsgPowerReward);
            close();
        },
        [this] {
            const RefPtr<Node> keep(this);
            close();
        });
}
