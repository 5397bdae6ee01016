// SettingDialog: the one settings pop-up. It switches sound and vibration and, by the
// layout its parameter chooses, either acts on the game in progress (resume, replay,
// home, quit, each leaving or restarting through a confirmation) or offers the hub's
// extras (share, rate, the terms and privacy documents, and the consent form for players
// in a consent region). One handler serves every button name in every layout.
//
// It sits between the screens that open it by name (the play screen's top bar with 1, the
// hub's tabs with -1) and Audio, GameData, the scene manager, the rate prompt, consent
// and the platform facade.
#pragma once

#include <string>

#include "framework/ui/BasicDialog.h"

class SettingDialog : public BasicDialog {
public:
    static constexpr const char* kName = "SettingDialog";
    static constexpr const char* kGameLayout = "ui/dialog/GameSetDialog.csb";
    static constexpr const char* kHomeLayout = "ui/dialog/HomeSetDialog.csb";
    static constexpr const char* kConsentLayout = "ui/dialog/HomeSetDialog_EU.csb";
    // The parameter of the play screen's settings button.
    static constexpr int kFromGame = 1;
    // Captions of the hub's buttons are fitted to this width.
    static constexpr float kLabelWidth = 300.f;

    SettingDialog() = default;

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void setSoundState();
    void setShakeState();

    // The layout for a parameter, the consent flow's switch and the consent region.
    [[nodiscard]] static std::string layoutFor(int param, bool consentFlowOn, bool consentRegion);
    // The share text with its first "%d" replaced by the score; every other character stays.
    [[nodiscard]] static std::string shareText(const std::string& localised, int score);

private:
    void goHome();
    void openConsent();
};
