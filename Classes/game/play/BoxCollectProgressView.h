// BoxCollectProgressView: the classic star bar between the board and the top bar, with
// the power box at its end. Every star square a clear removes flies into the bar; a full
// bar opens the box, which releases its rotate power to the rotate button and makes way
// for the next box. A bubble over the box says what the next box holds.
//
// The stored count ("star_num") and the grant never wait for the animation: each star
// advances the count the moment it is collected, and the box's power is stored the
// moment the last star of a box is. The bar only catches up, wave by wave, and stars
// that arrive while it fills or while the box opens wait their turn.
//
// The classic play screen makes it; the board posts the stars and the start of their
// flights.
#pragma once

#include <vector>

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicNode.h"
#include "game/play/PowerBoxInfo.h"

namespace k2d {
class LoadingBar;
class Ref;
} // namespace k2d

class BoxCollectProgressView : public BasicNode {
public:
    static constexpr const char* kLayout = "ui/game/GameBoxView.csb";
    static constexpr const char* kBarLightLayout = "ui/game/GameBoxBarLight.csb";
    static constexpr const char* kOpenSheet = "anim/opbx.plist";
    static constexpr const char* kOpenLayout = "anim/opbx.csb";
    static constexpr const char* kOpenSound = "audio/box_open.mp3";
    static constexpr const char* kStarSoundPattern = "audio/starAdd%d.mp3";
    static constexpr const char* kTrailParticle = "particle/starsmove.plist";
    static constexpr const char* kFlyStarFrame = "img/game/box/fly_star.png";
    static constexpr const char* kBubbleFrame = "img/game/box/box_bubble.png";
    static constexpr const char* kBubbleMaskFrame = "img/common/com_mask9.png";
    static constexpr const char* kBubbleIconFrame = "img/game/rotate/rotate_icon.png";
    static constexpr const char* kBubbleDigits = "atlas/box_number.png";
    static constexpr const char* kBubbleName = "bubble";
    static constexpr const char* kBubbleClosingName = "bubble_closing";
    static constexpr const char* kBarLightName = "bar_light";
    // The frame of the opening at which the box lets its power go.
    static constexpr int kReleaseFrame = 67;
    // Seconds: between two stars of a wave, a flight, the wait before a wave fills the
    // bar, the fill per star.
    static constexpr float kStarStagger = 0.1f;
    static constexpr float kFlightTime = 1.5f;
    static constexpr float kWaveDelay = 0.3f;
    static constexpr float kFillPerStar = 0.2f;
    static constexpr float kBubbleDelayAtStart = 0.8f;
    static constexpr float kBubbleDelayAfterTutorial = 1.f;

    static BoxCollectProgressView* create();
    bool init();
    // Lets go of the opening's sheet once the screen's sprites have.
    ~BoxCollectProgressView() override = default;

    void initListener() override;
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void msgAddCollectStar(k2d::Ref* payload);
    void msgStartCollectStar(k2d::Ref* payload);
    void msgGlobalTouchBegin(k2d::Ref* payload);
    void msgToturialFinishNotified(k2d::Ref* payload);

    void playFlyStarAnim(int index);
    void addStep(int stars);
    void playOpenBoxAnim();
    void showBubble();
    void closeBubble();

    [[nodiscard]] int getShownStars() const { return mShownStars; }
    [[nodiscard]] int getPendingStars() const { return mPendingStars; }
    [[nodiscard]] int getStarsNeeded() const { return mStarsNeeded; }
    [[nodiscard]] int getStarsInFlight() const { return mStarsInFlight; }
    [[nodiscard]] bool isBarBusy() const { return mBarBusy; }
    [[nodiscard]] const PowerBoxInfo& getBoxInProgress() const { return mBox; }
    [[nodiscard]] bool isBubbleOpen() const;

private:
    BoxCollectProgressView() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void grantBox();
    void onStarArrived(bool withSound);
    void onFillEnded(int percent);
    void onBoxOpened(k2d::Node* animation);
    void placeMarker(float percent);
    void setBoxInProgress(const PowerBoxInfo& box);
    [[nodiscard]] k2d::Vec2 markerInThisSpace() const;

    k2d::LoadingBar* mBar = nullptr; // in the bound layout
    k2d::Node* mStarMarker = nullptr;
    k2d::Node* mBoxButton = nullptr;
    int mStarsNeeded = 1;
    int mShownStars = 0;
    int mPendingStars = 0;
    bool mHasQueuedStars = false;
    int mStarsInFlight = 0;
    int mArrivals = 0;
    std::vector<k2d::Vec2> mQueuedPositions;
    PowerBoxInfo mBox;
    bool mBarBusy = false;
    // The opening's sheet is loaded at the first opening and held until the view goes.
    ResLease mOpenSheet; // from the first opening on
    // Whether the bubble was open when the current touch began (and closed it).
    bool mBubbleOpenAtTouch = false;
};
