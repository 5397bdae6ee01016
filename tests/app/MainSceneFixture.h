// MainSceneFixture: the game started and taken past its splash into the main scene, with
// every scene type built as a probe screen in place of the game's own, so that tests of
// the frame (switching, rebuilding, the touch gate, effects) see only what they put there.
// A probe screen is a plain full-window layer that counts the touches reaching it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "framework/ui/BasicLayer.h"

namespace korvane::test {

class ProbeScreen : public BasicLayer {
public:
    ProbeScreen() = default;
    static BasicLayer* make() { return k2d::makeNode<ProbeScreen>(); }

    bool onTouchBegan(k2d::Touch* touch, k2d::Event* event) override
    {
        ++touches;
        return BasicLayer::onTouchBegan(touch, event);
    }

    int touches = 0;
};

inline constexpr eSceneType kAllSceneTypes[] = {kSceneHome,      kSceneHomeClassic, kSceneHomeChallenge,
                                                kSceneHomeEvent, kSceneClassicGame, kSceneChallengeGame,
                                                kSceneEventGame, kSceneGameOver};

// The splash hands over 2.6 s after it entered.
inline constexpr double kHandOverSeconds = 3.0;

// The splash still running, every scene type made as a probe screen.
class ProbeScreensTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (const eSceneType type : kAllSceneTypes)
            scenes().setScreenMaker(type, &ProbeScreen::make);
    }

    void TearDown() override
    {
        for (const eSceneType type : kAllSceneTypes)
            scenes().setScreenMaker(type, nullptr);
        GameTest::TearDown();
    }

    static SceneManager& scenes() { return SceneManager::getInstance(); }
    [[nodiscard]] MainScene* mainScene() const { return dynamic_cast<MainScene*>(game.scene()); }
    [[nodiscard]] static ProbeScreen* screen() { return dynamic_cast<ProbeScreen*>(scenes().getCurLayer()); }
};

// Past the splash, on the first probe screen.
class MainSceneTest : public ProbeScreensTest {
protected:
    void SetUp() override
    {
        ProbeScreensTest::SetUp();
        game.advance(kHandOverSeconds);
        ASSERT_NE(mainScene(), nullptr);
    }
};

} // namespace korvane::test
