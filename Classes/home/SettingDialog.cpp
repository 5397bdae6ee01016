/*
 * Binds one of three layouts and then works from button names: a click is looked up in a table
 * whose entries flip a stored setting, open another dialog or page, or leave the game. The
 * switches keep no state here; Audio and GameData hold it, and the on and off pictures are redrawn
 * from them after a flip. Leaving goes through goHome, which either changes scene at once or asks
 * first. The dialog closes as soon as a question is put, so the answer is handled outside it.
 */
#include "home/SettingDialog.h"

#include <functional>
#include <string_view>

#include "activity/ActivityGameData.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "home/HomeUi.h"
#include "home/RatePolicy.h"
#include "storage/Device.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kEventSoundOff = "game_sound_off";
constexpr const char* kShareKey = "share_2";
constexpr const char* kShareHole = "%d";
constexpr const char* kNetworkError = "network_error";
constexpr const char* kAdScene = "gameScene";
constexpr float kVibrateSeconds = 0.05f;

// Labels fitted in the hub layouts.
constexpr const char* kFittedLabels[] = {"root/btn_gdpr/lan", "root/btn_rate/lan"};

// The confirmations of the game layout.
struct Confirmation {
    // The constants below fill these fields by position, and the last three are all event names,
    // so swapping two of them would still compile and report the wrong answer.
    ShowFullLocation location;
    bool recordTime;
    const char* descKey;
    const char* yesEvent;
    const char* noEvent;
    const char* closeEvent;
};
constexpr Confirmation kRestart{kShowRestart,     true,           "restart_tip", "restart_yes",
                                "restart_playon", "restart_close"};
constexpr Confirmation kQuit{kShowQuit, false, "quit_dialog_desc", "quit_yes", "quit_playon", "quit_close"};
constexpr Confirmation kLeave{kShowHome, false, "back_home_tip", "", "", ""};
// An event level in progress is kept for later: leaving it asks, and a yes is counted.
constexpr const char* kEventBackHome = "game_back_activity";
constexpr Confirmation kLeaveEvent{kShowHome, false, "back_home_tip", kEventBackHome, "", ""};

void confirm(const Confirmation& what)
{
    DialogMgr::getInstance()->showTips(what.location, what.recordTime, what.descKey, what.yesEvent,
                                       what.noEvent, what.closeEvent);
}

void showLook(Node* on, Node* off, bool isOn)
{
    homeui::setShown(on, isOn);
    homeui::setShown(off, !isOn);
}

} // namespace

std::string SettingDialog::layoutFor(int param, bool consentFlowOn, bool consentRegion)
{
    // From the game the consent arguments do not matter. With -1, both true gives the consent
    // layout, and either one false gives the plain hub layout.
    if (param == kFromGame)
        return kGameLayout;
    return consentFlowOn && consentRegion ? kConsentLayout : kHomeLayout;
}

std::string SettingDialog::shareText(const std::string& localised, int score)
{
    std::string text = localised;
    // Searched and replaced instead of run through a format call, so other percent signs in a
    // translation do no harm: "Got %d, 100%" with 250 becomes "Got 250, 100%". Text without the
    // hole comes back unchanged.
    const size_t hole = text.find(kShareHole);
    if (hole != std::string::npos)
        text.replace(hole, std::char_traits<char>::length(kShareHole), std::to_string(score));
    return text;
}

void SettingDialog::initView()
{
    GDPRSdk* consent = GDPRSdk::getInstance();
    const std::string layout = layoutFor(getIntParam(), consent->supportGDPR(), consent->isGDPRCountry());
    bindCsb(layout);
    // layout is a std::string, so this compares the text and not the pointers.
    if (layout != kGameLayout) {
        for (const char* path : kFittedLabels)
            homeui::fitWidth(getMapNode(path), kLabelWidth);
    }
    for (const char* path : {"root/btn_sound", "root/btn_shake"}) {
        if (auto* widget = getMapNode<Widget>(path))
            widget->setTouchEnabled(true);
    }
    qvlib::adapterUnderlineBtnX(getMapNode("root/btn_terms"), getMapNode("root/btn_terms/lan"),
                                getMapNode("root/btn_terms/line"), 0.f);
    qvlib::adapterUnderlineBtnX(getMapNode("root/btn_privacy"), getMapNode("root/btn_privacy/lan"),
                                getMapNode("root/btn_privacy/line"), 1.f);
    setSoundState();
    setShakeState();
}

void SettingDialog::setSoundState()
{
    showLook(getMapNode("root/btn_sound/on"), getMapNode("root/btn_sound/off"),
             Audio::getInstance()->getMusicCanPlay());
}

void SettingDialog::setShakeState()
{
    showLook(getMapNode("root/btn_shake/on"), getMapNode("root/btn_shake/off"),
             GameData::getInstance()->getShakeState());
}

void SettingDialog::onBtnClicked(Node* sender)
{
    // The lambdas capture nothing, so each converts to a plain function pointer and the table can
    // be constexpr; the dialog comes in as self. In every entry that closes, close() is the last
    // use of self, an order to keep when adding buttons.
    struct Action {
        std::string_view button;
        void (*run)(SettingDialog*);
    };
    static constexpr Action kActions[] = {
        {"btn_close", [](SettingDialog* self) { self->close(); }},
        {"btn_resume", [](SettingDialog* self) { self->close(); }},
        {"btn_sound",
         [](SettingDialog* self) {
             Audio* audio = Audio::getInstance();
             audio->setMusicCanPlay(!audio->getMusicCanPlay());
             audio->setSoundCanPlay(!audio->getSoundCanPlay());
             // Read after the flip, so the event is sent on switching off and not on switching on.
             if (!audio->getMusicCanPlay())
                 PlatformHelper::getInstance()->doEventByName(kEventSoundOff);
             self->setSoundState();
         }},
        {"btn_shake",
         [](SettingDialog* self) {
             GameData* data = GameData::getInstance();
             data->setShakeState(!data->getShakeState());
             if (data->getShakeState())
                 Device::vibrate(kVibrateSeconds);
             self->setShakeState();
         }},
        {"btn_share",
         [](SettingDialog*) {
             PlatformHelper::getInstance()->doShareText(
                 shareText(getLocalString(kShareKey), GameData::getInstance()->getCurScoreNum()));
         }},
        {"btn_rate",
         [](SettingDialog* self) {
             tryShowRate(true);
             self->close();
         }},
        {"btn_gdpr", [](SettingDialog* self) { self->openConsent(); }},
        {"btn_terms",
         [](SettingDialog*) { PlatformHelper::getInstance()->openWebUrl(PlatformConfig::termsUrl()); }},
        {"btn_privacy",
         [](SettingDialog*) { PlatformHelper::getInstance()->openWebUrl(PlatformConfig::privacyUrl()); }},
        {"btn_home",
         [](SettingDialog* self) {
             self->goHome();
             self->close();
         }},
        {"btn_replay",
         [](SettingDialog* self) {
             SceneManager::getInstance().setFullADInfo(kAdScene, "");
             confirm(kRestart);
             self->close();
         }},
        {"btn_quit",
         [](SettingDialog* self) {
             confirm(kQuit);
             self->close();
         }},
    };
    for (const Action& action : kActions) {
        if (action.button == sender->getName()) {
            action.run(this);
            return;
        }
    }
}

void SettingDialog::goHome()
{
    SceneManager& scenes = SceneManager::getInstance();
    GameData* data = GameData::getInstance();
    // The dialog also opens outside a game, where the mode object stands for the mode
    // last set: the same road as before a mode had its object.
    const GameMode& mode = GameLayerData::getIntance()->mode();
    // Event levels are settled in this block, which always returns, so the score test below is for
    // the other modes. With a cache the question carries the back-home event for its yes; without
    // one the event is sent directly, so leaving is counted on either road.
    if (mode.savesLevelState()) {
        if (ActivityGameData::getInstance()->hasCache()) {
            scenes.setFullADInfo(kAdScene, "");
            confirm(kLeaveEvent);
        } else {
            PlatformHelper::getInstance()->doEventByName(kEventBackHome);
            scenes.gotoScene(kSceneHomeEvent);
        }
        return;
    }
    // With a score of 0 there is nothing to ask about and home opens at once; from 1 point up the
    // player is asked.
    if (data->getCurScoreNum() < 1) {
        scenes.gotoScene(kSceneHome);
        return;
    }
    // Runs before the question, so its effect stands even when the player then chooses to stay.
    mode.beforeLeaving();
    scenes.setFullADInfo(kAdScene, "");
    confirm(kLeave);
}

void SettingDialog::openConsent()
{
    DialogMgr::getInstance()->setLoadVisible(true);
    // The callback captures nothing and works through singletons, so it does not depend on this
    // dialog still being open. The loading cover goes up before the call, since a callback that
    // ran at once would otherwise clear it too early and leave it standing; it comes down for both
    // results.
    GDPRSdk::getInstance()->updateGDPR([](bool shown) {
        if (!shown)
            PlatformHelper::getInstance()->doAlert(getLocalString(kNetworkError));
        DialogMgr::getInstance()->setLoadVisible(false);
    });
}
