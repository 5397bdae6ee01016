// The gift box of an event level, beside the real desktop Java side: a three-line clear
// with a video ready brings it on the event's play screen and tells the analytics so;
// taking it stores the event's own time of the last gift, and a clear within the event's
// gift interval, or one that has just won the level, brings none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../activity/EventFixture.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "core/Clock.h"
#include "framework/platform/AdmobManager.h"
#include "game/play/GameCollectNode.h"
#include "scene/Scene.h"

using namespace powers;
using korvane::test::dropOn;
using korvane::test::HarnessOptions;
using korvane::test::kBlock;
using korvane::test::kSingle;
using korvane::test::LevelDraft;

namespace {

constexpr int kEvent = 62;
constexpr const char* kShownEvent = "activity_spin_show";

// Rows 0..5 full but for columns 0..2: each 3 x 3 block in that corner clears three rows.
LevelDraft twoClears(int id, int mode, int scoreGoal)
{
    LevelDraft level{.id = id, .mode = mode, .scoreGoal = scoreGoal, .fixed = {kBlock, kBlock, kSingle}};
    if (mode != 1)
        level.targets = {{11, 1, 30}};
    for (int row = 0; row < 6; ++row)
        level.fillRow(row, {0, 1, 2});
    return level;
}

// 1 a level of targets, far from won; 2 a score level the first clear wins.
constexpr int kPlayLevel = 1;
constexpr int kWonLevel = 2;

GameCollectNode* giftBox(GameHarness& game)
{
    std::vector<k2d::Node*> open{game.scene()};
    while (!open.empty()) {
        k2d::Node* node = open.back();
        open.pop_back();
        if (auto* gift = dynamic_cast<GameCollectNode*>(node))
            return gift;
        for (const auto& child : node->getChildren())
            open.push_back(child.get());
    }
    return nullptr;
}

// A rewarded video asked for, as the hub's pop-ups ask for one, and loaded.
bool videoReady(GameHarness& game)
{
    AdmobManager::getInstance()->toLoadVideoAd();
    return waitForVideo(game);
}

size_t shownEvents()
{
    return eventsNamed(platformtest::takeEvents(), kShownEvent).size();
}

void openEventLevel(GameHarness& game, int level)
{
    ASSERT_TRUE(game.started());
    ActivityConfigMgr::getInstance()->init("1-1-0-000101-991231");
    korvane::test::enterHub(game);
    game.advance(korvane::test::kSettleSeconds);
    korvane::test::writeEvent(game, kEvent, {twoClears(kPlayLevel, 2, 0), twoClears(kWonLevel, 1, 50)});
    korvane::test::useEvent(kEvent, level);
    korvane::test::startLevel(game, level);
    ASSERT_NE(game.find("ActivityGameLayer"), nullptr) << "the event's play screen";
    ASSERT_TRUE(videoReady(game)) << "a gift needs a video ready";
    platformtest::takeEvents();
}

HarnessOptions restoring(const std::string& folder)
{
    HarnessOptions options;
    options.restoreFrom = folder;
    return options;
}

// Offered, taken for a watched video, and not offered again within the interval.
void offeredRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    openEventLevel(game, kPlayLevel);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    ASSERT_NE(giftBox(game), nullptr) << "three lines cleared bring the gift box";
    EXPECT_EQ(shownEvents(), 1u);
    ASSERT_TRUE(waitFor(game, [&game] { return giftBox(game)->isCollectActive(); })) << "it opens";
    game.screenshot("event_gift");

    platformtest::PlatformJvm::set("ads", "viewed");
    ASSERT_TRUE(game.tap(giftBox(game)->getMapNode("box_anim/collect_btn")));
    ASSERT_TRUE(waitFor(
        game, [&game] { return giftBox(game) == nullptr; }, 10.0))
        << "paid, it leaves";
    game.frames(1);
    const std::string stored = storedSetting(game, "last_event_rotate_pack_time");
    ASSERT_FALSE(stored.empty());
    EXPECT_NEAR(std::stod(stored), double(k2d::Clock::now()), 2.0);
    const std::string classic = storedSetting(game, "last_rotate_pack_time");
    EXPECT_TRUE(classic.empty() || classic == "0") << "the classic gift's time is its own";

    ASSERT_TRUE(videoReady(game));
    platformtest::takeEvents();
    ASSERT_TRUE(dropOn(game, 1, {{3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 1}, {5, 2}}));
    EXPECT_EQ(giftBox(game), nullptr) << "within the event's gift interval";
    EXPECT_EQ(shownEvents(), 0u);
}

// The clear that reaches the score goal wins the level first: no gift.
void wonRoad(const std::string& install)
{
    platformtest::PlatformJvm::env();
    GameHarness game(restoring(install));
    openEventLevel(game, kWonLevel);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(ActivityGameData::getInstance()->getGameResult(), ActivityGameData::kWon);
    EXPECT_EQ(giftBox(game), nullptr);
    EXPECT_EQ(shownEvents(), 0u);
}

} // namespace

TEST(EventGift, AThreeLineClearOffersItOnceAnIntervalAndNotOnAWonLevel)
{
    const TempFolder scratch;
    playedInstall(2).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] { offeredRoad(scratch / "install"); }));
    EXPECT_TRUE(inAProcessOfItsOwn([&] { wonRoad(scratch / "install"); }));
}
