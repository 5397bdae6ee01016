// Screens let go of their sprite sheets: each is opened and closed through real touches,
// and the sheets it holds are in the caches while it is shown and gone from them (the
// sprite frames and the page's texture) on the frame after it has left the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../challenge/ChallengeFixture.h"
#include "HubFixture.h"
#include "challenge/CupDisplayLayer.h"
#include "framework/helper/ResManager.h"
#include "framework/ui/BasicNode.h"
#include "home/HomeScoreLayer.h"
#include "home/ShopView.h"
#include "home/SignInDialog.h"
#include "render/SpriteFrameCache.h"

namespace korvane::test {
namespace {

// A sheet is cached when its frames are or its page's texture is; an image when its texture is.
bool cached(const std::string& sheet)
{
    return k2d::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet) ||
           ResManager::getInstance()->getTextureReferenceCount(ResManager::imageOfPlist(sheet)) > 0;
}

// Back from a play screen without points to the hub, with the back key.
::testing::AssertionResult backToHub(GameHarness& game)
{
    if (!hubOf(game)) {
        game.back();
        game.frames(1);
        game.advance(kSettleSeconds);
    }
    return hubOf(game) ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "not back on the hub";
}

::testing::AssertionResult tapOnHomeTab(GameHarness& game, const char* button)
{
    HomeLayer* hub = hubOf(game);
    if (!hub)
        return ::testing::AssertionFailure() << "no hub";
    if (hub->getCurTab() != HomeLayer::kHome) {
        if (auto tapped = game.tap(hub->getMapNode("BRoot/home")); !tapped)
            return tapped;
        game.advance(kSettleSeconds);
    }
    return game.tap(hub->getTabLayer(HomeLayer::kHome)->getMapNode(button));
}

struct Screen {
    const char* name; // the node's name in the scene
    std::vector<std::string> sheets;
    std::function<::testing::AssertionResult(GameHarness&)> open;
    std::function<::testing::AssertionResult(GameHarness&)> close;
};

::testing::AssertionResult tapIn(GameHarness& game, const char* screen, const char* button)
{
    auto* shown = dynamic_cast<BasicNode*>(game.find(screen));
    if (!shown)
        return ::testing::AssertionFailure() << "no " << screen;
    return game.tap(shown->getMapNode(button));
}

const Screen kScreens[] = {
    {"ShopView",
     {ShopView::kSheet, ShopView::kLightSheet},
     [](GameHarness& game) {
         auto tapped = tapOnHomeTab(game, "TRoot/btn_shop");
         game.advance(1.5);
         return tapped;
     },
     [](GameHarness& game) { return tapIn(game, "ShopView", "TRoot/btn_close"); }},
    {"SignInDialog",
     {SignInDialog::kSheet},
     [](GameHarness& game) {
         auto tapped = tapOnHomeTab(game, "TRoot/btn_sign");
         game.advance(0.4);
         return tapped;
     },
     [](GameHarness& game) { return tapIn(game, "SignInDialog", "root/frame/btn_close"); }},
    // The cups page closes with the back key, as a player leaves it.
    {"CupDisplayLayer",
     {CupDisplayLayer::kSheet},
     [](GameHarness& game) {
         if (auto opened = openChallengeTab(game); !opened)
             return opened;
         auto tapped = game.tap(challengeTab(game)->getMapNode("TRoot/btn_cups"));
         game.frames(1);
         game.advance(0.5);
         return tapped;
     },
     [](GameHarness& game) {
         game.back();
         return ::testing::AssertionSuccess();
     }},
    // A hub's tab lives as long as the hub: the score page goes when its play button
    // leaves the hub for a game.
    {"HomeLayer",
     {HomeScoreLayer::kSheet},
     [](GameHarness& game) {
         auto tapped = game.tap(hubOf(game)->getMapNode("BRoot/classic"));
         game.advance(kSettleSeconds);
         return tapped;
     },
     [](GameHarness& game) {
         return game.tap(hubOf(game)->getTabLayer(HomeLayer::kClassic)->getMapNode("CRoot3/btn_classic"));
     }},
    // The calendar goes when its play button starts the chosen day.
    {"HomeLayer",
     {HomeChallengeLayer::kSheet, HomeChallengeLayer::kCalendarImage},
     [](GameHarness& game) { return openChallengeTab(game); },
     [](GameHarness& game) { return game.tap(challengeTab(game)->getMapNode("CRoot2/btn_play")); }},
};

TEST_F(HubTest, EachScreensSheetsAreCachedWhileItIsShownAndGoTheFrameAfterItLeaves)
{
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(backToHub(game));
        for (const std::string& sheet : screen.sheets)
            ASSERT_FALSE(cached(sheet)) << sheet << " before the screen opens";
        ASSERT_TRUE(screen.open(game));
        ASSERT_NE(game.find(screen.name), nullptr);
        for (const std::string& sheet : screen.sheets)
            EXPECT_TRUE(cached(sheet)) << sheet << " while shown";

        ASSERT_TRUE(screen.close(game));
        ASSERT_TRUE(game.framesUntil([&] { return game.find(screen.name) == nullptr; }, 60));
        game.frames(1);
        for (const std::string& sheet : screen.sheets)
            EXPECT_FALSE(cached(sheet)) << sheet << " the frame after the screen left";
    }
}

} // namespace
} // namespace korvane::test
