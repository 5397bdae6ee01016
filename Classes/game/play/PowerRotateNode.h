// PowerRotateNode: the rotate power's button in the powers bar. It mirrors the rotate
// powers the player owns (GameData's "rotate_num"), switches rotate mode on and off for
// the tray and the board, opens the refill offer when none is left, takes one power for
// every rotation the board or the tray reports as used, and plays the arrival of powers
// earned elsewhere: the power box's flight, the gift box's icons, the refill video and
// the consent reward, the sign-in and the shop.
//
// The count lives in GameData, stored at once; the button only shows it. The powers bar
// makes it and tells it about game over and revive.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicNode.h"

namespace k2d {
class Ref;
}

class PowerRotateNode : public BasicNode {
public:
    static constexpr const char* kLayout = "ui/game/GamePropRotate.csb";
    // Paths in the layout.
    static constexpr const char* kSwitchPath = "btn_switch";
    static constexpr const char* kAddPath = "btn_add";
    static constexpr const char* kIconPath = "btn_switch/face/icon";
    static constexpr const char* kCountPath = "btn_switch/face/num";
    static constexpr const char* kOffPath = "btn_switch/bg_off";
    static constexpr const char* kOnPath = "btn_switch/bg_on";
    static constexpr const char* kFlyName = "fly_gold";
    static constexpr const char* kFlyFrame = "img/game/rotate/rotate_icon.png";
    static constexpr const char* kLightSheet = "anim/proplight.plist";
    static constexpr const char* kLightLayout = "anim/proplight.csb";
    static constexpr const char* kRiseFont = "atlas/power_num.fnt";
    static constexpr const char* kCollectSound = "audio/spin_get.mp3";
    static constexpr int kEffectZ = 10;
    static constexpr float kWidth = 176.f;
    static constexpr float kHeight = 84.f;

    static PowerRotateNode* create();
    bool init();

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    // Called by the powers bar.
    void setBtnEnabled(bool enabled);
    // A power-box flight still under way is dropped and its power granted at once.
    void clearFlyAnim();
    // The icon's world position; (0, 0) without an icon.
    [[nodiscard]] k2d::Vec2 getRotatePos() const;

    void onCollectPowers(k2d::Ref* sender);
    void onToturialFinishNotified(k2d::Ref* payload);
    void onAddPowerNotified(k2d::Ref* payload);
    void onAddPowerWithReward(k2d::Ref* payload);
    void onRefreshRotate(k2d::Ref* payload);
    void onUseRotateFinish(k2d::Ref* payload);
    void onStopRotateCellNotified(k2d::Ref* payload);

    void toSwitchStateUI();
    // The light on the icon, then the "+n" and the stored count.
    void runCollectLightAnim(int n);
    void runAddPowerAnim(int n);

    [[nodiscard]] bool isRotateMode() const { return mRotateMode; }
    [[nodiscard]] int getShownCount() const { return mShownCount; }

private:
    PowerRotateNode() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    // The count label shows the stored count, which becomes the shown count.
    void showStoredCount();
    // Backgrounds, the add button and the sides of the icon and the count, for the mode.
    void showMode();
    void arriveFromBox();
    [[nodiscard]] k2d::Vec2 iconInThisSpace() const;

    k2d::Node* mIcon = nullptr;       // in the bound layout
    k2d::Node* mCountLabel = nullptr; // in the bound layout
    // Their x with rotate mode off; with it on each stands at the negation, across the pill.
    float mIconX = 0.f;
    float mCountX = 0.f;
    int mShownCount = 0;
    bool mRotateMode = false;
    ResLease mLightSheet; // from the first power gained on
};
