// GameLayerBase: the full-screen layer under every game, whatever the mode. The concrete
// screens (GameLayer; the event screen) lay out the parts; this layer owns what all modes
// share: the start of a game (score, revive counters, banner margin, the delayed start of
// the ads behind the consent flow), the background and its plants, the answers to the
// game's notifications (game over, revive, restart, new best, end of the tutorial), the
// back key, the tutorial's guide overlay (aimed at the tray's piece and the board cells of
// the current step), the board's screen shake, and the road from game over through the
// revive offer to the game-over screen.
//
// The start of the ads, consent and downloads is AdsStarter's, the guide overlay
// GuideOverlay's; the old names here forward to them.
//
// The live game's parts are reached only through GameLayerData, each tested for presence.
// Every delayed step is a timer or action of this layer, so it dies with the screen.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"
#include "game/play/AdsStarter.h"
#include "game/play/GuideOverlay.h"

namespace k2d {
class Ref;
class Sprite;
} // namespace k2d

class ToturialLayer;

class GameLayerBase : public BasicLayer {
public:
    // Timings of the road from game over to the next screen, in seconds.
    static constexpr float kReviveOfferDelay = 3.5f;
    static constexpr float kLeaveDelay = 0.6f;
    // A classic game is revived at most this many times.
    static constexpr int kMaxRevives = 2;
    static constexpr int kPlantZ = 10;
    // The gift box: one at a time, over everything of the screen, at the top left just
    // above the board (or under the top edge without a board).
    static constexpr int kGiftTag = 1001;
    static constexpr int kGiftZ = 1000;
    static constexpr float kGiftX = 187.5f;
    static constexpr float kGiftAboveBoard = 76.f;
    static constexpr float kGiftBelowTop = 86.f;

    static constexpr const char* kNewBestSheet = "textures/game_newbest.plist";
    // The board pictures every game screen holds while it lives.
    static constexpr const char* kBoardImage = "textures/bg/board.png";
    static constexpr const char* kHolderLightImage = "textures/bg/holder_light.png";
    static constexpr const char* kNewBestLayout = "ui/game/GameNewBest.csb";
    static constexpr const char* kPlantTopFrame = "img/common/plant_top.png";
    static constexpr const char* kPlantBottomFrame = "img/common/plant_bottom.png";

    ~GameLayerBase() override;

    void initListener() override;
    void initData() override;
    void initView() override;
    void onkeyBack() override;

    virtual void startView() {}
    // The end of a game: its mode object's road.
    virtual void onGameOver();
    // The tutorial's guide overlay, driven by the tray: shown (or re-aimed) at the
    // current step, hidden, removed. The overlay's re-aim timer calls nextGuideView.
    virtual void showGuideView();
    virtual void nextGuideView(float dt);
    virtual void hideGuideView();
    virtual void deleGuideView();

    // The ads, started behind the consent flow once the tutorial is done; the starter's
    // timers call these two.
    void loadAds();
    void showGDPR(float dt);

    void onGameOverNotified(k2d::Ref* payload);
    void onGameReviveNotified(k2d::Ref* payload);
    void onGameReviveCancelNotified(k2d::Ref* payload);
    void onGameRestartNotified(k2d::Ref* payload);
    void onGameNewBestNotified(k2d::Ref* payload);
    void onToturialFinishNotified(k2d::Ref* payload);
    // The gift box after a big clear, holding the payload's rotate powers.
    void onShowRotatePackage(k2d::Ref* payload);

    // The end of a lost event level: recorded, then its result after a wait.
    void Event_GameOver();
    void Classic_TryShowRevive(float dt);
    void Classic_GotoGameOver(bool interstitialAllowed);
    void Classic_ShowGameOver(float dt);
    // The day is recorded won or lost; 4 s later the challenge tab opens with the result.
    void Challenge_GameOver();

    [[nodiscard]] int getRevivesUsed() const { return mRevivesUsed; }
    [[nodiscard]] bool getInterstitialAllowed() const { return mInterstitialAllowed; }
    void setInterstitialAllowed(bool allowed) { mInterstitialAllowed = allowed; }
    // The parts leave the screen at the end of a game.
    void playExitAnimation();
    [[nodiscard]] ToturialLayer* getGuideView() const { return mGuide.view(); }

protected:
    GameLayerBase();

    // On wide screens the top plant rises to make room for the top bar.
    void raisePlantTop(bool wide);
    // The top bar, the tray and its backdrop drop in past their rest and settle back.
    void flyInParts(k2d::Node* top, float topRestY, k2d::Node* tray, float trayBottom, float trayHeight);

    // The classic star bar; it joins the layout with the power box.
    k2d::Node* mStarBar = nullptr;
    k2d::Sprite* mPlantTop = nullptr; // children of this screen
    k2d::Sprite* mPlantBottom = nullptr;
    k2d::Sprite* mTouchBoardBg = nullptr;
    int mRevivesUsed = 0;
    bool mInterstitialAllowed = false;

private:
    AdsStarter mAds{*this};
    GuideOverlay mGuide{*this};
    ResLease mImages{ResLease::image(kBoardImage), ResLease::image(kHolderLightImage)};
    ResLease mNewBestSheet; // from the first new best on; let go of first
};
