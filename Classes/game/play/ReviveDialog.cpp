/*
 * Runs the revive offer as two strands: a looping picture show and a one-time answer. A scheduled
 * timer fades each picture in over the last, and a pause action on the picture itself joins one
 * round to the next. Either button clears mActive and stops the show before anything else, so
 * later taps find the offer settled. The answer then leaves as a notification, at once or from one
 * of the video callbacks.
 */
#include "game/play/ReviveDialog.h"

#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "game/play/PlayNotify.h"
#include "home/HomeUi.h"
#include "render/Sprite.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

constexpr const char* kKeyPictures = "updateHelpImage";
constexpr const char* kEventShow = "classic_relive_show";
constexpr const char* kEventIgnore = "classic_relive_ignore";
constexpr const char* kEventKey = "game_relive_times";
constexpr int kPictureCount = static_cast<int>(ReviveDialog::kPictures.size());

} // namespace

ReviveDialog* ReviveDialog::create()
{
    return makeNode<ReviveDialog>();
}

ReviveDialog::ReviveDialog()
{
    for (const char* picture : kPictures)
        mPictures.add(ResLease::image(picture));
}

ReviveDialog::~ReviveDialog()
{
    // The video callbacks capture this dialog, so they must not outlive it.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

bool ReviveDialog::init()
{
    return BasicDialog::init();
}

void ReviveDialog::initView()
{
    PlatformHelper::getInstance()->doEventByValue(kEventShow, kEventKey, mIntParam);
    bindCsb(kLayout);
    // A longer line of another language wraps inside its box, centred.
    if (auto* desc = getMapNode<Text>("root/lan_desc")) {
        desc->setTextHorizontalAlignment(TextHAlign::Center);
        desc->setTextVerticalAlignment(TextVAlign::Center);
    }
    // The button's word keeps to the room right of its video icon.
    homeui::fitWidth(getMapNode("root/btn_play/lan_revive"), kButtonCaptionWidth);
    mHelpPicture = getMapNode<Sprite>("root/animNode");
    runAdmobLoopAnim(getMapNode("root/btn_play"), getMapNode("root/frame/btn_close"));
    if (mHelpPicture)
        mHelpPicture->setTexture(kPictures[0]);
    // Picture 0 is already on screen, so the first tick has to fade in picture 1.
    mPictureIndex = 1;
    startPictureSteps(kFirstInterval);
}

void ReviveDialog::startPictureSteps(float interval)
{
    schedule([this](float dt) { updateHelpImage(dt); }, interval, kKeyPictures);
}

void ReviveDialog::stopPictureSteps()
{
    // The pause on the last picture is an action, not part of the timer. Left running, it would
    // start the timer again.
    unschedule(kKeyPictures);
    if (mHelpPicture)
        mHelpPicture->stopAllActions();
}

void ReviveDialog::updateHelpImage(float /*dt*/)
{
    if (!mHelpPicture)
        return;
    // The index moves on only when the fade ends, so the timer's interval has to stay longer than
    // kPictureFadeIn. With three pictures it runs 1, 2, 0, and reaching 0 means the last one is
    // up.
    const int shown = mPictureIndex;
    Sprite* next = Sprite::create(kPictures[static_cast<size_t>(shown)]);
    // The index is unchanged here, so the next tick tries the same picture again.
    if (!next)
        return;
    const Size size = mHelpPicture->getContentSize();
    next->setPosition(size.width / 2, size.height / 2);
    next->setOpacity(0);
    mHelpPicture->addChild(next);
    // The new picture is a child laid over the old one. Once opaque, its texture is handed to the
    // parent and the child removes itself, so overlays do not pile up.
    next->runAction(sequence(fadeIn(kPictureFadeIn), callFunc([this, shown] {
                                 mHelpPicture->setTexture(kPictures[static_cast<size_t>(shown)]);
                                 mPictureIndex = (shown + 1) % kPictureCount;
                                 if (mPictureIndex != 0)
                                     return;
                                 // The last picture stays a while, then the round starts
                                 // again at the quicker pace.
                                 stopPictureSteps();
                                 // Set after stopPictureSteps(), which would otherwise cancel this
                                 // pause too. After 4 s picture 0 fades in at once, and picture 1
                                 // follows 1.5 s later.
                                 mHelpPicture->runAction(sequence(delay(kPauseOnLast), callFunc([this] {
                                                                      updateHelpImage(0.f);
                                                                      startPictureSteps(kLaterInterval);
                                                                  })));
                             }),
                             removeSelf()));
}

void ReviveDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_play") {
        // The check of mActive for this button is made inside onClickRevive().
        onClickRevive(sender);
        return;
    }
    if (name != "btn_close" || !mActive)
        return;
    mActive = false;
    stopPictureSteps();
    postCancel(true);
    PlatformHelper::getInstance()->doEventByValue(kEventIgnore, kEventKey, mIntParam);
    close();
}

void ReviveDialog::onClickRevive(Ref* /*sender*/)
{
    if (!mActive)
        return;
    mActive = false;
    stopPictureSteps();
    AdmobManager* ads = AdmobManager::getInstance();
    ads->setGameInfo("classic", "relive", std::to_string(mIntParam),
                     std::to_string(GameData::getInstance()->getCurScoreNum()));
    if (!ads->isVideoAdLoaded()) {
        // Without a loaded video the offer ends as a cancel, since mActive is already false and
        // the dialog could not be answered again.
        ads->onVideoAdFailed();
        postCancel(true);
        close();
        return;
    }
    setVisible(false);
    ads->onVideoAdStart();
    ads->doShowVideoAd(
        this,
        [this] {
            // Holds the dialog until the lambda ends, since the notification or close() may drop
            // other references to it.
            const RefPtr<Node> keep(this);
            NotificationCenter::getInstance().postNotification(kMsgReviveOk);
            close();
        },
        [this] {
            const RefPtr<Node> keep(this);
            postCancel(false);
            close();
        });
}

void ReviveDialog::postCancel(bool interstitial)
{
    // The answer lives on the stack, so an observer must read it during the call and not keep the
    // pointer.
    CCInfo answer(interstitial);
    NotificationCenter::getInstance().postNotification(kMsgReviveCancel, &answer);
}
