// HubFixture: the game taken past its splash onto the home hub, as a returning player
// meets it (the tutorial done, the day's automatic pop-ups already behind them),
// with the few look-ups the hub's tests share: the hub, its tabs, the top pop-up, the
// main scene's touch gate, a widget's enabled state and a text's string.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "framework/ui/BasicDialog.h"
#include "home/HomeLayer.h"
#include "home/HomeLayerBase.h"
#include "home/SignInManager.h"
#include "scene/Scene.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

namespace korvane::test {

// The splash hands over within this time.
inline constexpr double kSplashSeconds = 3.0;
// A tab's drop-in ends this long after a switch (1/12 s wait, 5/12 s drop, two 1/12 s
// bounces, 5/12 s rest).
inline constexpr double kSwitchSeconds = 13.0 / 12.0;
// Time enough for any switch to have settled.
inline constexpr double kSettleSeconds = kSwitchSeconds + 0.1;

// Starts the game and waits for the hub.
inline void enterHub(GameHarness& game)
{
    GameData::getInstance()->setIsToturialGuided(true);
    GameData::getInstance()->setDebugMode(false);
    // The automatic pop-ups have their own tests; here they have already been shown.
    SignInManager::getInstance()->toShowTips();
    ActivityConfigMgr::getInstance()->toShowTipDialog();
    SignInManager::getInstance()->toReset();
    game.advance(kSplashSeconds);
}

inline HomeLayer* hubOf(const GameHarness& game)
{
    return dynamic_cast<HomeLayer*>(game.find("HomeLayer"));
}

inline bool touchGateOpen(const GameHarness& game)
{
    auto* scene = dynamic_cast<MainScene*>(game.scene());
    return scene && scene->mTouchEnabled;
}

// The dialog on top of the running scene (z 101), or null.
inline BasicDialog* topDialog(const GameHarness& game, const std::string& name)
{
    return dynamic_cast<BasicDialog*>(game.find(name));
}

inline bool enabled(k2d::Node* node)
{
    auto* widget = dynamic_cast<k2d::Widget*>(node);
    return widget && widget->isEnabled();
}

// A Text's or a TextBMFont's string; "<none>" for any other node.
inline std::string textOf(k2d::Node* node)
{
    if (auto* digits = dynamic_cast<k2d::TextBMFont*>(node))
        return digits->getString();
    if (auto* plain = dynamic_cast<k2d::Text*>(node))
        return plain->getString();
    return "<none>";
}

class HubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        enterHub(game);
        ASSERT_NE(hub(), nullptr) << "the hub did not open";
        game.advance(kSettleSeconds);
    }

    [[nodiscard]] HomeLayer* hub() const { return hubOf(game); }
    [[nodiscard]] HomeLayerBase* tab(int i) const { return hub() ? hub()->getTabLayer(i) : nullptr; }

    GameHarness game;
};

} // namespace korvane::test
