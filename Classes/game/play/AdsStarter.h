// AdsStarter: the start of the ads, behind the consent flow, and of the content downloads,
// for one play screen. A moment after the screen is entered, and again when the tutorial
// ends, it asks the consent flow: where consent is needed it offers the consent reward
// dialog, or shows the consent form and starts the ads once the player agreed; otherwise
// the ads start at once and their first requests go out a few seconds later. Nothing
// starts before the tutorial is done.
//
// The play screen owns it. Its timers run on the screen, under their own keys, so they
// die with it, and call the screen's entry points (GameLayerBase::loadAds, showGDPR); the
// consent callback it leaves is dropped when it goes.
#pragma once

class GameLayerBase;

class AdsStarter {
public:
    static constexpr float kLoadAdsDelay = 1.f;
    static constexpr float kAdRequestDelay = 5.f;

    explicit AdsStarter(GameLayerBase& screen) : mScreen(screen) {}
    ~AdsStarter();
    AdsStarter(const AdsStarter&) = delete;
    AdsStarter& operator=(const AdsStarter&) = delete;

    // Pending content downloads: the event's goes first, the shop pack's only when the
    // event has none (otherwise it follows the event's end).
    static void startDownloads();
    // At the screen's entry, in the run that finished the tutorial, once a game or a day
    // was played.
    static void startFirstRunDownloads();

    // loadAds, kLoadAdsDelay after the screen's entry.
    void scheduleStart();
    void loadAds();
    void showGDPR(float dt);

private:
    void requestAds();

    GameLayerBase& mScreen;
};
