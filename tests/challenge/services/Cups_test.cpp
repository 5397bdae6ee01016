// The monthly cups against the real desktop Java side: a month whose every day is won
// through real touches unlocks its achievement on the game service, and a month unlocked
// there is a finished month here when the cups page asks for the states.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "../ChallengeFixture.h"
#include "PlatformJvm.h"
#include "RealTimeWait.h"
#include "challenge/CupDisplayLayer.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/platform/PlatformHelper.h"
#include "java/JniHelper.h"
#include "widgets/ImageView.h"
#include "widgets/PageView.h"

namespace korvane::test {
namespace {

using platformtest::PlatformJvm;

constexpr int kSeeds = 20;
constexpr int kFebruary2024 = 29;
constexpr const char* kFebruaryId = "korvane.cup.202402";
constexpr const char* kMarchId = "korvane.cup.202403";

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Frames with real time between them, for answers that come from Java's own threads.
bool pumpUntil(GameHarness& game, const std::function<bool()>& done)
{
    return waitInRealTime(done, [&game] { game.frames(1); },
                          {.limit = std::chrono::seconds(5), .pause = std::chrono::milliseconds(2)});
}

TEST(CupsOnTheJavaSide, AWonMonthEarnsItsCupAndItsAchievement)
{
    PlatformJvm::env();
    PlatformJvm::set("ads", "never");
    GameHarness game;
    ASSERT_TRUE(game.started());
    enterHub(game);
    ASSERT_TRUE(openChallengeTab(game));
    platformtest::takeEvents();

    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    for (int day = 1; day <= kFebruary2024; ++day) {
        const std::string key = challenge::dayKey(2024, 2, day);
        ASSERT_GT(winDay(game, key, kSeeds), 0) << key;
        if (day < kFebruary2024) {
            EXPECT_EQ(fileText(PlatformJvm::dataDir() + "/game-services.properties").find(kFebruaryId),
                      std::string::npos)
                << "unlocked before the month was done, at " << key;
        }
    }
    EXPECT_TRUE(challenge->isChallengeFinish(2024, 2));
    EXPECT_NE(fileText(PlatformJvm::dataDir() + "/game-services.properties")
                  .find(std::string("achievement.") + kFebruaryId + "=1"),
              std::string::npos);
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& line) { return line.rfind("achievement_upload", 0) == 0; }),
              1);
    EXPECT_TRUE(challengeTab(game)->getMapNode("CRoot/cup_layer/cup")->isVisible())
        << "the month's cup, whole";
    game.drawFrames(2);
    game.screenshot("cups_month_won");

    // March is unlocked on the service (from another phone, say): the cups page merges it.
    k2d::JniHelper::callStatic(kGameServiceClass, "unlockAchievement", std::string(kMarchId));
    ASSERT_TRUE(game.tap(challengeTab(game)->getMapNode("TRoot/btn_cups")));
    game.frames(1);
    auto* page = dynamic_cast<CupDisplayLayer*>(game.find("CupDisplayLayer"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pumpUntil(game, [&] { return challenge->isChallengeFinish(2024, 3); }));
    EXPECT_FLOAT_EQ(challenge->getClgLevelPercent("2024,3,31"), 1.f);
    game.advance(0.5);
    const auto& pages = page->getPageView()->getPages();
    ASSERT_EQ(pages.size(), 1u) << "a player who started in 2024";
    auto icon = [&](int slot) {
        return dynamic_cast<k2d::ImageView*>(pages[0]->getChildByName("icon_" + std::to_string(slot)));
    };
    EXPECT_EQ(icon(0)->getRenderFile(), "cup_2024_2.png");
    EXPECT_EQ(icon(1)->getRenderFile(), "cup_2024_3.png");
    EXPECT_EQ(icon(2)->getRenderFile(), "cup_2024_1.png");
    EXPECT_EQ(icon(0)->getColor().r, 255);
    EXPECT_EQ(icon(1)->getColor().r, 255);
    EXPECT_EQ(icon(2)->getColor().r, 77) << "a month not won is darkened";
    game.drawFrames(2);
    game.screenshot("cups_page");

    // A state that is not a number is no state: that entry is passed over, the others count.
    challenge->parseRemoteAchievement("korvane.cup.202404|yes,korvane.cup.202405|1,nonsense,|1");
    EXPECT_FALSE(challenge->isChallengeFinish(2024, 4));
    EXPECT_TRUE(challenge->isChallengeFinish(2024, 5));
}

} // namespace
} // namespace korvane::test
