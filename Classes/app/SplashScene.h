// SplashScene: the first scene of every start. It shows the loading screen with its bar,
// runs the one-shot set-up (App_Init), moves data kept by older versions of the app into
// its current form, counts the login days of the first week, loads the preload list one
// entry a tick (sheets, sounds, the piece-generator configurations with the classic game
// in progress, the daily-challenge data, the language sheet), starts the ads, sends the
// open events and hands over to MainScene.
//
// Below the scene, its rules as plain functions: the two migrations, the login-day text and
// the bar's percentage. The preload list is RunResources', with all else kept for the run.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "app/RunResources.h"
#include "framework/helper/ResLease.h"
#include "scene/Scene.h"

namespace k2d {
class ProgressTimer;
}

// The bar after `loaded` of `total` entries: up to 99 with the last one.
int loadPercent(int loaded, int total);
// The event history of version 1 ("m-m-..." with m = 1000 a + 100 b + c) in the current
// form ("a,b,c-a,b,c"); pieces that do not begin with a number are dropped.
std::string migrateHistoryV1(const std::string& history);
// The event levels of unversioned data (events 1 to 7) as current history entries of the
// events that got past their first level; "" when none did.
std::string migrateLevelsV0(const std::array<int, 7>& levels);
// The day as the login count stores it: year, month and day without leading zeros.
std::string loginDateText(const std::tm& day);

class SplashScene : public k2d::Scene {
public:
    // The version the data migration brings the store to.
    static constexpr int kUserDataVersion = 2;

    static SplashScene* create();
    bool init();
    ~SplashScene() override = default;

    void onEnter() override;

    void initData();
    void initView();
    void updateLoad(float dt);
    void onLoadFinish();
    void joinGameScene(float dt);
    // Both belong to the scene's interface though the loading sequence calls neither: the
    // bar shows a percentage below 100, and 100 finishes the load once.
    void updateProgress();
    void showAcceptDialog();

    k2d::ProgressTimer* mProgressBar = nullptr; // a child of the scene
    float mLoadPercent = 0.f;
    std::vector<_ResInfo> mPreloadList;
    int mLoadIndex = 0;
    bool mLoadFinished = false;

private:
    SplashScene() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void migrateData();
    void countLoginDay();
    void load(const _ResInfo& entry);

    ResLease mLoadingSheet; // the splash's own look
    // "game_first_open" as it stood when this run began.
    bool mFirstOpenAtStart = true;
};
