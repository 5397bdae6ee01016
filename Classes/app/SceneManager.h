// SceneManager: after start-up one scene runs for good, MainScene, and it holds one screen
// layer at a time. The manager switches that layer by scene type (setting the game mode for
// the three game screens), rebuilds it after a change of the window's size, shows and hides
// it for the dialog manager, and decides whether an interstitial ad runs before navigation
// goes on (the placement policy of showFullAD, continuing at a ShowFullLocation).
//
// It sits between every screen that navigates and the main scene; the ads facade shows the
// interstitial and reports its close on the GL thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class BasicLayer;
class MainScene;

// The screen to switch to.
enum eSceneType : int {
    kSceneNone = 0,
    kSceneHome = 2,          // the home hub on its home tab
    kSceneHomeClassic = 3,   // ... on its classic records tab
    kSceneHomeChallenge = 4, // ... on its daily-challenge tab
    kSceneHomeEvent = 5,     // ... on its event tab
    kSceneClassicGame = 6,
    kSceneChallengeGame = 7,
    kSceneEventGame = 8,
    kSceneGameOver = 9,
};

// Where navigation continues after an optional interstitial.
enum ShowFullLocation : int {
    kShowHome = 0,
    kShowGameOver = 1,
    kShowEventHome = 2,
    kShowChallengeHome = 3,
    kShowChallengeResult = 4, // the challenge tab with the result dialog over it
    kShowRestart = 5,         // posts kMsgGameRestart
    kShowEventOver = 6,       // posts kMsgEventShowGameOver
    kShowQuit = 7,            // only the confirmation dialog acts on it
};

// Posted by the navigation of showFullAD.
inline constexpr const char* kMsgGameRestart = "msg_game_restart";
inline constexpr const char* kMsgEventShowGameOver = "msg_event_showGameOver";

// The placement rule of a confirmed leave or restart of a classic or challenge game: an
// interstitial may show when the game's score reached the score limit and the time limit
// has passed since the last one (seconds since 1970). Limits below 1 switch it off.
bool interstitialAllowed(int score, int scoreLimit, int timeLimit, int64_t now, int64_t lastShown);

class SceneManager final {
public:
    using ScreenMaker = BasicLayer* (*)();

    static SceneManager& getInstance()
    {
        static SceneManager g_mSceneManager;
        return g_mSceneManager;
    }

    virtual bool getIsActivitySpecial() const { return IsActivitySpecial; }
    virtual void setIsActivitySpecial(bool on) { IsActivitySpecial = on; }
    virtual bool getIsChallengeOver() const { return IsChallengeOver; }
    virtual void setIsChallengeOver(bool on) { IsChallengeOver = on; }

    void init(MainScene* scene) { mMainScene = scene; }
    // The main scene is going away: nothing of it may be reached any more.
    void forget(const MainScene* scene);

    // The bool is not used.
    void gotoScene(eSceneType type, bool unused = false);
    // The new, named screen layer of the type, not added anywhere; null for a type
    // without a screen.
    BasicLayer* createScene(eSceneType type);
    void removeCurrScene();
    // The current screen built anew, without any pop-up, after the window changed.
    void resetScene();

    void setViewVisible(bool visible);
    void hideCurrLayer() { setViewVisible(false); }
    // The main scene's touch gate; callers shut it around their own animations.
    void touchEnabled(bool on);
    void exitSystem();

    // The analytics labels of the next interstitial (with the current game mode).
    void setFullADInfo(std::string scene, std::string item);
    void showFullAD(ShowFullLocation location, bool recordTime, bool tryAd);
    void toShowFullAD(ShowFullLocation location, bool recordTime);

    [[nodiscard]] int getCurSceneType() const { return mCurSceneType; }
    void setCurSceneType(int type) { mCurSceneType = type; }
    [[nodiscard]] BasicLayer* getCurLayer() const { return mCurLayer; }
    // Makes the screens of a type with `make` in place of the game's own (tests stand their
    // probes in with it); null gives the type back to the game.
    void setScreenMaker(eSceneType type, ScreenMaker make);

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    bool IsActivitySpecial = false;
    bool IsChallengeOver = false;
    std::string mAdModeLabel;
    std::string mAdSceneLabel;
    std::string mAdItemLabel;
    int mCurSceneType = kSceneNone;
    MainScene* mMainScene = nullptr; // the running main scene, which owns the layer
    BasicLayer* mCurLayer = nullptr; // a child of the main scene

private:
    std::map<int, ScreenMaker> mMakers;

    SceneManager() = default;
    ~SceneManager() = default;

    void continueTo(ShowFullLocation location);
    ScreenMaker makerOf(eSceneType type) const;
    void showChallengeResult();
};
