// ReviveDialog: the offer to a classic player whose game is over to play on after a
// rewarded video. While it waits it cycles three pictures of how a revive clears the
// board. It answers once, with "msg_game_revive_ok" (the video was watched to its
// reward) or "msg_game_revive_cancel" (closed, no video ready, or the video closed
// early; its flag says whether an interstitial may follow).
//
// The end of a game opens it by name with the revives used so far as its parameter; the
// back key cannot close it. The ads facade shows the video and answers on the game thread.
#pragma once

#include <array>

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

namespace k2d {
class Sprite;
}

class ReviveDialog : public BasicDialog {
public:
    static constexpr const char* kName = "ReviveDialog";
    static constexpr const char* kLayout = "ui/dialog/GameReviveDialog.csb";
    static constexpr std::array<const char*, 3> kPictures{
        "textures/bg/gem_pick_1.png", "textures/bg/gem_pick_2.png", "textures/bg/gem_pick_3.png"};
    // The pictures change every 2 s at first; after each pause on the last one, every 1.5 s.
    // The room right of the play button's video icon, in layout units.
    static constexpr float kButtonCaptionWidth = 236.f;
    static constexpr float kFirstInterval = 2.f;
    static constexpr float kLaterInterval = 1.5f;
    static constexpr float kPauseOnLast = 4.f;
    static constexpr float kPictureFadeIn = 0.4f;

    static ReviveDialog* create();
    bool init();
    ~ReviveDialog() override;

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void updateHelpImage(float dt);
    void onClickRevive(k2d::Ref* sender);

    [[nodiscard]] bool isActive() const { return mActive; }
    [[nodiscard]] int getPictureIndex() const { return mPictureIndex; }

private:
    ReviveDialog();
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void startPictureSteps(float interval);
    void stopPictureSteps();
    // The answer that is not a revive; `interstitial` says whether one may follow.
    void postCancel(bool interstitial);

    k2d::Sprite* mHelpPicture = nullptr; // in the bound layout
    int mPictureIndex = 0;
    bool mActive = true;
    ResLease mPictures;
};
