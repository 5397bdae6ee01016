// PowersBarView: the row of power buttons under the board: the rotate power always, and
// in classic games the magnet once the player has finished enough games. The play
// screen tells it about game over and revive, and the gift box asks it where the rotate
// icon is, to fly its reward there.
//
// The play-screen factory makes it; GameLayerData holds it for the other parts.
#pragma once

#include "framework/ui/BasicNode.h"

class MagnetButton;
class PowerRotateNode;

class PowersBarView : public BasicNode {
public:
    static constexpr const char* kMagnetUnlockKey = "Magnet_Unlock";
    // The magnet stands this far right of the rotate button.
    static constexpr float kMagnetX = 160.f;

    static PowersBarView* create();
    bool init();
    ~PowersBarView() override;

    void initView() override;

    // The rotate icon's world position; (0, 0) without the rotate button.
    [[nodiscard]] k2d::Vec2 getPowerGlobalPos() const;
    // The rotate buttons stop taking touches, and a power still flying to them lands now.
    void onGameOverNotified();
    void onGameReviveNotified();

    [[nodiscard]] PowerRotateNode* getRotateNode() const { return mRotateNode; }
    [[nodiscard]] MagnetButton* getMagnetButton() const { return mMagnet; }

private:
    PowersBarView() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    PowerRotateNode* mRotateNode = nullptr; // children of the bar
    MagnetButton* mMagnet = nullptr;
};
