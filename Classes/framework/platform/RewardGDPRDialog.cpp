/*
 * Shows the consent offer, reports it, and pays the reward when the consent form ends in full
 * consent. initView builds the layout, pops it in and sends the shown event; onBtnClicked then
 * either closes the offer or starts the form. mBusy and the callback handed to GDPRSdk span the
 * wait for an answer.
 */
#include "framework/platform/RewardGDPRDialog.h"

#include <string>

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/PlatformHelper.h"
#include "game/play/PlayNotify.h"
#include "game/play/PowerNotify.h"
#include "home/HomeUi.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kTitlePath = "root/lan_title";
constexpr const char* kAmountPath = "root/font_num";
constexpr const char* kWrappedTexts[] = {"root/lan_desc", "root/btn_gdpr/lan_allow"};
// The offer's analytics, by offer level 1 to 3; another level sends none.
constexpr int kOfferLevels = 3;
constexpr const char* kShownEvents[kOfferLevels] = {"cmp_no_reward_show_1", "cmp_no_reward_show_2",
                                                    "cmp_no_reward_show_3"};
constexpr const char* kAcceptedEvents[kOfferLevels] = {"cmp_no_reward_yes_1", "cmp_no_reward_yes_2",
                                                       "cmp_no_reward_yes_3"};
constexpr float kPopScale = 1.05f;
constexpr float kPopTime = 0.15f;
constexpr float kSettleTime = 0.1f;

} // namespace

RewardGDPRDialog* RewardGDPRDialog::create()
{
    return makeNode<RewardGDPRDialog>();
}

bool RewardGDPRDialog::init()
{
    return BasicDialog::init();
}

RewardGDPRDialog::~RewardGDPRDialog()
{
    // A consent answer that comes after the dialog has gone reaches nobody.
    GDPRSdk::getInstance()->ClearCompletedFunc();
}

void RewardGDPRDialog::initData()
{
    mBusy = false;
}

void RewardGDPRDialog::initView()
{
    // A second call finds the root node and stops, so the pop does not replay and the shown event
    // is not sent again.
    if (mRootNode)
        return;
    bindCsb(kLayout);
    for (const char* path : kWrappedTexts)
        homeui::centreText(getMapNode(path));
    if (Node* title = getMapNode(kTitlePath)) {
        // A title 400 wide is scaled to 310 / 400 = 0.775; one of 310 or less keeps scale 1.
        const float width = title->getContentSize().width;
        title->setScale(width > kTitleWidth ? kTitleWidth / width : 1.f);
    }
    if (Node* root = getMapNode("root"))
        root->runAction(sequence(scaleTo(kPopTime, kPopScale), scaleTo(kSettleTime, 1.f)));
    if (auto* amount = getMapNode<TextBMFont>(kAmountPath))
        amount->setString("x" + std::to_string(GDPRSdk::getInstance()->getGDPRReward(mIntParam)));
    sendOfferEvent(kShownEvents);
}

void RewardGDPRDialog::sendOfferEvent(const char* const* byLevel) const
{
    if (mIntParam < 1 || mIntParam > kOfferLevels)
        return;
    PlatformHelper::getInstance()->doEventByName(byLevel[mIntParam - 1]);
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
    sendOfferEvent(kAcceptedEvents);
    // Set before startGDPR because the callback clears it: an answer given during the call would
    // otherwise leave the button blocked.
    mBusy = true;
    // The destructor drops this callback, so it never reaches a dialog that has gone.
    GDPRSdk::getInstance()->startGDPR([this](bool /*shown*/) {
        // close() may drop the last other reference, so this one keeps the dialog alive to the end
        // of the callback.
        const RefPtr<Node> keep(this);
        mBusy = false;
        GDPRSdk* consent = GDPRSdk::getInstance();
        // The consent level read now decides the payment, not the callback's argument.
        if (consent->getAdLevels() == GDPRSdk::kFullConsent) {
            // A local payload: receivers must read it during the post and not keep the pointer.
            CCInfo reward(consent->getGDPRReward(mIntParam));
            NotificationCenter::getInstance().postNotification(kMsgPowerReward, &reward);
        }
        close();
    });
}
