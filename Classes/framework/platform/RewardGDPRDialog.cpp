#include "framework/platform/RewardGDPRDialog.h"

#include <string>

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "framework/helper/ResManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/PlatformHelper.h"
#include "game/board/CCInfo.h"
#include "game/play/PlayNotify.h"
#include "game/play/PowerNotify.h"
#include "home/HomeUi.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kTitlePath = "root/lan_title";
constexpr const char* kAmountPath = "root/font_num";
constexpr const char* kWrappedTexts[] = {"root/lan_desc", "root/btn_gdpr/lan_allow"};
constexpr int kFirstOffer = 1;
constexpr int kLastOffer = 3;
constexpr float kPopScale = 1.05f;
constexpr float kPopTime = 0.15f;
constexpr float kSettleTime = 0.1f;

} // namespace

RewardGDPRDialog* RewardGDPRDialog::create()
{
    return makeNode<RewardGDPRDialog>();
}

RewardGDPRDialog::RewardGDPRDialog()
{
    ResManager::getInstance()->toloadImage(kPicture);
}

bool RewardGDPRDialog::init()
{
    return BasicDialog::init();
}

RewardGDPRDialog::~RewardGDPRDialog()
{
    // A consent answer that comes after the dialog has gone reaches nobody.
    GDPRSdk::getInstance()->ClearCompletedFunc();
    ResManager::getInstance()->unloadImageDelay(kPicture);
}

void RewardGDPRDialog::initData()
{
    mBusy = false;
}

void RewardGDPRDialog::initView()
{
    if (mRootNode)
        return;
    bindCsb(kLayout);
    for (const char* path : kWrappedTexts)
        homeui::centreText(getMapNode(path));
    if (Node* title = getMapNode(kTitlePath)) {
        const float width = title->getContentSize().width;
        title->setScale(width > kTitleWidth ? kTitleWidth / width : 1.f);
    }
    if (Node* root = getMapNode("root"))
        root->runAction(sequence(scaleTo(kPopTime, kPopScale), scaleTo(kSettleTime, 1.f)));
    if (auto* amount = getMapNode<TextBMFont>(kAmountPath))
        amount->setString("x" + std::to_string(GDPRSdk::getInstance()->getGDPRReward(mIntParam)));
    sendOfferEvent("show");
}

void RewardGDPRDialog::sendOfferEvent(const char* what) const
{
    if (mIntParam < kFirstOffer || mIntParam > kLastOffer)
        return;
    PlatformHelper::getInstance()->doEventByName("cmp_no_reward_" + std::string(what) + "_" +
                                                 std::to_string(mIntParam));
}

void RewardGDPRDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_close") {
        NotificationCenter::getInstance().postNotification(kMsgGdprRewardAnim);
        close();
        return;
    }
    if (name != "btn_gdpr" || mBusy)
        return;
    sendOfferEvent("yes");
    mBusy = true;
    // The destructor drops this callback, so it never reaches a dialog that has gone.
    GDPRSdk::getInstance()->startGDPR([this](bool /*shown*/) {
        const RefPtr<Node> keep(this);
        mBusy = false;
        GDPRSdk* consent = GDPRSdk::getInstance();
        if (consent->getAdLevels() == GDPRSdk::kFullConsent) {
            CCInfo reward(consent->getGDPRReward(mIntParam));
            NotificationCenter::getInstance().postNotification(kMsgPowerReward, &reward);
        }
        close();
    });
}
